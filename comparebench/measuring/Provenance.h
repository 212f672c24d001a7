#pragma once

// Where and how a comparison was made: the machine, the program's version, the date and
// the command, which a saved file carries so that runs from several machines can be put
// side by side and repeated.

#include <cstdint>
#include <string>
#include <vector>

struct Machine {
    std::string ProcessorName;
    int Processors = 1;  // those the process could use
    int LogicalProcessors = 1;
    std::string System;
    std::uint64_t MemoryBytes = 0;
};

struct Provenance {
    Machine Where;
    std::string Program;               // the version
    std::string Date;                  // UTC, ISO 8601
    std::vector<std::string> Command;  // the arguments, the program's name first
};

// This run's, from the system and the arguments given.
Provenance ThisRun(const std::vector<std::string>& arguments, int processors,
                   int logicalProcessors);

// The command as one line a user pastes into this system's shell to repeat it.
std::string CommandLineText(const std::vector<std::string>& command);
