#pragma once

#include <cstdint>

// Whole seconds since 1970-01-01 00:00:00 UTC. Code that seeds from the calendar takes
// a CalendarClock so that tests can fix the second.
using CalendarClock = std::int64_t (*)();

std::int64_t SystemCalendarSeconds();
