#pragma once

// A benchmark window built from a stored layout, as a top-level Windows window with
// Windows controls. The layout keeps positions, sizes and font heights in pixels at its
// own pixels per inch; the form scales them to the screen, while its outer size and
// position stay as stored. Labels take the width of their text, as far as the client
// area goes. When the client area is smaller than the controls' extent, scroll bars
// appear, and a control that receives the focus is scrolled into view.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Controls.h"
#include "StoredLayoutTypes.h"

// Qt's meta-object compiler reads these markers in the window classes; this toolkit
// binds the controls and the click handler in the generated setupUi instead.
#define Q_OBJECT
#define slots

struct HWND__;
struct HFONT__;

// What a form is created with as its owner.
class TComponent {
  public:
    virtual ~TComponent() = default;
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
    // How far the content is scrolled down, in pixels.
    int ScrolledY() const { return scrollY_; }

    // Shows the window as the program's start-up asks (normal, maximised, minimised).
    void Show();

  protected:
    // Call once the stored layout is built; screenPixelsPerInch is the screen's.
    void ApplyStoredLayout(int screenPixelsPerInch);

  private:
    friend struct FormWindow;
    long long HandleMessage(unsigned message, unsigned long long wParam, long long lParam);
    HFONT__* FontOfHeight(int storedHeight, double factor);
    void RestoreFocus();
    // Fits the labels to the client area and shows the scroll bars the extent needs.
    void FitToClientArea();
    void Scroll(int bar, unsigned request);
    void ScrollTo(int x, int y);
    void ScrollIntoView(HWND__* control);

    HWND__* handle_ = nullptr;
    const stored_layout::StoredForm* stored_ = nullptr;
    std::vector<std::unique_ptr<TControl>> controls_;
    std::vector<std::pair<int, HFONT__*>> fonts_;  // by stored height
    HFONT__* font_ = nullptr;
    HWND__* focus_ = nullptr;  // the control that had the focus when the form was left
    int pixelsPerInch_ = 0;
    int scrollX_ = 0;  // how far the content is scrolled, in pixels
    int scrollY_ = 0;
    bool fitting_ = false;
};

// The logical resolution of the screen, in pixels per inch.
int ScreenPixelsPerInch();

// Whether the window is a form's, whose dialog keys the message loop handles.
bool IsFormWindow(HWND__* window);
