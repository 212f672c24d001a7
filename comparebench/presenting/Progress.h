#pragma once

// While comparebench works, one line on a terminal's standard error that is rewritten
// in place: which run, which repetition, how long so far. Nothing when standard error
// is not a terminal.

#include "comparebench/measuring/Measurements.h"

class Progress {
  public:
    Progress(bool shown, char decimalSeparator);
    void Report(RunKind kind, int repetition, int runs);
    // Removes the line, so that what follows starts on a clean one.
    void Clear();

  private:
    bool shown_;
    char separator_;
    double started_;
};
