#pragma once

#include <QList>
#include <QPoint>
#include <QWidget>

#include "toolkit/ScrollPlan.h"

class QScrollBar;

// What a form is created with as its owner.
using TComponent = QWidget;

// A benchmark window built from a stored layout. The layout keeps positions, sizes and
// font heights in pixels at its own pixels per inch (the form's dynamic properties
// PixelsPerInch, Left, Top and FontHeight, and FontHeight and ItemHeight on controls);
// the form scales them to the screen, while its outer size stays as stored. Labels take
// the width of their whole text, as the stored widths did for the layout's own font;
// the font here may be wider, and the captions may name another folder. When the
// visible area is smaller than the controls' extent, scroll bars appear (as the shared
// scroll plan has them), and a control that receives the focus is scrolled into view.
class TForm : public QWidget {
    Q_OBJECT
  public:
    explicit TForm(QWidget* parent = nullptr);

    // The layout's controls: the form's children but its scroll bars.
    QList<QWidget*> Controls() const;
    // The area the controls show in: the form's, less the scroll bars shown.
    QSize VisibleSize() const;
    // How far the content is scrolled, in pixels.
    QPoint Scrolled() const { return {plan_.Offset.X, plan_.Offset.Y}; }
    // The pixels per inch the layout was scaled to.
    int PixelsPerInch() const { return pixelsPerInch_; }
    QScrollBar* HorizontalScrollBar() const { return horizontal_; }
    QScrollBar* VerticalScrollBar() const { return vertical_; }

  protected:
    // Call once the stored layout is loaded. screenPixelsPerInch is the screen's
    // logical resolution; the layout's own is its PixelsPerInch property.
    void ApplyStoredLayout(int screenPixelsPerInch);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    // How long a window waits for its frame: a window without one stops asking then.
    static constexpr int FrameChecks = 100;
    static constexpr int FrameCheckInterval = 20;  // milliseconds

    void KeepOuterSize(int checksLeft);
    // Shows the scroll bars the content's extent needs, as the plan has them.
    void FitToVisibleArea();
    void ScrollTo(QPoint position);
    void ScrollIntoView(QWidget* focus);

    QSize outerSize_;  // the stored size of the whole window, frame included
    bool outerSizeKept_ = false;
    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
    ScrollPlan plan_;
    int pixelsPerInch_ = 96;
    bool fitting_ = false;
};

// The logical resolution of the primary screen, in pixels per inch.
int ScreenPixelsPerInch();
