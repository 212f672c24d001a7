#pragma once

// The window of multibench: five choices, and a run of the five tasks in five threads.

#include "benchmarks/Choices.h"
#include "benchmarks/ThreadedRun.h"
#include "toolkit/Form.h"
#include "ui_Unit1.h"

// The controls come from the stored layout Unit1.ui, which also connects Button1's
// click to Button1Click.
class TForm1 : public TForm, public Ui::TForm1, public ChoiceSource {
    Q_OBJECT
  public:
    explicit TForm1(TComponent* owner = nullptr, int screenPixelsPerInch = ScreenPixelsPerInch());

    // ItemIndex of ComboBox1..ComboBox5, for the run.
    int ComboBoxItemIndex(int comboBox) const override;

    // Observation points of the run; empty in the program, set by tests and measurements.
    ThreadedRunHooks RunHooks;

  public slots:
    // One run: reads the boxes, runs the five tasks and shows the elapsed time.
    void Button1Click();
};

// The one window of the program, set by the application object at start-up.
extern TForm1* Form1;
