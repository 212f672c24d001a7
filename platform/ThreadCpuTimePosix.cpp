/*
 * Converts the thread's processor clock to seconds; a failed call gives 0.
 */
#include "platform/ThreadCpuTime.h"

#include <ctime>

double ThreadCpuSeconds() {
    timespec used{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used) != 0) {
        return 0;
    }
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}
