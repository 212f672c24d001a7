/*
 * Collects a thread's run time, ready time and switch counts from three separate system sources.
 * Each source that fails leaves its own figures at 0 and does not disturb the others.
 */
#include "platform/ThreadSchedule.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

namespace {

// The second of "run_ns wait_ns slices" in /proc/thread-self/schedstat; -1 where the
// system does not keep it.
double RunDelaySeconds() {
    const int fd = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    char text[128];
    // One byte is kept back for the terminator that strtoull needs.
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0) {
        return -1;
    }
    text[got] = '\0';
    char* end = nullptr;
    // Parsed only to move end past the first number: in "900 250 3" the second call then reads
    // 250, giving 2.5e-7 s.
    std::strtoull(text, &end, 10);
    const char* wait = end;
    const unsigned long long nanoseconds = std::strtoull(wait, &end, 10);
    // No digits consumed means the second number is missing.
    return end == wait ? -1 : static_cast<double>(nanoseconds) * 1e-9;
}

}  // namespace

ThreadScheduleReading ReadThreadSchedule() {
    ThreadScheduleReading reading;
    timespec used{};
    if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used) == 0) {
        // Widened before multiplying: 2 s and 5 ns give 2000000005.
        reading.CpuTicks = static_cast<std::int64_t>(used.tv_sec) * 1000000000 + used.tv_nsec;
    }
    const double ready = RunDelaySeconds();
    reading.ReadySeconds = ready < 0 ? 0 : ready;
    rusage usage{};
    if (::getrusage(RUSAGE_THREAD, &usage) == 0) {
        reading.VoluntarySwitches = usage.ru_nvcsw;
        reading.InvoluntarySwitches = usage.ru_nivcsw;
    }
    return reading;
}

double CpuTickSeconds() {
    return 1e-9;
}

double CpuResolutionSeconds() {
    timespec resolution{};
    if (::clock_getres(CLOCK_THREAD_CPUTIME_ID, &resolution) != 0) {
        return 1e-9;
    }
    return static_cast<double>(resolution.tv_sec) + static_cast<double>(resolution.tv_nsec) * 1e-9;
}

bool ReadyTimeKnown() {
    // Probed once, on the first call, and kept for the whole run.
    static const bool known = RunDelaySeconds() >= 0;
    return known;
}
