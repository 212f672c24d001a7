#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <functional>

// Waits, from inside the event loop a modal box runs, for a message box to appear and
// hands it to the test, which reads it and closes it. Without this, a modal box would
// block the test forever.
class ModalWatcher {
  public:
    explicit ModalWatcher(std::function<void(QMessageBox*)> onBox) : onBox_(std::move(onBox)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && box->isVisible()) {
                timer_.stop();
                ++seen_;
                onBox_(box);
            }
        });
        timer_.start();
    }

    int Seen() const { return seen_; }

  private:
    std::function<void(QMessageBox*)> onBox_;
    QTimer timer_;
    int seen_ = 0;
};

// What a message box showed.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*> buttons;
    bool okIsDefault = false;
    bool okIsEscape = false;
    bool okHasIcon = true;
    int okOffCentre = -1;  // pixels between the centres of the button and of the box
};

inline SeenBox Read(QMessageBox* box) {
    SeenBox seen{box->windowTitle(), box->text(), box->icon(), box->buttons(), false, false};
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    seen.okIsDefault = ok != nullptr && box->defaultButton() == ok;
    seen.okIsEscape = ok != nullptr && box->escapeButton() == ok;
    if (ok != nullptr) {
        seen.okHasIcon = !ok->icon().isNull();
        const int centre = ok->mapTo(box, ok->rect().center()).x();
        seen.okOffCentre = std::abs(centre - box->rect().center().x());
    }
    return seen;
}
