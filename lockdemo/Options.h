#pragma once

// What lockdemo's command line may ask: --stats, a timeline (--timeline FILE.svg) and a
// trace (--trace FILE.json) of what the locks did, each as "--option value" or
// "--option=value"; --help and --version. Anything else is refused with exit code 2.

#include <optional>
#include <string>
#include <vector>

#include "commandline/CommandLine.h"

struct LockdemoOptions {
    bool Stats = false;
    std::string TimelineFile;  // empty: none
    std::string TraceFile;
    bool Records() const { return !TimelineFile.empty() || !TraceFile.empty(); }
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
