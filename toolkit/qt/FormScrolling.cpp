// The form's scrolling: where the visible area is smaller than the controls' extent,
// scroll bars bring every part of every control within reach, as the form's frame is
// sizeable and its outer size stays as stored whatever the screen's resolution. The
// plan itself is the toolkit's; this file shows it with Qt's scroll bars.

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <vector>

#include "toolkit/qt/Form.h"

namespace {

PlanRect PlanRectOf(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

}  // namespace

QSize TForm::VisibleSize() const {
    return {plan_.Visible.Width, plan_.Visible.Height};
}

void TForm::FitToVisibleArea() {
    if (fitting_ || vertical_ == nullptr) {
        return;
    }
    fitting_ = true;
    std::vector<PlanRect> content;
    for (QWidget* control : Controls()) {
        content.push_back(PlanRectOf(control->geometry().translated(Scrolled())));
    }
    const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const PlanPoint before = plan_.Offset;
    plan_ = PlanScrolling(content, {width(), height()}, {thickness, thickness}, before);
    const PlanPoint wanted = plan_.Offset;
    plan_.Offset = before;  // where the controls stand until ScrollTo moves them

    const QSize visible = VisibleSize();
    const int line = ScrollLineStep(pixelsPerInch_);
    const QSignalBlocker quietHorizontal(horizontal_);
    const QSignalBlocker quietVertical(vertical_);
    horizontal_->setVisible(plan_.Horizontal);
    horizontal_->setGeometry(0, visible.height(), visible.width(), thickness);
    horizontal_->setRange(0, plan_.Maximum.X);
    horizontal_->setPageStep(visible.width());
    vertical_->setVisible(plan_.Vertical);
    vertical_->setGeometry(visible.width(), 0, thickness, visible.height());
    vertical_->setRange(0, plan_.Maximum.Y);
    vertical_->setPageStep(visible.height());
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        bar->setSingleStep(line);
        bar->raise();
    }
    // A larger visible area may leave less to scroll.
    ScrollTo({wanted.X, wanted.Y});
    fitting_ = false;
}

void TForm::ScrollTo(QPoint position) {
    const QPoint moved = Scrolled() - position;
    if (moved.isNull()) {
        return;
    }
    for (QWidget* control : Controls()) {
        control->move(control->pos() + moved);
    }
    plan_.Offset = {position.x(), position.y()};
    const QSignalBlocker quietHorizontal(horizontal_);
    const QSignalBlocker quietVertical(vertical_);
    horizontal_->setValue(position.x());
    vertical_->setValue(position.y());
}

void TForm::ScrollIntoView(QWidget* focus) {
    // The edit field inside a choice box stands for the box.
    QWidget* control = focus;
    while (control != nullptr && control->parentWidget() != this) {
        control = control->parentWidget();
    }
    if (control == nullptr || control == horizontal_ || control == vertical_) {
        return;
    }
    const PlanPoint position =
        ::ScrollIntoView(plan_, PlanRectOf(control->geometry().translated(Scrolled())));
    ScrollTo({position.X, position.Y});
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitToVisibleArea();
}

void TForm::wheelEvent(QWheelEvent* event) {
    if (vertical_ != nullptr && vertical_->isVisible()) {
        QApplication::sendEvent(vertical_, event);
    } else {
        QWidget::wheelEvent(event);
    }
}
