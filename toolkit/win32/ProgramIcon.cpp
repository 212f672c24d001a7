#include "toolkit/win32/ProgramIcon.h"

#include <windows.h>

namespace {

// The icon group the program's resources give it.
constexpr int ProgramIconId = 1;

}  // namespace

HICON ProgramIcon(bool captionSize) {
    const int size = ::GetSystemMetrics(captionSize ? SM_CXSMICON : SM_CXICON);
    // Shared: the system keeps the icon as long as the program runs.
    auto* icon = static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr),
                                                 MAKEINTRESOURCEW(ProgramIconId), IMAGE_ICON, size,
                                                 size, LR_SHARED));
    return icon != nullptr ? icon : ::LoadIconW(nullptr, IDI_APPLICATION);
}
