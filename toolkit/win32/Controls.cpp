#include "toolkit/win32/Controls.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <algorithm>
#include <cmath>

#include "platform/Exception.h"
#include "platform/win32/Utf16.h"
#include "toolkit/StoredScaling.h"

namespace {

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

constexpr UINT_PTR CompletionSubclass = 1;
constexpr UINT_PTR FocusSubclass = 2;
// Eight items show at a time; the list scrolls to reach the ninth.
constexpr int VisibleItems = 8;

}  // namespace

// The subclass procedures of the controls' windows; what escapes them goes to the
// control's error sink, never into the system's frames.
struct ControlWindow {
    // The edit field of a choice box completes what is typed into it, and marks its
    // whole text when it receives the focus, so that typing replaces it (the dialog
    // manager of some systems leaves an edited box's selection as it was).
    static LRESULT CALLBACK CompletingEdit(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR data) {
        if (message == WM_SETFOCUS) {
            const LRESULT result = ::DefSubclassProc(edit, message, wParam, lParam);
            ::SendMessageW(edit, EM_SETSEL, 0, -1);
            return result;
        }
        if (message == WM_CHAR && wParam >= L' ' && wParam != 0x7F) {
            const LRESULT result = ::DefSubclassProc(edit, message, wParam, lParam);
            auto* box = reinterpret_cast<TComboBox*>(data);
            box->Guard([box] { box->CompleteTypedText(); });
            return result;
        }
        return ::DefSubclassProc(edit, message, wParam, lParam);
    }

    // A control's window, or a choice box's edit field, tells its control of the focus.
    static LRESULT CALLBACK FocusReporting(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR data) {
        const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
        if (message == WM_SETFOCUS) {
            auto* control = reinterpret_cast<TControl*>(data);
            control->Guard([control] {
                if (control->OnEnter) {
                    control->OnEnter();
                }
            });
        }
        return result;
    }
};

std::wstring TControl::Text() const {
    return WindowText(handle_);
}

void TControl::Create(HWND form, int id) {
    const stored_layout::StoredRect& stored = stored_.Geometry;
    handle_ = ::CreateWindowExW(
        0, WindowClass(), stored_.Items.empty() ? stored_.Text : L"",
        WS_CHILD | WS_VISIBLE | Style(), stored.X, stored.Y, stored.Width, stored.Height, form,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
    if (handle_ == nullptr) {
        throw Exception("Nie można utworzyć kontrolki " + ToUtf8(stored_.Name));
    }
    ReportFocusOf(handle_);
    Created();
}

void TControl::ReportFocusOf(HWND window) {
    // The subclass ends with the window (comctl32 removes it at WM_NCDESTROY).
    ::SetWindowSubclass(window, ControlWindow::FocusReporting, FocusSubclass,
                        reinterpret_cast<DWORD_PTR>(this));
}

void TControl::ApplyScale(double factor, HFONT font) {
    const stored_layout::StoredRect& stored = stored_.Geometry;
    ::SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ::SetWindowPos(handle_, nullptr, Scaled(stored.X, factor), Scaled(stored.Y, factor),
                   Scaled(stored.Width, factor), Scaled(stored.Height, factor),
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void TLabel::FillInCaption(const std::string& value) {
    std::wstring caption = Text();
    if (const std::size_t place = caption.find(L"%1"); place != std::wstring::npos) {
        caption.replace(place, 2, ToUtf16(value));
        ::SetWindowTextW(handle_, caption.c_str());
    }
}

void TLabel::ApplyScale(double factor, HFONT font) {
    TControl::ApplyScale(factor, font);
    // The label is as wide as its whole text, measured in the font it now has: the
    // font here may be wider than the stored one, and the caption may name another
    // folder.
    const std::wstring caption = Text();
    SIZE extent{};
    HDC context = ::GetDC(handle_);
    const HGDIOBJ previous = ::SelectObject(context, font);
    ::GetTextExtentPoint32W(context, caption.c_str(), static_cast<int>(caption.size()), &extent);
    ::SelectObject(context, previous);
    ::ReleaseDC(handle_, context);
    RECT placed{};
    ::GetWindowRect(handle_, &placed);
    ::SetWindowPos(handle_, nullptr, 0, 0, extent.cx, placed.bottom - placed.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

const wchar_t* TLabel::WindowClass() const {
    return WC_STATICW;
}

unsigned long TLabel::Style() const {
    return SS_LEFT | SS_NOPREFIX;
}

void TComboBox::Created() {
    for (const wchar_t* item : Stored().Items) {
        ::SendMessageW(handle_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    ::SendMessageW(handle_, CB_SETCURSEL, static_cast<WPARAM>(Stored().Selected), 0);
    ::SendMessageW(handle_, CB_SETMINVISIBLE, VisibleItems, 0);
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    if (::GetComboBoxInfo(handle_, &parts) && parts.hwndItem != nullptr) {
        edit_ = parts.hwndItem;
        ::SetWindowSubclass(edit_, ControlWindow::CompletingEdit, CompletionSubclass,
                            reinterpret_cast<DWORD_PTR>(this));
        ReportFocusOf(edit_);
    }
}

void TComboBox::ApplyScale(double factor, HFONT font) {
    const stored_layout::StoredRect& stored = Stored().Geometry;
    const int closedHeight = Scaled(stored.Height, factor);
    const int itemHeight = Scaled(Stored().ItemHeight, factor);
    ::SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The height a drop-down box is given is that of the box with its list open; the
    // closed box is as high as its edit field makes it. The list's rows are as high as
    // the font's text, as the system draws them in a box that does not draw its own
    // items: the stored item height is that of the stored font's text.
    ::SetWindowPos(handle_, nullptr, Scaled(stored.X, factor), Scaled(stored.Y, factor),
                   Scaled(stored.Width, factor), closedHeight + VisibleItems * itemHeight + 2,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    // The edit field's height is set without the box's border, whose width depends on
    // the system's style: measured, and corrected until the closed box has its height.
    int field = closedHeight - 6;
    for (int attempt = 0; attempt < 3; ++attempt) {
        ::SendMessageW(handle_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), std::max(field, 1));
        RECT closed{};
        ::GetWindowRect(handle_, &closed);
        const int error = closedHeight - (closed.bottom - closed.top);
        if (error == 0) {
            break;
        }
        field += error;
    }
}

int TComboBox::ItemIndex() const {
    const std::wstring text = Text();
    const int count = Count();
    for (int index = 0; index < count; ++index) {
        if (Item(index) == text) {
            return index;
        }
    }
    return -1;
}

int TComboBox::Count() const {
    return static_cast<int>(::SendMessageW(handle_, CB_GETCOUNT, 0, 0));
}

std::wstring TComboBox::Item(int index) const {
    const LRESULT length = ::SendMessageW(handle_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR) {
        return {};
    }
    std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = ::SendMessageW(handle_, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                          reinterpret_cast<LPARAM>(item.data()));
    item.resize(copied == CB_ERR ? 0 : static_cast<std::size_t>(copied));
    return item;
}

int TComboBox::ListIndex() const {
    return static_cast<int>(::SendMessageW(handle_, CB_GETCURSEL, 0, 0));
}

void TComboBox::CompleteTypedText() {
    if (edit_ == nullptr) {
        return;
    }
    const std::wstring typed = WindowText(edit_);
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    // Only typing at the end of the text completes it.
    if (typed.empty() || start != end || end != typed.size()) {
        return;
    }
    const int length = static_cast<int>(typed.size());
    const int count = Count();
    for (int index = 0; index < count; ++index) {
        const std::wstring item = Item(index);
        if (item.size() >= typed.size() &&
            ::CompareStringOrdinal(item.c_str(), length, typed.c_str(), length, TRUE) ==
                CSTR_EQUAL) {
            // Selecting the item writes its text into the field; the part not typed
            // stays marked.
            ::SendMessageW(handle_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
            ::SendMessageW(edit_, EM_SETSEL, typed.size(), -1);
            return;
        }
    }
}

const wchar_t* TComboBox::WindowClass() const {
    return WC_COMBOBOXW;
}

unsigned long TComboBox::Style() const {
    return WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
}

const wchar_t* TButton::WindowClass() const {
    return WC_BUTTONW;
}

unsigned long TButton::Style() const {
    return WS_TABSTOP | BS_PUSHBUTTON;
}
