/*
 * Adds the thread's kernel and user times; a failed call gives 0.
 */
#include "platform/ThreadCpuTime.h"

#include <windows.h>

namespace {

double Seconds(const FILETIME& time) {
    // The two halves form a count of 100 ns units: 10000000 is one second.
    const ULONGLONG hundredNanoseconds =
        (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return static_cast<double>(hundredNanoseconds) * 1e-7;
}

}  // namespace

double ThreadCpuSeconds() {
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (!::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user)) {
        return 0;
    }
    return Seconds(kernel) + Seconds(user);
}
