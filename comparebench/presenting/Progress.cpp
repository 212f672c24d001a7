/*
 * Keeps one status line on standard error up to date while measuring goes on. The constructor
 * notes the start time, and a report overwrites the line before it until the line is cleared.
 */
#include "comparebench/presenting/Progress.h"

#include <cstdio>
#include <string>

#include "core/Kernels.h"
#include "platform/Console.h"
#include "reporting/NumberText.h"

Progress::Progress(bool shown, char decimalSeparator)
    : shown_(shown), separator_(decimalSeparator), started_(static_cast<double>(SecondsNow())) {}

void Progress::Report(RunKind kind, int repetition, int runs) {
    if (!shown_) {
        return;
    }
    const std::string which = kind == RunKind::Sequential ? "jeden wątek" : "pięć wątków";
    const std::string step =
        repetition == 0 ? "rozgrzewka" : std::to_string(repetition) + " z " + std::to_string(runs);
    const double elapsed = static_cast<double>(SecondsNow()) - started_;
    // The return moves to the first column and the closing escape wipes what a longer line left
    // behind.
    WriteText(stderr,
              "\r" + which + ": " + step + ", " + Decimal(elapsed, 1, separator_) + " s\033[K");
    std::fflush(stderr);
}

void Progress::Clear() {
    if (shown_) {
        WriteText(stderr, "\r\033[K");
        std::fflush(stderr);
    }
}
