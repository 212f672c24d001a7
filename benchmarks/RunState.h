#pragma once

// The state of one benchmark run, shared by the threaded and the sequential run.

#include <array>
#include <cstdint>
#include <memory>

#include "benchmarks/Choices.h"
#include "core/ResultFiles.h"

struct RunState {
    std::array<std::int32_t, 3> Terms{};    // a TermChoices value, or 0
    std::array<std::int32_t, 3> Results{};  // Fibonacci of the term of the same index
    std::array<std::int32_t, 2> Sizes{};    // a SizeChoices value, or 0
    std::array<std::unique_ptr<std::int32_t[]>, 2> Arrays;  // Sizes[j] elements each
    ResultFileNames Files;                                  // where this program's tasks write
    // Whether task 1..5 wrote its result file; each task sets only its own entry.
    std::array<bool, 5> Written{};
};

// What one run measured, for the window (or any other caller) to show.
struct RunResult {
    double Seconds = 0;       // the measured interval
    int FilesNotWritten = 0;  // result files of the run that could not be written
};

// Steps that open every run: the three terms and two sizes from the boxes, in box order.
void ReadChoices(RunState& state, const ChoiceSource& form);
// The run's result files go to the folder given, which is made when it is missing
// where the system lets the programs make it.
void PrepareResultFiles(RunState& state, const std::string& folder, const char* prefix);
// The result once every task has ended.
RunResult ResultOf(const RunState& state, double seconds);
// Two new arrays, elements left for the sort tasks to fill; the previous run's go.
void AllocateArrays(RunState& state);

// What a run needs from its surroundings besides the boxes.
struct RunSettings {
    std::string ResultFolder;     // with its closing separator
    char DecimalSeparator = '.';  // of the message's number
};

// "<opening><elapsed seconds> sekund", the number written by FloatToText; when result
// files were not written, a second line says how many and in which folder.
std::string ElapsedMessage(const char* opening, const RunResult& result,
                           const RunSettings& settings);
