#include "Form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVariant>
#include <QWheelEvent>

#include <cmath>

#include "Controls.h"

namespace {

const QString StoredFontFamily = QStringLiteral("MS Sans Serif");

int Scaled(int pixels, double factor) {
    return static_cast<int>(std::lround(pixels * factor));
}

// The stored font heights are negative: character height in pixels without internal
// leading, which is what Qt's pixel size measures.
QFont StoredFont(const QFont& base, int fontHeight, double factor) {
    QFont font = base;
    font.setFamilies({StoredFontFamily});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, Scaled(std::abs(fontHeight), factor)));
    return font;
}

}  // namespace

TForm::TForm(QWidget* parent) : QWidget(parent) {
    // A control that receives the focus comes into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && isAncestorOf(now)) {
            ScrollIntoView(now);
        }
    });
}

QList<QWidget*> TForm::Controls() const {
    QList<QWidget*> controls;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != horizontal_ && child != vertical_) {
            controls << child;
        }
    }
    return controls;
}

QSize TForm::VisibleSize() const {
    QSize visible = size();
    if (vertical_ != nullptr && vertical_->isVisibleTo(this)) {
        visible.rwidth() -= vertical_->width();
    }
    if (horizontal_ != nullptr && horizontal_->isVisibleTo(this)) {
        visible.rheight() -= horizontal_->height();
    }
    return visible;
}

void TForm::ApplyStoredLayout(int screenPixelsPerInch) {
    const int storedPixelsPerInch = property("PixelsPerInch").toInt();
    const double factor = storedPixelsPerInch > 0
                              ? static_cast<double>(screenPixelsPerInch) / storedPixelsPerInch
                              : 1.0;
    outerSize_ = size();
    move(property("Left").toInt(), property("Top").toInt());

    if (const QVariant height = property("FontHeight"); height.isValid()) {
        setFont(StoredFont(font(), height.toInt(), factor));
    }
    for (QWidget* control : Controls()) {
        const QRect stored = control->geometry();
        control->setGeometry(Scaled(stored.x(), factor), Scaled(stored.y(), factor),
                             Scaled(stored.width(), factor), Scaled(stored.height(), factor));
        if (const QVariant height = control->property("FontHeight"); height.isValid()) {
            control->setFont(StoredFont(font(), height.toInt(), factor));
        }
        if (auto* box = qobject_cast<TComboBox*>(control)) {
            box->SetItemHeight(Scaled(box->property("ItemHeight").toInt(), factor));
        }
    }
    horizontal_ = new QScrollBar(Qt::Horizontal, this);
    vertical_ = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            ScrollTo({horizontal_->value(), vertical_->value()});
        });
    }
    FitToVisibleArea();
}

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

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!outerSizeKept_) {
        outerSizeKept_ = true;
        KeepOuterSize(FrameChecks);
    }
}

void TForm::KeepOuterSize(int checksLeft) {
    // The window manager puts its frame around the window some time after the first
    // show and then reports how wide it is; the client area gives way to it, so that
    // the whole window keeps its stored size.
    const QSize frame = frameGeometry().size() - size();
    resize(outerSize_ - frame);
    if (frame.isEmpty() && checksLeft > 0) {
        QTimer::singleShot(FrameCheckInterval, this,
                           [this, checksLeft] { KeepOuterSize(checksLeft - 1); });
    }
}

int ScreenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
}
