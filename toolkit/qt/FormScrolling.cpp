// The form's scrolling: where the visible area is smaller than the controls' extent,
// scroll bars bring every control within reach, as the form's frame is sizeable and its
// outer size stays as stored whatever the screen's resolution.

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

#include "Controls.h"
#include "Form.h"

void TForm::FitToVisibleArea() {
    if (fitting_ || vertical_ == nullptr) {
        return;
    }
    fitting_ = true;
    // The extent of the content; labels are cut at the visible area's edge rather than
    // scrolled to: the layout's widths are those of its own font, and the font here may
    // be wider.
    QSize extent;
    const QList<QWidget*> controls = Controls();
    for (QWidget* control : controls) {
        const QRect place = control->geometry().translated(scrolled_);
        extent.setHeight(std::max(extent.height(), place.bottom() + 1));
        if (qobject_cast<TLabel*>(control) == nullptr) {
            extent.setWidth(std::max(extent.width(), place.right() + 1));
        }
    }
    // A bar takes room from the other direction.
    const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool horizontal = false;
    bool vertical = false;
    for (int pass = 0; pass < 2; ++pass) {
        vertical = extent.height() > height() - (horizontal ? thickness : 0);
        horizontal = extent.width() > width() - (vertical ? thickness : 0);
    }
    const QSize visible(width() - (vertical ? thickness : 0),
                        height() - (horizontal ? thickness : 0));
    const QSignalBlocker quietHorizontal(horizontal_);
    const QSignalBlocker quietVertical(vertical_);
    horizontal_->setVisible(horizontal);
    horizontal_->setGeometry(0, visible.height(), visible.width(), thickness);
    horizontal_->setRange(0, std::max(0, extent.width() - visible.width()));
    horizontal_->setPageStep(visible.width());
    vertical_->setVisible(vertical);
    vertical_->setGeometry(visible.width(), 0, thickness, visible.height());
    vertical_->setRange(0, std::max(0, extent.height() - visible.height()));
    vertical_->setPageStep(visible.height());
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        bar->setSingleStep(std::max(1, font().pixelSize()));
        bar->raise();
    }
    for (QWidget* control : controls) {
        if (qobject_cast<TLabel*>(control) != nullptr) {
            const int room = visible.width() - (control->x() + scrolled_.x());
            control->resize(std::max(0, std::min(control->sizeHint().width(), room)),
                            control->height());
        }
    }
    // A larger visible area may leave nothing to scroll.
    ScrollTo({std::clamp(scrolled_.x(), 0, horizontal_->maximum()),
              std::clamp(scrolled_.y(), 0, vertical_->maximum())});
    fitting_ = false;
}

void TForm::ScrollTo(QPoint position) {
    const QPoint moved = scrolled_ - position;
    if (moved.isNull()) {
        return;
    }
    for (QWidget* control : Controls()) {
        control->move(control->pos() + moved);
    }
    scrolled_ = position;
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
    const QSize visible = VisibleSize();
    const QRect place = control->geometry();
    QPoint position = scrolled_;
    if (place.right() + 1 > visible.width()) {
        position.rx() += std::min(place.right() + 1 - visible.width(), place.left());
    } else if (place.left() < 0) {
        position.rx() += place.left();
    }
    if (place.bottom() + 1 > visible.height()) {
        position.ry() += std::min(place.bottom() + 1 - visible.height(), place.top());
    } else if (place.top() < 0) {
        position.ry() += place.top();
    }
    ScrollTo({std::max(position.x(), 0), std::max(position.y(), 0)});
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
