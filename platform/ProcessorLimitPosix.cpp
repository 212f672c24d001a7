/*
 * Narrows the calling thread's affinity on construction and puts the saved mask back on
 * destruction. Both calls act on the calling thread, so the object must end on the thread that
 * made it.
 */
#include "platform/ProcessorLimit.h"

#include <sched.h>

#include <cstring>

// saved_ has 128 bytes, and the whole set must fit for the copies below.
static_assert(sizeof(cpu_set_t) <= sizeof(unsigned long long[16]));

ProcessorLimit::ProcessorLimit(int count) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        refused_ = count >= 1;
        return;
    }
    if (count < 1 || count >= CPU_COUNT(&allowed)) {
        return;
    }
    std::memcpy(saved_, &allowed, sizeof allowed);
    cpu_set_t limited;
    CPU_ZERO(&limited);
    int taken = 0;
    // Takes the lowest allowed numbers: from 2, 3, 6 and 7 a count of 2 keeps 2 and 3.
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &limited);
            ++taken;
        }
    }
    applied_ = ::sched_setaffinity(0, sizeof limited, &limited) == 0;
    refused_ = !applied_;
}

ProcessorLimit::~ProcessorLimit() {
    if (applied_) {
        cpu_set_t saved;
        std::memcpy(&saved, saved_, sizeof saved);
        ::sched_setaffinity(0, sizeof saved, &saved);
    }
}
