/*
 * Keeps one line on standard error up to date while runs are measured, with the time since
 * construction. Clear wipes it before other output.
 */
#include "comparebench/Progress.h"

#include <cstdio>
#include <string>

#include "comparebench/Report.h"
#include "core/Kernels.h"

Progress::Progress(bool shown, char decimalSeparator)
    : shown_(shown), separator_(decimalSeparator), started_(static_cast<double>(SecondsNow())) {}

void Progress::Report(RunKind kind, int repetition, int runs) {
    if (!shown_) {
        return;
    }
    const std::string which = kind == RunKind::Sequential ? "jeden wątek" : "pięć wątków";
    // Repetition 0 is the warm-up; counted ones start at 1.
    const std::string step =
        repetition == 0 ? "rozgrzewka" : std::to_string(repetition) + " z " + std::to_string(runs);
    const double elapsed = static_cast<double>(SecondsNow()) - started_;
    // The carriage return goes back over the old line, and the escape sequence erases what a
    // shorter text leaves.
    std::fprintf(stderr, "\r%s: %s, %s s\033[K", which.c_str(), step.c_str(),
                 Decimal(elapsed, 1, separator_).c_str());
    std::fflush(stderr);
}

void Progress::Clear() {
    if (shown_) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }
}
