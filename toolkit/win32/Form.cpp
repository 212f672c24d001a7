#include "toolkit/win32/Form.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/Exception.h"
#include "platform/win32/Utf16.h"
#include "toolkit/StoredScaling.h"
#include "toolkit/win32/ProgramIcon.h"

namespace {

constexpr const wchar_t* FormWindowClass = L"TForm";
// Control identifiers start above those the dialog keys send (IDOK for Enter, IDCANCEL
// for Esc), which the form does not act on.
constexpr int FirstControlId = 100;

std::unique_ptr<TControl> MakeControl(const stored_layout::StoredControl& stored) {
    const std::wstring_view kind = stored.ClassName;
    if (kind == L"TLabel") {
        return std::make_unique<TLabel>(stored);
    }
    if (kind == L"TComboBox") {
        return std::make_unique<TComboBox>(stored);
    }
    if (kind == L"TButton") {
        return std::make_unique<TButton>(stored);
    }
    throw Exception("Nieznany rodzaj kontrolki: " + ToUtf8(kind));
}

}  // namespace

// The window procedure of every form: hands the message to its form; whatever escapes
// is shown by the application and goes no further, never into the system's frames.
struct FormWindow {
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* form = reinterpret_cast<TForm*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_NCCREATE) {
            form = static_cast<TForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            form->handle_ = window;
            ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
        }
        if (form == nullptr) {
            return ::DefWindowProcW(window, message, wParam, lParam);
        }
        try {
            return form->HandleMessage(message, wParam, lParam);
        } catch (...) {
            if (const ErrorSink& errors = form->Surroundings.Errors) {
                try {
                    errors(std::current_exception());
                } catch (...) {
                    // The sink itself failed; nothing is left to report it with.
                }
            }
            return 0;
        }
    }

    static void Register() {
        static const ATOM registered = [] {
            INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
            ::InitCommonControlsEx(&controls);
            WNDCLASSEXW windowClass{};
            windowClass.cbSize = sizeof windowClass;
            windowClass.lpfnWndProc = Procedure;
            windowClass.hInstance = ::GetModuleHandleW(nullptr);
            windowClass.hIcon = ProgramIcon(false);
            windowClass.hIconSm = ProgramIcon(true);
            windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
            windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
            windowClass.lpszClassName = FormWindowClass;
            return ::RegisterClassExW(&windowClass);
        }();
        if (registered == 0) {
            throw Exception("Nie można zarejestrować klasy okna");
        }
    }
};

TForm::TForm(TComponent* owner) {
    if (const auto* formOwner = dynamic_cast<const TFormOwner*>(owner)) {
        Surroundings = formOwner->Surroundings;
    }
}

TForm::~TForm() {
    if (handle_ != nullptr) {
        ::DestroyWindow(handle_);
    }
    controls_.clear();
    for (const auto& [height, font] : fonts_) {
        ::DeleteObject(font);
    }
}

void TForm::Build(const stored_layout::StoredForm& form,
                  std::span<const stored_layout::StoredControl> controls,
                  std::span<const wchar_t* const> windowOrder) {
    FormWindow::Register();
    stored_ = &form;
    // The frame is sizeable, with a caption, system menu and minimise and maximise
    // boxes; the outer size and the position are the stored ones. The owner, the
    // application's title window, gives the taskbar its button and title.
    ::CreateWindowExW(WS_EX_CONTROLPARENT, FormWindowClass, form.Caption,
                      WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, form.Left, form.Top,
                      form.OuterSize.Width, form.OuterSize.Height, Surroundings.Owner, nullptr,
                      ::GetModuleHandleW(nullptr), this);
    if (handle_ == nullptr) {
        throw Exception("Nie można utworzyć okna");
    }
    int id = FirstControlId;
    for (const stored_layout::StoredControl& stored : controls) {
        std::unique_ptr<TControl> control = MakeControl(stored);
        control->Errors = Surroundings.Errors;
        control->Create(handle_, id++);
        // A control that receives the focus comes into view.
        control->OnEnter = [this, window = control->Handle()] { ScrollIntoView(window); };
        controls_.push_back(std::move(control));
    }
    // The window order: the Tab key visits the tab stops in it, and the system's
    // accessibility layer names a box by the label just before it.
    HWND previous = HWND_TOP;
    for (const wchar_t* name : windowOrder) {
        if (const TControl* control = Find(name)) {
            ::SetWindowPos(control->Handle(), previous, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            previous = control->Handle();
        }
    }
}

TControl* TForm::Find(const wchar_t* name) const {
    const auto found = std::find_if(controls_.begin(), controls_.end(), [name](const auto& c) {
        return std::wstring_view(c->Name()) == name;
    });
    return found != controls_.end() ? found->get() : nullptr;
}

std::wstring TForm::Caption() const {
    std::wstring caption(static_cast<std::size_t>(::GetWindowTextLengthW(handle_)) + 1, L'\0');
    caption.resize(static_cast<std::size_t>(
        ::GetWindowTextW(handle_, caption.data(), static_cast<int>(caption.size()))));
    return caption;
}

void TForm::Show(int showCommand) {
    // Started minimised, the program is minimised: its title window.
    if ((showCommand == SW_MINIMIZE || showCommand == SW_SHOWMINIMIZED ||
         showCommand == SW_SHOWMINNOACTIVE) &&
        Surroundings.Owner != nullptr) {
        ::ShowWindow(handle_, SW_SHOWNOACTIVATE);
        MinimiseOwner(Surroundings.Owner, showCommand);
        return;
    }
    ::ShowWindow(handle_, showCommand);
    ::UpdateWindow(handle_);
    FollowWithOwner();
}

void TForm::ApplyStoredLayout(int screenPixelsPerInch) {
    pixelsPerInch_ = screenPixelsPerInch;
    // The controls are placed where the layout has them, unscrolled; the plan then
    // scrolls as the new extent needs.
    plan_.Offset = {0, 0};
    const double factor = ScaleFactor(screenPixelsPerInch, stored_->PixelsPerInch);
    font_ = FontOfHeight(stored_->FontHeight, factor);
    ::SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    for (const auto& control : controls_) {
        const int height = control->Stored().FontHeight;
        control->ApplyScale(factor, height != 0 ? FontOfHeight(height, factor) : font_);
    }
    FitToClientArea();
}

HFONT TForm::FontOfHeight(int storedHeight, double factor) {
    // A negative height is the character height without internal leading. The fonts
    // are kept by that height, which changes with the resolution; each stays until the
    // form is gone, as a control may still hold it.
    const int height = -StoredFontPixels(storedHeight, factor);
    const auto known = std::find_if(fonts_.begin(), fonts_.end(),
                                    [height](const auto& f) { return f.first == height; });
    if (known != fonts_.end()) {
        return known->second;
    }
    const std::wstring family = SystemFontFamily(ToUtf16(StoredFontFamily));
    HFONT font = ::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_SWISS, family.c_str());
    if (font == nullptr) {
        throw Exception("Nie można utworzyć czcionki");
    }
    fonts_.emplace_back(height, font);
    return font;
}

void TForm::FollowWithOwner() {
    // The owner stands where the form is, so that the taskbar shows its button on the
    // form's monitor.
    if (Surroundings.Owner == nullptr || ::IsIconic(handle_) || ::IsIconic(Surroundings.Owner) ||
        !::IsWindowVisible(handle_)) {
        return;
    }
    RECT place{};
    ::GetWindowRect(handle_, &place);
    ::SetWindowPos(Surroundings.Owner, nullptr, place.left, place.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::RestoreFocus() {
    if (focus_ != nullptr && ::IsWindow(focus_)) {
        ::SetFocus(focus_);
    } else if (HWND first = ::GetNextDlgTabItem(handle_, nullptr, FALSE)) {
        ::SetFocus(first);
    }
}

void TForm::KeepFocus() {
    HWND focus = ::GetFocus();
    focus_ = focus != nullptr && ::IsChild(handle_, focus) ? focus : nullptr;
}

void TForm::ClickButton(HWND sender) {
    for (const auto& control : controls_) {
        auto* button = dynamic_cast<TButton*>(control.get());
        if (button != nullptr && button->Handle() == sender && button->OnClick) {
            button->OnClick();
        }
    }
}

HWND TForm::FocusedButton() const {
    for (const auto& control : controls_) {
        if (dynamic_cast<const TButton*>(control.get()) != nullptr &&
            control->Handle() == ::GetFocus()) {
            return control->Handle();
        }
    }
    return nullptr;
}

// Moved to a monitor of another resolution, or the user changed it: the layout is scaled
// anew from its stored pixels, as at start-up, and the window takes the place the system
// suggests for the new resolution.
void TForm::TakeResolution(int screenPixelsPerInch, const RECT* suggested) {
    ApplyStoredLayout(screenPixelsPerInch);
    ::SetWindowPos(handle_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // A button's click; Enter and Esc elsewhere in the form send IDOK and IDCANCEL,
            // which no control has.
            if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
                ClickButton(reinterpret_cast<HWND>(lParam));
            }
            return 0;
        case DM_GETDEFID:
            // Enter presses the button that has the focus, and no other: the window has no
            // default button.
            if (HWND button = FocusedButton()) {
                return MAKELONG(::GetDlgCtrlID(button), DC_HASDEFID);
            }
            return 0;
        case WM_SIZE:
            FitToClientArea();
            return 0;
        case WM_MOVE:
            FollowWithOwner();
            return 0;
        case WM_DPICHANGED:
            TakeResolution(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_SYSCOMMAND:
            // The owner carries the taskbar button: minimised, it hides the forms it
            // owns, and its button brings them back.
            if ((wParam & 0xFFF0) == SC_MINIMIZE && Surroundings.Owner != nullptr) {
                MinimiseOwner(Surroundings.Owner, SW_MINIMIZE);
                return 0;
            }
            break;
        case WM_HSCROLL:
            Scroll(SB_HORZ, LOWORD(wParam));
            return 0;
        case WM_VSCROLL:
            Scroll(SB_VERT, LOWORD(wParam));
            return 0;
        case WM_MOUSEWHEEL:
            // What the control under the pointer leaves comes here.
            TurnWheel(GET_WHEEL_DELTA_WPARAM(wParam));
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(font_);
        case WM_ACTIVATE:
            // The focus leaves with the form and comes back to the same control; the first
            // time, to the first control of the tab order.
            if (LOWORD(wParam) == WA_INACTIVE) {
                KeepFocus();
            } else {
                RestoreFocus();
            }
            return 0;
        case WM_SETFOCUS:
            RestoreFocus();
            return 0;
        case WM_DESTROY:
            if (Surroundings.Closed) {
                Surroundings.Closed();
            }
            return 0;
        case WM_NCDESTROY:
            ::SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
            handle_ = nullptr;
            return 0;
        default:
            break;
    }
    return ::DefWindowProcW(handle_, message, wParam, lParam);
}

std::wstring SystemFontFamily(const std::wstring& stored) {
    // "MS Sans Serif" is a bitmap font on Windows, drawn rough at any size but its few;
    // its TrueType twin has the same metrics.
    return stored == L"MS Sans Serif" ? L"Microsoft Sans Serif" : stored;
}

void MinimiseOwner(HWND owner, int showCommand) {
    // Windows hides the windows an owner owns when it is minimised; wine does not, so
    // the forms are hidden here, to be shown again when the owner is restored.
    ::ShowOwnedPopups(owner, FALSE);
    ::ShowWindow(owner, showCommand);
}

int ScreenPixelsPerInch() {
    HDC screen = ::GetDC(nullptr);
    const int pixelsPerInch = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return pixelsPerInch > 0 ? pixelsPerInch : 96;
}

bool IsFormWindow(HWND window) {
    wchar_t name[16] = {};
    return window != nullptr && ::GetClassNameW(window, name, 16) > 0 &&
           std::wstring_view(name) == FormWindowClass;
}
