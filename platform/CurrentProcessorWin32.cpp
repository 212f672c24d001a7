#include <windows.h>

#include <vector>

#include "platform/CurrentProcessor.h"
#include "platform/ProcessorGroups.h"
#include "platform/win32/ProcessorGroupSizes.h"

int CurrentProcessor() {
    // In one group the plain call tells the same, and it is the only one that wine has
    // in full (its group-aware call is a stub that says so on standard error).
    if (::GetActiveProcessorGroupCount() <= 1) {
        return static_cast<int>(::GetCurrentProcessorNumber());
    }
    PROCESSOR_NUMBER where{};
    ::GetCurrentProcessorNumberEx(&where);
    const std::vector<int> sizes = ActiveGroupSizes();
    return MachineWideProcessor(sizes, where.Group, where.Number);
}
