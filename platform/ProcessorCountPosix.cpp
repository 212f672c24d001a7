/*
 * Finds how many processors the process may use by narrowing a count in steps: the system's
 * processors, then the affinity mask, then the cgroup's quota. Without an affinity mask or a
 * quota, the earlier count stands.
 */
#include <sched.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/ProcessorCount.h"

int LogicalProcessors() {
    const unsigned count = std::thread::hardware_concurrency();
    // hardware_concurrency gives 0 when it cannot tell.
    return count > 0 ? static_cast<int>(count) : 1;
}

namespace {

// The cgroup (version 2) this process belongs to: "0::/PATH" in /proc/self/cgroup.
std::string OwnCgroupFolder() {
    std::ifstream groups("/proc/self/cgroup");
    std::string line;
    while (std::getline(groups, line)) {
        if (line.rfind("0::", 0) == 0) {
            // "0::/app" gives "/sys/fs/cgroup/app".
            return "/sys/fs/cgroup" + line.substr(3);
        }
    }
    return "/sys/fs/cgroup";
}

}  // namespace

int ProcessorsAvailable() {
    int available = LogicalProcessors();
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        available = std::max(CPU_COUNT(&allowed), 1);
    }
    std::ifstream quota(OwnCgroupFolder() + "/cpu.max");
    std::stringstream text;
    text << quota.rdbuf();
    // A cpu.max that cannot be opened leaves the text empty, which counts as no quota. With 8
    // processors in the mask and a quota of 3, the result is 3.
    if (const std::optional<int> allowedByQuota = ProcessorsOfQuota(text.str())) {
        available = std::min(available, std::max(*allowedByQuota, 1));
    }
    return available;
}
