#include <windows.h>

#include <bit>
#include <vector>

#include "platform/CurrentProcessor.h"
#include "platform/ProcessorGroups.h"

namespace {

std::vector<int> GroupSizes() {
    std::vector<int> sizes;
    const WORD groups = ::GetActiveProcessorGroupCount();
    for (WORD group = 0; group < groups; ++group) {
        sizes.push_back(static_cast<int>(::GetActiveProcessorCount(group)));
    }
    return sizes;
}

}  // namespace

int CurrentProcessor() {
    // In one group the plain call tells the same, and it is the only one that wine has
    // in full (its group-aware call is a stub that says so on standard error).
    if (::GetActiveProcessorGroupCount() <= 1) {
        return static_cast<int>(::GetCurrentProcessorNumber());
    }
    PROCESSOR_NUMBER where{};
    ::GetCurrentProcessorNumberEx(&where);
    const std::vector<int> sizes = GroupSizes();
    return MachineWideProcessor(sizes, where.Group, where.Number);
}

int LogicalProcessors() {
    // Every group's: a process may run in any of them.
    const DWORD count = ::GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
    if (count > 0) {
        return static_cast<int>(count);
    }
    const std::vector<int> sizes = GroupSizes();
    return ProcessorsOfAllGroups(sizes);
}

int ProcessorsAvailable() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (!::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) || process == 0) {
        return LogicalProcessors();
    }
    // The mask is of the process's group; a process in several groups may use each
    // group's processors, which Windows 11 allows when no affinity is set.
    const int inGroup = std::popcount(static_cast<unsigned long long>(process));
    return ::GetActiveProcessorGroupCount() > 1 && process == system ? LogicalProcessors()
                                                                     : inGroup;
}

std::optional<double> LoadAverage() {
    // Windows keeps no load average.
    return std::nullopt;
}
