#pragma once

// How many logical processors there are, and how many this process may use.

#include <optional>
#include <string_view>

// How many logical processors the system has, at least 1.
int LogicalProcessors();

// How many logical processors this process may use: those of its affinity mask (Linux:
// sched_getaffinity; Windows: GetProcessAffinityMask), and no more than its processor
// quota allows (Linux: the cgroup's cpu.max, as a container sets it); at least 1.
int ProcessorsAvailable();

// The processors a cgroup's cpu.max ("QUOTA PERIOD", or "max PERIOD" for none) allows,
// rounded up; none for no quota or a text that is not one.
std::optional<int> ProcessorsOfQuota(std::string_view cpuMax);
