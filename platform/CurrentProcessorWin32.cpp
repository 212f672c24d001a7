#include <windows.h>

#include "platform/CurrentProcessor.h"

int CurrentProcessor() {
    // The plain call: the group-aware one is a stub under wine, and the programs stay in
    // one processor group.
    return static_cast<int>(::GetCurrentProcessorNumber());
}

int LogicalProcessors() {
    SYSTEM_INFO system{};
    ::GetSystemInfo(&system);
    return system.dwNumberOfProcessors > 0 ? static_cast<int>(system.dwNumberOfProcessors) : 1;
}
