#pragma once

// What comparebench is asked to do, read from its command line.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sending/ClassSending.h"

struct Options {
    std::array<std::int32_t, 3> Terms{40, 40, 40};
    std::array<std::int32_t, 2> Sizes{450, 450};
    int Runs = 6;              // measured repetitions of each run, 1..100
    std::string TimelineFile;  // the SVG picture, when asked for
    std::string TraceFile;     // the Trace Event Format file, when asked for
    std::string JsonFile;      // every figure for scripts, when asked for
    std::string ScalingFile;   // the processor scan's SVG picture, when asked for
    std::string ReportFile;    // the page with every figure and picture, when asked for
    bool Open = false;         // the page opened in the desktop's browser once written
    // The user's guess of the speedup, given before measuring (--guess), 0 < X <= 1000;
    // with --ask-guess it is asked for on the console first (the menu entries' way).
    std::optional<double> Guess;
    bool AskGuess = false;
    // --compare: no runs; the saved JSON files of earlier runs side by side.
    bool Compare = false;
    std::vector<std::string> SavedFiles;
    // The processor counts the threaded run is measured on besides all (--processors),
    // ascending, each once; empty: no scan.
    std::vector<int> Processors;
    // --send, --name, --ask-class: the run sent to the class board; with --send and one
    // saved file (SavedFiles) instead of choices, that file sent again.
    SendingOptions Send;
};

// The command line's verdict: options to run with, or a text to print and the exit
// code to end with (--help and --version: 0 on standard output; anything not
// understood: one line on standard error and 2).
struct OptionsVerdict {
    std::optional<Options> Run;
    std::string Text;
    int ExitCode = 0;
    bool Refused = false;
};

// A guess as the user writes it ("5", "1.5", "1,5"), when it is one: 0 < X <= 1000.
std::optional<double> GuessFrom(std::string_view text);

// processorsAvailable: how many the process may use; --processors takes no more.
OptionsVerdict ReadOptions(int argc, const char* const* argv, int processorsAvailable = 1024);

// The help text, which names every option.
std::string ComparebenchHelp();
