#include "Form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVariant>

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

TForm::TForm(QWidget* parent) : QWidget(parent) {}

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
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect stored = control->geometry();
        control->setGeometry(Scaled(stored.x(), factor), Scaled(stored.y(), factor),
                             Scaled(stored.width(), factor), Scaled(stored.height(), factor));
        if (const QVariant height = control->property("FontHeight"); height.isValid()) {
            control->setFont(StoredFont(font(), height.toInt(), factor));
        }
        if (qobject_cast<TLabel*>(control) != nullptr) {
            const int room = width() - control->x();
            control->resize(std::min(control->sizeHint().width(), room), control->height());
        }
        if (auto* box = qobject_cast<TComboBox*>(control)) {
            box->SetItemHeight(Scaled(box->property("ItemHeight").toInt(), factor));
        }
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
