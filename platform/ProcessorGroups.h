#pragma once

// Windows counts processors in groups of at most 64; since Windows 11 a process may run
// in any group. The programs number logical processors across the whole machine: the
// processors of the groups before, then the number within the group. Plain arithmetic,
// the same on every system, so that it is tested everywhere.

#include <numeric>
#include <span>

// The number of the processor `number` of group `group`, where groupSizes holds the
// active processors of each group in order; -1 for a group or number that is not there.
inline int MachineWideProcessor(std::span<const int> groupSizes, int group, int number) {
    if (group < 0 || static_cast<std::size_t>(group) >= groupSizes.size() || number < 0 ||
        number >= groupSizes[static_cast<std::size_t>(group)]) {
        return -1;
    }
    return std::accumulate(groupSizes.begin(), groupSizes.begin() + group, 0) + number;
}

// All the active processors of the machine, at least 1.
inline int ProcessorsOfAllGroups(std::span<const int> groupSizes) {
    const int total = std::accumulate(groupSizes.begin(), groupSizes.end(), 0);
    return total > 0 ? total : 1;
}
