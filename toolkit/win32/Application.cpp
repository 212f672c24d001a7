#include "toolkit/win32/Application.h"

#include <windows.h>

#include <utility>

#include "platform/PowerThrottling.h"
#include "platform/win32/UserDecimalSeparator.h"
#include "toolkit/ApplicationTitle.h"
#include "toolkit/ErrorText.h"
#include "toolkit/win32/ExecutablePath.h"
#include "toolkit/win32/ProgramIcon.h"

TApplication* Application = nullptr;

namespace {

constexpr const wchar_t* TitleWindowClass = L"TApplication";

}  // namespace

// The title window's procedure: it carries the title and the taskbar button, owns the
// forms, and hears of changes to the user's settings, which reach every top-level
// window. Minimised, it stands for the whole program: the system hides the windows it
// owns; restored or activated, it hands the activation on to the window the user last
// worked in, the form or its message box.
struct TitleWindow {
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
            case WM_SETTINGCHANGE:
                if (Application != nullptr) {
                    Application->Guard([] { Application->SettingsChanged(); });
                }
                break;
            case WM_SYSCOMMAND:
                if ((wParam & 0xFFF0) == SC_RESTORE && ::IsIconic(window)) {
                    ::DefWindowProcW(window, message, wParam, lParam);
                    ::ShowOwnedPopups(window, TRUE);
                    ActivateLastPopup(window);
                    return 0;
                }
                break;
            case WM_ACTIVATE:
                if (LOWORD(wParam) != WA_INACTIVE && !::IsIconic(window)) {
                    ActivateLastPopup(window);
                    return 0;
                }
                break;
            default:
                break;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    static void ActivateLastPopup(HWND window) {
        if (HWND popup = LastActivePopup(window); popup != nullptr) {
            ::SetActiveWindow(popup);
        }
    }

    // The window the user last worked in among those the title window owns: the form,
    // or the message box it waits for.
    static HWND LastActivePopup(HWND window) {
        HWND popup = ::GetLastActivePopup(window);
        if (popup != window) {
            return ::IsWindowVisible(popup) ? popup : nullptr;
        }
        // wine keeps no last active popup: the visible form it owns, and the enabled
        // window that form waits for, if any.
        struct Search {
            HWND owner;
            HWND found;
        } search{window, nullptr};
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND candidate, LPARAM data) -> BOOL {
                auto* s = reinterpret_cast<Search*>(data);
                if (::GetWindow(candidate, GW_OWNER) == s->owner && ::IsWindowVisible(candidate)) {
                    s->found = candidate;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr && !::IsWindowEnabled(search.found)) {
            if (HWND box = ::GetWindow(search.found, GW_ENABLEDPOPUP)) {
                return box;
            }
        }
        return search.found;
    }

    static HWND Create(const std::wstring& title) {
        static const ATOM registered = [] {
            WNDCLASSEXW windowClass{};
            windowClass.cbSize = sizeof windowClass;
            windowClass.lpfnWndProc = Procedure;
            windowClass.hInstance = ::GetModuleHandleW(nullptr);
            // The taskbar shows the title window's icon on its button.
            windowClass.hIcon = ProgramIcon(false);
            windowClass.hIconSm = ProgramIcon(true);
            windowClass.lpszClassName = TitleWindowClass;
            return ::RegisterClassExW(&windowClass);
        }();
        if (registered == 0) {
            throw Exception("Nie można zarejestrować klasy okna aplikacji");
        }
        // Of no size, and shown, so that the taskbar gives it its button; a popup, so
        // that no frame is drawn around nothing.
        HWND window = ::CreateWindowExW(0, TitleWindowClass, title.c_str(), WS_POPUP, 0, 0, 0, 0,
                                        nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        if (window == nullptr) {
            throw Exception("Nie można utworzyć okna aplikacji");
        }
        ::ShowWindow(window, SW_SHOWNOACTIVATE);
        return window;
    }
};

int AnswerCommandLine(const CommandLineAnswer& answer, const ProgramDescription& program) {
    const bool refused = answer.What == CommandLineAnswer::Action::Refuse;
    ::MessageBoxW(
        nullptr, ToUtf16(answer.Text).c_str(), ToUtf16(program.Name).c_str(),
        MB_OK | MB_TASKMODAL | MB_SETFOREGROUND | (refused ? MB_ICONERROR : MB_ICONINFORMATION));
    return answer.ExitCode;
}

TApplication::TApplication(int&, char**) {
    Application = this;
}

TApplication::~TApplication() {
    forms_.clear();
    if (titleWindow_ != nullptr) {
        ::DestroyWindow(titleWindow_);
    }
    Application = nullptr;
}

void TApplication::Initialize() {
    // A run holds the window's thread for as long as it lasts, by design: the system
    // must not replace the window meanwhile by a copy whose close box offers to end the
    // program.
    ::DisableProcessWindowsGhosting();
    // Its runs are timed.
    KeepFullSpeed();
    title_ = ToUtf16(ApplicationTitleFor(ToUtf8(ExecutablePath())));
    decimalSeparator_ = UserDecimalSeparator();
    titleWindow_ = TitleWindow::Create(title_);
}

void TApplication::PostQuit() {
    ::PostQuitMessage(0);
}

int StartUpShowCommand() {
    STARTUPINFOW startUp{};
    startUp.cb = sizeof startUp;
    ::GetStartupInfoW(&startUp);
    return (startUp.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startUp.wShowWindow : SW_SHOWNORMAL;
}

int TApplication::Run() {
    if (forms_.empty()) {
        return 0;
    }
    forms_.front()->Show(StartUpShowCommand());
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        Dispatch(message);
    }
    return 0;
}

void TApplication::ProcessMessages() {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        Dispatch(message);
    }
}

void TApplication::Dispatch(MSG& message) {
    // The dialog keys of a form: Tab and Shift+Tab move the focus in the tab order,
    // Enter and the space bar press the button that has the focus.
    if (message.hwnd != nullptr) {
        HWND root = ::GetAncestor(message.hwnd, GA_ROOT);
        if (IsFormWindow(root) && ::IsDialogMessageW(root, &message)) {
            return;
        }
    }
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

void TApplication::HandleException(std::exception_ptr error) noexcept {
    try {
        ShowError(ToUtf16(ErrorText(error)));
    } catch (...) {
        // Showing the error failed as well; there is nothing left to tell the user with.
    }
}

void TApplication::HandleStartUpException(std::exception_ptr error) noexcept {
    try {
        ShowError(ToUtf16(StartUpErrorText(error)));
    } catch (...) {
        // As above: nothing is left to tell the user with.
    }
}

void TApplication::ShowMessage(const std::wstring& text) {
    ShowBox(text, 0);
}

void TApplication::ShowError(const std::wstring& text) {
    ShowBox(text, MB_ICONERROR);
}

HWND TApplication::BoxOwner() const {
    // The box is modal to the form the user works in: that window takes no input while
    // the box is open.
    HWND active = ::GetActiveWindow();
    if (active != nullptr && active != titleWindow_) {
        return active;
    }
    return forms_.empty() ? nullptr : forms_.front()->Handle();
}

void TApplication::ShowBox(const std::wstring& text, unsigned icon) {
    HWND owner = BoxOwner();
    // The taskbar button stays still while the box is open, as its form does.
    struct Disabled {
        HWND window;
        explicit Disabled(HWND w) : window(w) {
            if (window != nullptr) {
                ::EnableWindow(window, FALSE);
            }
        }
        ~Disabled() {
            if (window != nullptr) {
                ::EnableWindow(window, TRUE);
            }
        }
        Disabled(const Disabled&) = delete;
        Disabled& operator=(const Disabled&) = delete;
    } titleWindowDisabled(titleWindow_);
    // Without an owner, every window of the program waits for the box.
    const UINT modality = owner != nullptr ? MB_APPLMODAL : MB_TASKMODAL;
    ::MessageBoxW(owner, text.c_str(), title_.c_str(), MB_OK | icon | modality | MB_SETFOREGROUND);
}

void TApplication::SettingsChanged() {
    decimalSeparator_ = UserDecimalSeparator();
}

TWaitCursor::TWaitCursor() : previous_(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) {}

TWaitCursor::~TWaitCursor() {
    DiscardQueuedInput();
    ::SetCursor(previous_);
}

void DiscardQueuedInput() {
    // Taking messages lets the system queue the input that reached the thread since it
    // last looked; every kind is then removed: keys, mouse in the client and on the
    // frame (the close box among them), and the commands of the frame and its menu.
    const std::pair<UINT, UINT> kinds[] = {{WM_KEYFIRST, WM_KEYLAST},
                                           {WM_MOUSEFIRST, WM_MOUSELAST},
                                           {WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK},
                                           {WM_SYSCOMMAND, WM_SYSCOMMAND}};
    MSG message{};
    for (const auto& [first, last] : kinds) {
        while (::PeekMessageW(&message, nullptr, first, last, PM_REMOVE | PM_NOYIELD)) {
        }
    }
}
