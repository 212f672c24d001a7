/*
 * Adds up the busy ticks of the processors in the affinity mask from /proc/stat, and the process's
 * own time from getrusage. Both figures are running totals, so a caller takes two readings and
 * subtracts.
 */
#include "platform/ProcessorTimes.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

}  // namespace

std::optional<ProcessorTimes> ReadProcessorTimes() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const bool affinity = ::sched_getaffinity(0, sizeof allowed, &allowed) == 0;
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    std::ifstream stat("/proc/stat");
    if (!stat || ticksPerSecond <= 0) {
        return std::nullopt;
    }
    ProcessorTimes times;
    // 100 ticks per second give 0.01 s.
    times.Resolution = 1.0 / static_cast<double>(ticksPerSecond);
    unsigned long long busyTicks = 0;
    int covered = 0;
    std::string line;
    while (std::getline(stat, line)) {
        // "cpuN user nice system idle iowait irq softirq steal ...": the processors one
        // by one; the first line, "cpu ", adds them all up.
        if (line.rfind("cpu", 0) != 0 || line.size() < 4 || line[3] == ' ') {
            continue;
        }
        // Past "cpu" the processor's number is the first field: "cpu3 500 ..." is read as 3, then
        // 500.
        std::istringstream fields(line.substr(3));
        int cpu = -1;
        unsigned long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0,
                           softirq = 0;
        // Idle and iowait are read only to reach the fields after them; they are not busy time.
        if (!(fields >> cpu >> user >> nice >> system >> idle >> iowait >> irq >> softirq)) {
            continue;
        }
        // The range is tested before CPU_ISSET, which must not look outside the set. Without a
        // known affinity every processor read counts.
        if (affinity && (cpu < 0 || cpu >= CPU_SETSIZE || !CPU_ISSET(cpu, &allowed))) {
            continue;
        }
        busyTicks += user + nice + system + irq + softirq;
        ++covered;
    }
    rusage usage{};
    if (covered == 0 || ::getrusage(RUSAGE_SELF, &usage) != 0) {
        return std::nullopt;
    }
    // User 500, system 200 and softirq 50, the rest 0, make 750 ticks, or 7.5 s at 100 ticks per
    // second.
    times.BusySeconds = static_cast<double>(busyTicks) * times.Resolution;
    times.OwnSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    times.Processors = covered;
    return times;
}
