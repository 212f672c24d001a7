#include <windows.h>

#include <bit>
#include <vector>

#include "platform/ProcessorCount.h"
#include "platform/ProcessorGroups.h"
#include "platform/win32/ProcessorGroupSizes.h"

int LogicalProcessors() {
    // Every group's: a process may run in any of them.
    const DWORD count = ::GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
    if (count > 0) {
        return static_cast<int>(count);
    }
    const std::vector<int> sizes = ActiveGroupSizes();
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
