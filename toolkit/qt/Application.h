#pragma once

// The application object of the window programs: start-up, the one main form, the
// message loop, the message box and the display of errors that escape.

#include <QApplication>
#include <QMessageBox>
#include <memory>
#include <string>
#include <vector>

#include "commandline/CommandLine.h"
#include "platform/Exception.h"

class TApplication : public QApplication {
    Q_OBJECT
  public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Takes the title from the executable's name and the decimal separator from the
    // locale.
    void Initialize();

    // Creates a form, owned by the application; the first one created is the main form.
    // Taskbars show a window's icon name where they have room for a short one: it is the
    // application's title, while the caption stays as the layout gives it.
    template <class Form>
    void CreateForm(Form*& reference) {
        auto form = std::make_unique<Form>();
        form->setWindowIconText(title_);
        reference = form.get();
        forms_.push_back(std::move(form));
    }

    // Shows the main form and dispatches events until it is closed.
    int Run();

    // Ends the process with the status given once the forms are gone, where taking the
    // window system's connection down can hang (see the definition); elsewhere it returns.
    void EndWhereTheWindowSystemsTeardownCanHang(int status);

    // Runs a handler; whatever it throws is shown here and goes no further, so that no
    // exception ever unwinds through Qt's frames.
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
    void ShowMessage(const QString& text);

    const QString& Title() const { return title_; }
    char DecimalSeparator() const { return decimalSeparator_; }

    // Last line of defence: Qt is built without exception support.
    bool notify(QObject* receiver, QEvent* event) override;

  protected:
    bool event(QEvent* event) override;

  private:
    void ShowError(const QString& text);
    void ReadDecimalSeparator();
    void UseProgramResources();

    QString title_;
    char decimalSeparator_ = '.';
    std::vector<std::unique_ptr<QWidget>> forms_;
};

// The system's wait cursor over the program's windows while it lives. A run holds the
// window's thread and no event is dispatched meanwhile, so the change is handed to the
// window system at once rather than with the next event.
class TWaitCursor {
  public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// The one application object, set while a TApplication exists.
extern TApplication* Application;

// The forms scale their stored layout to the screen's resolution themselves and keep
// their outer size and position as stored; Qt's own high-DPI scaling would scale the
// whole window once more. Call before the application object exists.
void UseLayoutScalingOnly();

// The entry point of a window program: initialisation, the main form, the message loop.
// An error that escapes the start-up is shown, and the program still ends with 0.
// Without a graphical display the toolkit cannot start: the program then says so in
// one line, with how to run it, and ends with exit code 1. Call before the application
// object exists.
void EndPlainlyWithoutADisplay(const char* programPath);

// --help and --version answer on standard output, an unknown argument is refused on
// standard error: no display is needed for either. Returns the exit code.
int AnswerCommandLine(const CommandLineAnswer& answer);

template <class Form>
int RunWindowProgram(int argc, char** argv, Form*& mainForm, const ProgramDescription& program) {
    if (const CommandLineAnswer answer = ReadCommandLine(argc, argv, program);
        answer.What != CommandLineAnswer::Action::Run) {
        return AnswerCommandLine(answer);
    }
    EndPlainlyWithoutADisplay(argv[0]);
    UseLayoutScalingOnly();
    TApplication application(argc, argv);
    try {
        Application->Initialize();
        Application->CreateForm(mainForm);
        Application->Run();
    } catch (...) {
        Application->HandleStartUpException(std::current_exception());
    }
    application.EndWhereTheWindowSystemsTeardownCanHang(0);
    return 0;
}

// Converts the 8-bit texts of the programs' own code.
inline QString FromText(const std::string& text) {
    return QString::fromUtf8(text);
}
