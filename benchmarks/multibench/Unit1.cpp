/*
 * Builds the window from its stored layout and turns a press of the button into one threaded run,
 * whose message it then shows.
 */
#include "Unit1.h"

#include "Application.h"
#include "ResultFiles.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent, int screenPixelsPerInch) : TForm(parent) {
    setupUi(this);
    Label6->setText(Label6->text().arg(QString::fromLocal8Bit(ResultFolder())));
    ApplyStoredLayout(screenPixelsPerInch);
}

int TForm1::ComboBoxItemIndex(int comboBox) const {
    const TComboBox* const boxes[] = {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5};
    // Boxes are numbered from 1: 1 gives boxes[0], 5 gives boxes[4].
    return boxes[comboBox - 1]->ItemIndex();
}

void TForm1::Button1Click() {
    Application->Guard([this] {
        const RunSettings settings{ResultFolder(), Application->DecimalSeparator()};
        const std::string message = ThreadedRun(*this, settings, RunHooks);
        Application->ShowMessage(FromText(message));
    });
}
