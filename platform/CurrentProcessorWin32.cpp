#include <windows.h>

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
