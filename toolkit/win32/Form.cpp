#include "Form.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "Application.h"
#include "Exception.h"
#include "Utf16.h"

namespace {

constexpr const wchar_t* FormWindowClass = L"TForm";
constexpr const wchar_t* StoredFontFamily = L"MS Sans Serif";
// Control identifiers start above those the dialog keys send (IDOK for Enter, IDCANCEL
// for Esc), which the form does not act on.
constexpr int FirstControlId = 100;

int Scaled(int pixels, double factor) {
    return static_cast<int>(std::lround(pixels * factor));
}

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
            if (Application != nullptr) {
                Application->HandleException(std::current_exception());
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
            windowClass.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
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

TForm::TForm(TComponent*) {}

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
                  std::span<const wchar_t* const> tabOrder) {
    FormWindow::Register();
    stored_ = &form;
    // The frame is sizeable, with a caption, system menu and minimise and maximise
    // boxes; the outer size and the position are the stored ones.
    ::CreateWindowExW(WS_EX_CONTROLPARENT, FormWindowClass, form.Caption,
                      WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, form.Left, form.Top,
                      form.OuterSize.Width, form.OuterSize.Height, nullptr, nullptr,
                      ::GetModuleHandleW(nullptr), this);
    if (handle_ == nullptr) {
        throw Exception("Nie można utworzyć okna");
    }
    int id = FirstControlId;
    for (const stored_layout::StoredControl& stored : controls) {
        std::unique_ptr<TControl> control = MakeControl(stored);
        control->Create(handle_, id++);
        // A control that receives the focus comes into view.
        control->OnEnter = [this, window = control->Handle()] { ScrollIntoView(window); };
        controls_.push_back(std::move(control));
    }
    // The Tab key visits the controls in their z-order.
    HWND previous = HWND_TOP;
    for (const wchar_t* name : tabOrder) {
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

HFONT TForm::Font() const {
    return font_;
}

void TForm::Show() {
    // SW_SHOWDEFAULT takes the show command the program was started with.
    ::ShowWindow(handle_, SW_SHOWDEFAULT);
    ::UpdateWindow(handle_);
}

void TForm::ApplyStoredLayout(int screenPixelsPerInch) {
    pixelsPerInch_ = screenPixelsPerInch;
    const double factor = stored_->PixelsPerInch > 0
                              ? static_cast<double>(screenPixelsPerInch) / stored_->PixelsPerInch
                              : 1.0;
    font_ = FontOfHeight(stored_->FontHeight, factor);
    ::SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    for (const auto& control : controls_) {
        const int height = control->Stored().FontHeight;
        control->ApplyScale(factor, height != 0 ? FontOfHeight(height, factor) : font_);
    }
    FitToClientArea();
}

namespace {

// The control's place in the form's content, which is the client area scrolled by x, y.
RECT ContentPlace(HWND control, int x, int y) {
    RECT place{};
    ::GetWindowRect(control, &place);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    ::OffsetRect(&place, x, y);
    return place;
}

// Shows the bar when the extent is larger than the page, with the position given.
void SetScrollBar(HWND window, int bar, int extent, int page, int position) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (extent > page) {
        info.nMax = extent - 1;
        info.nPage = static_cast<UINT>(std::max(page, 0));
        info.nPos = position;
    }
    ::SetScrollInfo(window, bar, &info, TRUE);
}

}  // namespace

void TForm::FitToClientArea() {
    if (fitting_ || handle_ == nullptr) {
        return;
    }
    fitting_ = true;
    // Labels are cut at the client area's edge rather than scrolled to: the layout's
    // widths are those of its own font, and the font here may be wider.
    int width = 0;
    int height = 0;
    for (const auto& control : controls_) {
        const RECT place = ContentPlace(control->Handle(), scrollX_, scrollY_);
        height = std::max<int>(height, place.bottom);
        if (dynamic_cast<const TLabel*>(control.get()) == nullptr) {
            width = std::max<int>(width, place.right);
        }
    }
    // A bar takes room from the other direction: the bars are set again until the
    // client area stays as it is.
    RECT client{};
    ::GetClientRect(handle_, &client);
    for (int pass = 0; pass < 3; ++pass) {
        const RECT before = client;
        SetScrollBar(handle_, SB_HORZ, width, client.right, scrollX_);
        ::GetClientRect(handle_, &client);
        SetScrollBar(handle_, SB_VERT, height, client.bottom, scrollY_);
        ::GetClientRect(handle_, &client);
        if (::EqualRect(&before, &client)) {
            break;
        }
    }
    ::GetClientRect(handle_, &client);
    for (const auto& control : controls_) {
        if (auto* label = dynamic_cast<TLabel*>(control.get())) {
            label->FitWidth(client.right - ContentPlace(label->Handle(), scrollX_, scrollY_).left);
        }
    }
    // A larger client area may leave nothing to scroll.
    ScrollTo(std::clamp(scrollX_, 0, std::max(0, width - static_cast<int>(client.right))),
             std::clamp(scrollY_, 0, std::max(0, height - static_cast<int>(client.bottom))));
    fitting_ = false;
}

void TForm::ScrollTo(int x, int y) {
    if (x == scrollX_ && y == scrollY_) {
        return;
    }
    // The controls move by the difference; the system scrolls no hidden window's
    // children, so they are moved here, all at once.
    const int dx = scrollX_ - x;
    const int dy = scrollY_ - y;
    HDWP moves = ::BeginDeferWindowPos(static_cast<int>(controls_.size()));
    for (const auto& control : controls_) {
        const RECT place = ContentPlace(control->Handle(), 0, 0);
        if (moves != nullptr) {
            moves =
                ::DeferWindowPos(moves, control->Handle(), nullptr, place.left + dx, place.top + dy,
                                 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (moves != nullptr) {
        ::EndDeferWindowPos(moves);
    }
    ::InvalidateRect(handle_, nullptr, TRUE);
    scrollX_ = x;
    scrollY_ = y;
    ::SetScrollPos(handle_, SB_HORZ, x, TRUE);
    ::SetScrollPos(handle_, SB_VERT, y, TRUE);
}

void TForm::Scroll(int bar, unsigned request) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ::GetScrollInfo(handle_, bar, &info);
    const int line = std::max(1, Scaled(16, pixelsPerInch_ / 96.0));
    const int page = static_cast<int>(info.nPage);
    int position = info.nPos;
    switch (request) {
        case SB_LINEUP:
            position -= line;
            break;
        case SB_LINEDOWN:
            position += line;
            break;
        case SB_PAGEUP:
            position -= page;
            break;
        case SB_PAGEDOWN:
            position += page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            position = info.nTrackPos;
            break;
        case SB_TOP:
            position = info.nMin;
            break;
        case SB_BOTTOM:
            position = info.nMax;
            break;
        default:
            return;
    }
    position = std::clamp(position, 0, std::max(0, info.nMax - page + 1));
    if (bar == SB_HORZ) {
        ScrollTo(position, scrollY_);
    } else {
        ScrollTo(scrollX_, position);
    }
}

void TForm::ScrollIntoView(HWND control) {
    RECT client{};
    ::GetClientRect(handle_, &client);
    const RECT place = ContentPlace(control, 0, 0);  // where it is in the client area now
    int x = scrollX_;
    int y = scrollY_;
    if (place.right > client.right) {
        x += std::min(place.right - client.right, place.left);
    } else if (place.left < 0) {
        x += place.left;
    }
    if (place.bottom > client.bottom) {
        y += std::min(place.bottom - client.bottom, place.top);
    } else if (place.top < 0) {
        y += place.top;
    }
    ScrollTo(std::max(x, 0), std::max(y, 0));
}

HFONT TForm::FontOfHeight(int storedHeight, double factor) {
    const auto known = std::find_if(fonts_.begin(), fonts_.end(), [storedHeight](const auto& f) {
        return f.first == storedHeight;
    });
    if (known != fonts_.end()) {
        return known->second;
    }
    // A negative height is the character height without internal leading.
    const int height = -std::max(1, Scaled(std::abs(storedHeight), factor));
    HFONT font = ::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_SWISS, StoredFontFamily);
    if (font == nullptr) {
        throw Exception("Nie można utworzyć czcionki");
    }
    fonts_.emplace_back(storedHeight, font);
    return font;
}

void TForm::RestoreFocus() {
    if (focus_ != nullptr && ::IsWindow(focus_)) {
        ::SetFocus(focus_);
    } else if (HWND first = ::GetNextDlgTabItem(handle_, nullptr, FALSE)) {
        ::SetFocus(first);
    }
}

LRESULT TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // A button's click; Enter and Esc elsewhere in the form send IDOK and IDCANCEL,
            // which no control has.
            if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
                const auto sender = reinterpret_cast<HWND>(lParam);
                for (const auto& control : controls_) {
                    auto* button = dynamic_cast<TButton*>(control.get());
                    if (button != nullptr && button->Handle() == sender && button->OnClick) {
                        button->OnClick();
                    }
                }
            }
            return 0;
        case DM_GETDEFID:
            // Enter presses the button that has the focus, and no other: the window has no
            // default button.
            for (const auto& control : controls_) {
                if (dynamic_cast<const TButton*>(control.get()) != nullptr &&
                    control->Handle() == ::GetFocus()) {
                    return MAKELONG(::GetDlgCtrlID(control->Handle()), DC_HASDEFID);
                }
            }
            return 0;
        case WM_SIZE:
            FitToClientArea();
            return 0;
        case WM_HSCROLL:
            Scroll(SB_HORZ, LOWORD(wParam));
            return 0;
        case WM_VSCROLL:
            Scroll(SB_VERT, LOWORD(wParam));
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(font_);
        case WM_ACTIVATE:
            // The focus leaves with the form and comes back to the same control; the first
            // time, to the first control of the tab order.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = ::GetFocus();
                focus_ = focus != nullptr && ::IsChild(handle_, focus) ? focus : nullptr;
            } else {
                RestoreFocus();
            }
            return 0;
        case WM_SETFOCUS:
            RestoreFocus();
            return 0;
        case WM_SETTINGCHANGE:
            if (Application != nullptr) {
                Application->SettingsChanged();
            }
            break;
        case WM_DESTROY:
            if (Application != nullptr && Application->IsMainForm(this)) {
                ::PostQuitMessage(0);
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

int ScreenPixelsPerInch() {
    HDC screen = ::GetDC(nullptr);
    const int pixelsPerInch = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return pixelsPerInch > 0 ? pixelsPerInch : 96;
}
