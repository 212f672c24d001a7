/*
 * Reads the busy time of the system and the process's own time as running totals, of which a
 * caller subtracts two readings. Both come as FILETIME values, which Seconds converts.
 */
#include "platform/ProcessorTimes.h"

#include <windows.h>

namespace {

double Seconds(const FILETIME& time) {
    // Joins the two halves of 32 bits, widening the high one before the shift so that its bits are
    // kept.
    const ULONGLONG hundredNanoseconds =
        (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    // A FILETIME counts steps of 100 nanoseconds: 10000000 make one second.
    return static_cast<double>(hundredNanoseconds) * 1e-7;
}

}  // namespace

std::optional<ProcessorTimes> ReadProcessorTimes() {
    FILETIME idle{}, kernel{}, user{};
    FILETIME created{}, exited{}, ownKernel{}, ownUser{};
    if (!::GetSystemTimes(&idle, &kernel, &user) ||
        !::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &ownKernel, &ownUser)) {
        return std::nullopt;
    }
    ProcessorTimes times;
    // The kernel time of the system includes its idle time.
    times.BusySeconds = Seconds(kernel) + Seconds(user) - Seconds(idle);
    times.OwnSeconds = Seconds(ownKernel) + Seconds(ownUser);
    times.Resolution = 0.015625;
    times.Processors = static_cast<int>(::GetActiveProcessorCount(ALL_PROCESSOR_GROUPS));
    return times;
}
