#pragma once

#include <QWidget>

// What a form is created with as its owner.
using TComponent = QWidget;

// A benchmark window built from a stored layout. The layout keeps positions, sizes and
// font heights in pixels at its own pixels per inch (the form's dynamic properties
// PixelsPerInch, Left, Top and FontHeight, and FontHeight and ItemHeight on controls);
// the form scales them to the screen, while its outer size stays as stored. Labels size
// themselves to their text, as the stored widths did for the layout's own font; the
// font here may be wider, and the captions may name another folder.
class TForm : public QWidget {
    Q_OBJECT
  public:
    explicit TForm(QWidget* parent = nullptr);

  protected:
    // Call once the stored layout is loaded. screenPixelsPerInch is the screen's
    // logical resolution; the layout's own is its PixelsPerInch property.
    void ApplyStoredLayout(int screenPixelsPerInch);

    void showEvent(QShowEvent* event) override;

  private:
    // How long a window waits for its frame: a window without one stops asking then.
    static constexpr int FrameChecks = 100;
    static constexpr int FrameCheckInterval = 20;  // milliseconds

    void KeepOuterSize(int checksLeft);

    QSize outerSize_;  // the stored size of the whole window, frame included
    bool outerSizeKept_ = false;
};

// The logical resolution of the primary screen, in pixels per inch.
int ScreenPixelsPerInch();
