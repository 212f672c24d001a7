#pragma once

#include <cstddef>

// How many writers change the shared number: the demonstration's, the experiment's, and
// so every table, record and log kept per writer.
inline constexpr std::size_t WriterCount = 6;
