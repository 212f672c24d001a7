#pragma once

// The application object of the window programs: start-up, the one main form, the
// message loop, the message box and the display of errors that escape.

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "Exception.h"
#include "Form.h"
#include "Utf16.h"

struct HWND__;
struct tagMSG;

class TApplication {
  public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Takes the title from the executable's name and the decimal separator from the
    // user's regional settings.
    void Initialize();

    // Creates a form, owned by the application; the first one created is the main form.
    template <class Form>
    void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>();
        reference = form.get();
        forms_.push_back(std::move(form));
    }
    bool IsMainForm(const TForm* form) const;

    // Shows the main form and dispatches messages until it is closed.
    int Run();

    // Dispatches the messages waiting, as the message loop does.
    void ProcessMessages();

    // Runs a handler; whatever it throws is shown here and goes no further, so that no
    // exception ever unwinds through a window procedure.
    template <class Handler>
    void Guard(Handler&& handler) noexcept {
        try {
            handler();
        } catch (...) {
            HandleException(std::current_exception());
        }
    }

    // An Exception by the standard exception display, anything else by the generic
    // error box.
    void HandleException(std::exception_ptr error) noexcept;
    void ShowException(const Exception& error);

    // The modal message box: the text, the title as caption, no icon, one OK button
    // that Enter, Esc and the close box all press.
    void ShowMessage(const std::wstring& text);

    const std::wstring& Title() const { return title_; }
    char DecimalSeparator() const { return decimalSeparator_; }

    // The user's settings changed: the decimal separator is read again.
    void SettingsChanged();

  private:
    void Dispatch(tagMSG& message);
    void ShowError(const std::wstring& text);
    void ShowBox(const std::wstring& text, unsigned icon);
    HWND__* BoxOwner() const;

    std::wstring title_;
    char decimalSeparator_ = '.';
    std::vector<std::unique_ptr<TForm>> forms_;
};

// The one application object, set while a TApplication exists.
extern TApplication* Application;

// The entry point of a window program: initialisation, the main form, the message loop.
// An error that escapes the start-up is shown, and the program still ends with 0.
template <class Form>
int RunWindowProgram(int argc, char** argv, Form*& mainForm) {
    TApplication application(argc, argv);
    try {
        Application->Initialize();
        Application->CreateForm(mainForm);
        Application->Run();
    } catch (const Exception& error) {
        Application->ShowException(error);
    } catch (...) {
        Application->ShowException(Exception(""));
    }
    return 0;
}

// The standard exception display's text: a full stop is added to a message whose last
// character sorts after the full stop.
std::wstring ExceptionDisplayText(const std::wstring& message);

// Converts the 8-bit (UTF-8) texts of the programs' own code.
inline std::wstring FromText(const std::string& text) {
    return ToUtf16(text);
}
