/*
 * Sets up a push button and an editable combo box that completes typed text from its own items; a
 * delegate on the drop-down list can fix the height of its rows.
 */
#include "Controls.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QStyledItemDelegate>

namespace {

class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height_);
        return size;
    }

private:
    int height_;
};

}  // namespace

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    // Enter presses the button while it has the focus; it is never the window's
    // default button, so Enter elsewhere does not press it.
    setAutoDefault(true);
}

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
    // Must come before setCompleter, which does nothing while there is no line edit.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    auto* completer = new QCompleter(model(), this);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchStartsWith);
    setCompleter(completer);
}

// Completion ignores case but this does not: the text must equal an item exactly, otherwise the
// result is -1.
int TComboBox::ItemIndex() const {
    return findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void TComboBox::SetItemHeight(int pixels) {
    // The view does not own its delegate, so it is also made the parent.
    view()->setItemDelegate(new FixedHeightDelegate(pixels, view()));
}
