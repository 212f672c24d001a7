#pragma once

// A benchmark window built from a stored layout, as a top-level Windows window with
// Windows controls. The layout keeps positions, sizes and font heights in pixels at its
// own pixels per inch; the form scales them to the screen, while its outer size and
// position stay as stored. Labels take the width of their whole text. When the client
// area is smaller than the controls' extent, scroll bars appear (as the shared scroll
// plan has them), and a control that receives the focus is scrolled into view.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "toolkit/ScrollPlan.h"
#include "toolkit/StoredLayoutTypes.h"
#include "toolkit/win32/Controls.h"
#include "toolkit/win32/QtMarkers.h"

struct HWND__;
struct HFONT__;
struct tagRECT;

// What a form is created with as its owner.
class TComponent {
  public:
    virtual ~TComponent() = default;
};

// What a form needs from the program around it, handed to it when it is built.
struct FormSurroundings {
    HWND__* Owner = nullptr;       // the application's title window, which owns every form
    ErrorSink Errors;              // whatever escapes a message of the form or its controls
    std::function<void()> Closed;  // the window is gone
};

// What owns forms: hands each form it owns what the form needs from the program
// around it.
class TFormOwner : public TComponent {
  public:
    FormSurroundings Surroundings;
};

class TForm : public TComponent {
  public:
    explicit TForm(TComponent* owner = nullptr);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // Creates the window, not yet shown, and its controls as the layout stores them, in
    // the layout's order; the Tab key visits them in tabOrder.
    void Build(const stored_layout::StoredForm& form,
               std::span<const stored_layout::StoredControl> controls,
               std::span<const wchar_t* const> tabOrder);

    // From the owner, when it is a TFormOwner; a form without them is unowned, and what
    // escapes its messages goes no further.
    FormSurroundings Surroundings;

    // The control of that name; the layout names each control's class.
    template <class Kind>
    Kind* ControlNamed(const wchar_t* name) const {
        return dynamic_cast<Kind*>(Find(name));
    }
    TControl* Find(const wchar_t* name) const;
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return controls_; }

    HWND__* Handle() const { return handle_; }
    std::wstring Caption() const;
    // The pixels per inch the layout was scaled to.
    int PixelsPerInch() const { return pixelsPerInch_; }
    // How far the content is scrolled, in pixels.
    int ScrolledX() const { return plan_.Offset.X; }
    int ScrolledY() const { return plan_.Offset.Y; }

    // Shows the window with the show command given: the one the program was started
    // with (normal, maximised, minimised).
    void Show(int showCommand);

  protected:
    // Call once the stored layout is built; screenPixelsPerInch is the screen's. Called
    // again when the window's resolution changes.
    void ApplyStoredLayout(int screenPixelsPerInch);

  private:
    friend struct FormWindow;
    long long HandleMessage(unsigned message, unsigned long long wParam, long long lParam);
    HFONT__* FontOfHeight(int storedHeight, double factor);
    void RestoreFocus();
    // Remembers the control that has the focus as the form is left.
    void KeepFocus();
    // The click of the button whose window is `sender`.
    void ClickButton(HWND__* sender);
    // The button that has the focus, or none.
    HWND__* FocusedButton() const;
    void TakeResolution(int screenPixelsPerInch, const tagRECT* suggested);
    void FollowWithOwner();
    // Shows the scroll bars the content's extent needs, as the plan has them.
    void FitToClientArea();
    void Scroll(int bar, unsigned request);
    void TurnWheel(int delta);
    void ScrollTo(int x, int y);
    void ScrollIntoView(HWND__* control);

    HWND__* handle_ = nullptr;
    const stored_layout::StoredForm* stored_ = nullptr;
    std::vector<std::unique_ptr<TControl>> controls_;
    std::vector<std::pair<int, HFONT__*>> fonts_;  // by the height asked of the system
    HFONT__* font_ = nullptr;
    HWND__* focus_ = nullptr;  // the control that had the focus when the form was left
    int pixelsPerInch_ = 0;
    ScrollPlan plan_;
    int wheelKeptBack_ = 0;  // the part of the wheel's turn not yet scrolled
    bool fitting_ = false;
};

// The face the system is asked for the stored layout's font family.
std::wstring SystemFontFamily(const std::wstring& stored);

// Minimises the application's title window (showCommand: one of the minimising show
// commands), hiding the forms it owns.
void MinimiseOwner(HWND__* owner, int showCommand);

// The logical resolution of the screen, in pixels per inch.
int ScreenPixelsPerInch();

// Whether the window is a form's, whose dialog keys the message loop handles.
bool IsFormWindow(HWND__* window);
