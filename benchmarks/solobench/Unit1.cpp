/*
 * Builds the window and, on a press, runs the tasks through SequentialRun inside the click
 * handler, then shows the message about the result.
 */
#include "Unit1.h"

#include "core/ResultFiles.h"
#include "toolkit/Application.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* owner, int screenPixelsPerInch) : TForm(owner) {
    setupUi(this);
    Label8->FillInCaption(ResultFolder());
    ApplyStoredLayout(screenPixelsPerInch);
}

int TForm1::ComboBoxItemIndex(int comboBox) const {
    const TComboBox* const boxes[] = {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5};
    return boxes[comboBox - 1]->ItemIndex();
}

void TForm1::Button1Click() {
    Application->Guard([this] {
        const RunSettings settings{ResultFolder(), Application->DecimalSeparator()};
        // The wait cursor shows from the press until the message box appears.
        const RunResult result = [&] {
            // Destroyed when the lambda ends, also by an exception, so the cursor is gone before
            // ShowMessage opens its box.
            const TWaitCursor waiting;
            return SequentialRun(*this, settings, RunHooks);
        }();
        Application->ShowMessage(FromText(SequentialRunMessage(result, settings)));
    });
}
