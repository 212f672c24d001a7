#include "Application.h"

#include <windows.h>

#include <new>

#include "ApplicationTitle.h"
#include "UserDecimalSeparator.h"

TApplication* Application = nullptr;

TApplication::TApplication(int&, char**) {
    Application = this;
}

TApplication::~TApplication() {
    forms_.clear();
    Application = nullptr;
}

void TApplication::Initialize() {
    title_ = ApplicationTitleFor(ExecutablePath());
    decimalSeparator_ = UserDecimalSeparator();
}

bool TApplication::IsMainForm(const TForm* form) const {
    return !forms_.empty() && forms_.front().get() == form;
}

int TApplication::Run() {
    if (forms_.empty()) {
        return 0;
    }
    forms_.front()->Show();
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
        try {
            std::rethrow_exception(error);
        } catch (const Exception& known) {
            ShowException(known);
        } catch (const std::bad_alloc&) {
            ShowError(L"Brak pamięci");
        } catch (const std::exception& other) {
            ShowError(ToUtf16(other.what()));
        } catch (...) {
            ShowError(L"Nieznany błąd");
        }
    } catch (...) {
        // Showing the error failed as well; there is nothing left to tell the user with.
    }
}

void TApplication::ShowException(const Exception& error) {
    ShowError(ExceptionDisplayText(FromText(error.Message())));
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
    if (active != nullptr) {
        return active;
    }
    return forms_.empty() ? nullptr : forms_.front()->Handle();
}

void TApplication::ShowBox(const std::wstring& text, unsigned icon) {
    HWND owner = BoxOwner();
    // Without an owner, every window of the program waits for the box.
    const UINT modality = owner != nullptr ? MB_APPLMODAL : MB_TASKMODAL;
    ::MessageBoxW(owner, text.c_str(), title_.c_str(), MB_OK | icon | modality | MB_SETFOREGROUND);
}

void TApplication::SettingsChanged() {
    decimalSeparator_ = UserDecimalSeparator();
}

std::wstring ExceptionDisplayText(const std::wstring& message) {
    if (!message.empty() && message.back() > L'.') {
        return message + L'.';
    }
    return message;
}
