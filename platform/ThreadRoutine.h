#pragma once

#include <cstdint>

// The start form of every thread the programs create: one pointer-sized parameter
// and a 32-bit exit code.
using ThreadRoutine = std::uint32_t (*)(void* parameter);
