/*
 * Reads the system's calendar time and widens it to 64 bits.
 */
#include "platform/CalendarClock.h"

#include <ctime>

std::int64_t SystemCalendarSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}
