#pragma once

// The window controls the benchmark forms are made of. Each keeps the values its
// stored layout gives at 120 pixels per inch; TForm scales them to the screen.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <string>

class TLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TLabel(QWidget* parent = nullptr) : QLabel(parent) {}

    // Puts a text of the program's own (UTF-8) in the caption's place holder, %1.
    void FillInCaption(const std::string& value);
};

class TButton : public QPushButton {
    Q_OBJECT
  public:
    explicit TButton(QWidget* parent = nullptr);
};

// An edit field with a drop-down list: the text completes inline to the first item
// that begins with what was typed, and that item becomes the one selected in the list;
// typed text never becomes an item; eight items show at a time. Receiving the focus
// selects the whole text, so typing replaces it.
class TComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit TComboBox(QWidget* parent = nullptr);

    // The index of the item the current text selects, -1 when it selects none. Qt's
    // own currentIndex keeps the last selected item when the typed text matches no
    // item, so it is not used here.
    int ItemIndex() const;

    // Height of one row of the list, in screen pixels.
    void SetItemHeight(int pixels);

  protected:
    void focusInEvent(QFocusEvent* event) override;

  private:
    void SelectItemOfText();
};
