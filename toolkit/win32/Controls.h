#pragma once

// The window controls the benchmark forms are made of, each a Windows control created
// from its stored layout (120 pixels per inch); TForm scales them to the screen.

#include <exception>
#include <functional>
#include <string>

#include "toolkit/StoredLayoutTypes.h"

struct HWND__;
struct HFONT__;

// Where the errors that escape a message go, instead of into the system's frames.
using ErrorSink = std::function<void(std::exception_ptr)>;

class TControl {
    friend struct ControlWindow;

  public:
    explicit TControl(const stored_layout::StoredControl& stored) : stored_(stored) {}
    virtual ~TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const wchar_t* Name() const { return stored_.Name; }
    const stored_layout::StoredControl& Stored() const { return stored_; }
    HWND__* Handle() const { return handle_; }

    // The caption, or the text of a choice box's edit field.
    std::wstring Text() const;

    // Creates the control's window in the form's client area, where the layout puts it,
    // with its stored texts and items.
    void Create(HWND__* form, int id);

    // Places the control at its stored geometry times factor, in the font given.
    virtual void ApplyScale(double factor, HFONT__* font);

    // Called when the control (or its edit field) receives the keyboard focus.
    std::function<void()> OnEnter;
    // Takes what escapes the control's own handling of a message.
    ErrorSink Errors;

  protected:
    virtual const wchar_t* WindowClass() const = 0;
    virtual unsigned long Style() const = 0;
    virtual void Created() {}

    // Calls OnEnter whenever the window given receives the focus.
    void ReportFocusOf(HWND__* window);

    // Runs the handler; what it throws goes to Errors, or no further.
    template <class Handler>
    void Guard(Handler&& handler) noexcept {
        try {
            handler();
        } catch (...) {
            if (Errors) {
                try {
                    Errors(std::current_exception());
                } catch (...) {
                    // The sink itself failed; nothing is left to report it with.
                }
            }
        }
    }

    HWND__* handle_ = nullptr;

  private:
    const stored_layout::StoredControl& stored_;
};

// A caption as wide as its whole text.
class TLabel : public TControl {
  public:
    using TControl::TControl;

    // Puts a text of the program's own (UTF-8) in the caption's place holder, %1.
    void FillInCaption(const std::string& value);

    // Also makes the label as wide as its whole text.
    void ApplyScale(double factor, HFONT__* font) override;

  protected:
    const wchar_t* WindowClass() const override;
    unsigned long Style() const override;
};

// An edit field with a drop-down list: the text completes inline to the first item
// that begins with what was typed, and that item becomes the one selected in the list;
// typed text never becomes an item; eight items show at a time. Receiving the focus
// selects the whole text, so typing replaces it.
class TComboBox : public TControl {
  public:
    using TControl::TControl;

    // The index of the item the current text selects, -1 when it selects none. The
    // list's own selection stays on the last item chosen when the typed text matches
    // none, so it is not used here.
    int ItemIndex() const;

    int Count() const;
    std::wstring Item(int index) const;
    // The item the list has selected, -1 for none.
    int ListIndex() const;
    HWND__* EditField() const { return edit_; }

    void ApplyScale(double factor, HFONT__* font) override;

    // After a character was typed: completes the text to the first item that begins
    // with it, the completed part marked, so that the next key replaces it.
    void CompleteTypedText();

  protected:
    const wchar_t* WindowClass() const override;
    unsigned long Style() const override;
    void Created() override;

  private:
    HWND__* edit_ = nullptr;
};

// A push button; a click, or Enter or the space bar while it has the focus, calls
// OnClick.
class TButton : public TControl {
  public:
    using TControl::TControl;

    std::function<void()> OnClick;

  protected:
    const wchar_t* WindowClass() const override;
    unsigned long Style() const override;
};
