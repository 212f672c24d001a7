#pragma once

// The application object of the window programs: start-up, the title window that owns
// the forms, the one main form, the message loop, the message box and the display of
// errors that escape.

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "commandline/CommandLine.h"
#include "platform/Exception.h"
#include "platform/win32/Utf16.h"
#include "toolkit/win32/Form.h"

struct HWND__;
struct HICON__;
struct tagMSG;

class TApplication {
  public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Takes the title from the executable's name and the decimal separator from the
    // user's regional settings, and makes the title window: a window of no size that
    // carries the title and owns the forms, so that the taskbar shows the title.
    void Initialize();

    // Creates a form, owned by the application; the first one created is the main form,
    // whose closing ends the message loop.
    template <class Form>
    void CreateForm(Form*& reference) {
        formOwner_.Surroundings = {
            titleWindow_, [this](std::exception_ptr error) { HandleException(error); }, {}};
        if (forms_.empty()) {
            formOwner_.Surroundings.Closed = [] { PostQuit(); };
        }
        auto form = std::make_unique<Form>(&formOwner_);
        reference = form.get();
        forms_.push_back(std::move(form));
    }

    // Shows the main form as the program was started (normal, maximised, minimised) and
    // dispatches messages until it is closed.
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

    // Shows what escaped a handler, or the start-up, in the error box, with the text
    // the toolkit's rules give it.
    void HandleException(std::exception_ptr error) noexcept;
    void HandleStartUpException(std::exception_ptr error) noexcept;

    // The modal message box: the text, the title as caption, no icon, one OK button
    // that Enter, Esc and the close box all press.
    void ShowMessage(const std::wstring& text);

    const std::wstring& Title() const { return title_; }
    HWND__* TitleWindow() const { return titleWindow_; }
    char DecimalSeparator() const { return decimalSeparator_; }

    // The user's settings changed: the decimal separator is read again.
    void SettingsChanged();

  private:
    friend struct TitleWindow;
    static void PostQuit();
    void Dispatch(tagMSG& message);
    void ShowError(const std::wstring& text);
    void ShowBox(const std::wstring& text, unsigned icon);
    HWND__* BoxOwner() const;

    std::wstring title_;
    HWND__* titleWindow_ = nullptr;
    TFormOwner formOwner_;
    char decimalSeparator_ = '.';
    std::vector<std::unique_ptr<TForm>> forms_;
};

// The system's wait cursor while it lives. A run holds the window's thread and no
// message is dispatched meanwhile, so nothing sets another cursor before it ends.
// The window takes no input during a run: what the user typed or clicked meanwhile,
// and a close asked for, are dropped when it ends, so that no key queued during the
// run answers the message box that follows it or changes a choice.
class TWaitCursor {
  public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

  private:
    HICON__* previous_;  // a cursor is an icon handle
};

// Drops the keys, clicks and frame commands waiting in the thread's queue.
void DiscardQueuedInput();

// The one application object, set while a TApplication exists.
extern TApplication* Application;

// The show command the program was started with: normal, maximised or minimised.
int StartUpShowCommand();

// A window program has no console: --help and --version answer in a message box, and
// so does the refusal of an unknown argument. Returns the exit code.
int AnswerCommandLine(const CommandLineAnswer& answer, const ProgramDescription& program);

// The entry point of a window program: initialisation, the main form, the message loop.
// An error that escapes the start-up is shown, and the program still ends with 0.
template <class Form>
int RunWindowProgram(int argc, char** argv, Form*& mainForm, const ProgramDescription& program) {
    if (const CommandLineAnswer answer = ReadCommandLine(argc, argv, program);
        answer.What != CommandLineAnswer::Action::Run) {
        return AnswerCommandLine(answer, program);
    }
    TApplication application(argc, argv);
    try {
        Application->Initialize();
        Application->CreateForm(mainForm);
        Application->Run();
    } catch (...) {
        Application->HandleStartUpException(std::current_exception());
    }
    return 0;
}

// Converts the 8-bit (UTF-8) texts of the programs' own code.
inline std::wstring FromText(const std::string& text) {
    return ToUtf16(text);
}
