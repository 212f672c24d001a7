#include "toolkit/qt/Controls.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFocusEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

class FixedHeightDelegate : public QStyledItemDelegate {
  public:
    FixedHeightDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height_);
        return size;
    }

  private:
    int height_;
};

}  // namespace

void TLabel::FillInCaption(const std::string& value) {
    setText(text().arg(QString::fromUtf8(value)));
}

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    // Enter presses the button while it has the focus; it is never the window's
    // default button, so Enter elsewhere does not press it.
    setAutoDefault(true);
}

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    auto* completer = new QCompleter(model(), this);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchStartsWith);
    setCompleter(completer);
    // Queued: the completion is made while the key is handled, and the list follows
    // once the edit field holds its final text.
    connect(lineEdit(), &QLineEdit::textChanged, this, &TComboBox::SelectItemOfText,
            Qt::QueuedConnection);
}

void TComboBox::SelectItemOfText() {
    const int index = ItemIndex();
    if (index < 0 || index == currentIndex()) {
        return;
    }
    // Selecting the item writes its text, the same text, again: keep what is marked,
    // so that the completed part is still replaced by the next key.
    QLineEdit* edit = lineEdit();
    const int selectionStart = edit->selectionStart();
    const int selectionLength = static_cast<int>(edit->selectedText().size());
    const int cursor = edit->cursorPosition();
    setCurrentIndex(index);
    if (selectionStart >= 0) {
        edit->setSelection(selectionStart, selectionLength);
    } else {
        edit->setCursorPosition(cursor);
    }
}

void TComboBox::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    if (event->reason() != Qt::PopupFocusReason) {
        lineEdit()->selectAll();
    }
}

int TComboBox::ItemIndex() const {
    return findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void TComboBox::SetItemHeight(int pixels) {
    view()->setItemDelegate(new FixedHeightDelegate(pixels, view()));
}
