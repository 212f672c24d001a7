#include "toolkit/qt/Form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVariant>

#include <cmath>

#include "toolkit/StoredScaling.h"
#include "toolkit/qt/Controls.h"

namespace {

// Qt's pixel size measures the character height without internal leading, as the
// stored heights do.
QFont StoredFont(const QFont& base, int fontHeight, double factor) {
    QFont font = base;
    font.setFamilies({QString::fromUtf8(StoredFontFamily)});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(StoredFontPixels(fontHeight, factor));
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

void TForm::ApplyStoredLayout(int screenPixelsPerInch) {
    pixelsPerInch_ = screenPixelsPerInch;
    const double factor = ScaleFactor(screenPixelsPerInch, property("PixelsPerInch").toInt());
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
        // A label is as wide as its whole text in the font it now has, and names the
        // box it stands for to screen readers.
        if (auto* label = qobject_cast<TLabel*>(control)) {
            label->resize(label->sizeHint().width(), label->height());
            if (label->buddy() != nullptr) {
                label->buddy()->setAccessibleName(label->text());
            }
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
