#pragma once

// Waits, from inside the message loop a modal box runs, for a message box of this
// thread to appear, and hands it to the test, which reads it and closes it. Without
// this, a modal box would block the test forever.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class MessageBoxWatcher {
  public:
    explicit MessageBoxWatcher(std::function<void(HWND)> onBox) : onBox_(std::move(onBox)) {
        current_ = this;
        timer_ = ::SetTimer(nullptr, 0, 10, Tick);
    }
    ~MessageBoxWatcher() {
        ::KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    MessageBoxWatcher(const MessageBoxWatcher&) = delete;
    MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

    int Seen() const { return seen_; }

  private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        MessageBoxWatcher* watcher = current_;
        if (watcher == nullptr || watcher->seen_ > 0) {
            return;
        }
        HWND box = nullptr;
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND window, LPARAM found) -> BOOL {
                wchar_t name[16] = {};
                ::GetClassNameW(window, name, 16);
                if (std::wstring(name) == L"#32770" && ::IsWindowVisible(window)) {
                    *reinterpret_cast<HWND*>(found) = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&box));
        if (box != nullptr) {
            ++watcher->seen_;
            watcher->onBox_(box);
        }
    }

    static inline MessageBoxWatcher* current_ = nullptr;
    std::function<void(HWND)> onBox_;
    UINT_PTR timer_ = 0;
    int seen_ = 0;
};

inline std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// What a message box showed.
struct SeenBox {
    std::wstring title;
    std::wstring text;
    HICON icon = nullptr;  // the icon shown, if any
    std::vector<std::wstring> buttons;
    bool okIsDefault = false;
    bool ownerTookInput = true;  // whether the window under the box was enabled
};

inline SeenBox Read(HWND box) {
    SeenBox seen;
    seen.title = TextOf(box);
    // The text is the box's static control 0xFFFF on Windows and in wine alike.
    seen.text = TextOf(::GetDlgItem(box, 0xFFFF));
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child)) {
            continue;
        }
        wchar_t name[16] = {};
        ::GetClassNameW(child, name, 16);
        const LONG_PTR style = ::GetWindowLongPtrW(child, GWL_STYLE);
        if (std::wstring(name) == L"Button") {
            seen.buttons.push_back(TextOf(child));
        } else if (std::wstring(name) == L"Static" && (style & SS_TYPEMASK) == SS_ICON) {
            seen.icon = reinterpret_cast<HICON>(::SendMessageW(child, STM_GETICON, 0, 0));
        }
    }
    const LRESULT defaultId = ::SendMessageW(box, DM_GETDEFID, 0, 0);
    seen.okIsDefault = HIWORD(defaultId) == DC_HASDEFID && LOWORD(defaultId) == IDOK;
    HWND owner = ::GetWindow(box, GW_OWNER);
    seen.ownerTookInput = owner == nullptr || ::IsWindowEnabled(owner);
    return seen;
}

// A key as the keyboard sends it to the window with the focus: pressed and released;
// the message loop makes the character of it.
inline void PostKey(HWND window, UINT key) {
    ::PostMessageW(window, WM_KEYDOWN, key, 1);
    ::PostMessageW(window, WM_KEYUP, key, 0xC0000001);
}
