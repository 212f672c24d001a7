#include "toolkit/win32/ProgramIcon.h"

#include <windows.h>

namespace {

// The icon group the program's resources give it.
constexpr int ProgramIconId = 1;

}  // namespace

HICON ProgramIcon(bool captionSize, HMODULE program) {
    const int size = ::GetSystemMetrics(captionSize ? SM_CXSMICON : SM_CXICON);
    // The image of that size, loaded on its own: a shared load hands back whichever size
    // was loaded first. Kept as long as the program runs.
    auto* icon = static_cast<HICON>(
        ::LoadImageW(program != nullptr ? program : ::GetModuleHandleW(nullptr),
                     MAKEINTRESOURCEW(ProgramIconId), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    if (icon == nullptr) {
        // The system's application icon, in the same size.
        icon = static_cast<HICON>(
            ::LoadImageW(nullptr, IDI_APPLICATION, IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    }
    return icon;
}
