#pragma once

// What lockdemo's command line may ask: --stats, a timeline (--timeline FILE.svg) and a
// trace (--trace FILE.json) of what the locks did; or --experiment, the four ways of
// guarding the number, for --seconds S each (0 < S <= 60; 0.5 when not given), with
// --json FILE and --timeline FILE.svg; a page of either (--report FILE.html, --open);
// each option with a value as "--option value" or
// "--option=value"; --help and --version. Anything else is refused with exit code 2.

#include <optional>
#include <string>
#include <vector>

#include "commandline/CommandLine.h"
#include "sending/ClassSending.h"

inline constexpr double MostSecondsPerWay = 60;

struct LockdemoOptions {
    bool Stats = false;
    std::string TimelineFile;  // empty: none
    std::string TraceFile;
    bool Experiment = false;  // the four ways instead of the demonstration
    double SecondsPerWay = 0.5;
    std::string JsonFile;    // the experiment's figures
    std::string ReportFile;  // the page of the demonstration, or of the experiment
    bool Open = false;       // the page opened in the desktop's browser once written
    SendingOptions Send;     // the experiment sent to the class board (--send, --ask-class)
    bool Records() const {
        return !Experiment && (!TimelineFile.empty() || !TraceFile.empty() || !ReportFile.empty());
    }
    // The page shows the --stats table, so it counts as --stats does.
    bool Counts() const { return Stats || (!Experiment && !ReportFile.empty()); }
};

struct LockdemoVerdict {
    std::optional<LockdemoOptions> Run;  // set: run the demonstration
    std::string Text;                    // otherwise: what to say
    int ExitCode = 0;
    bool ToErrorOutput = false;
};

extern const ProgramDescription LockdemoProgram;

// The arguments after the program's name.
LockdemoVerdict ReadLockdemoOptions(const std::vector<std::string>& arguments);
