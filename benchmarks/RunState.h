#pragma once

// The state of one benchmark run, shared by the threaded and the sequential run.

#include <array>
#include <cstdint>
#include <memory>

#include "Choices.h"
#include "ResultFiles.h"

struct RunState {
    std::array<std::int32_t, 3> Terms{};    // a TermChoices value, or 0
    std::array<std::int32_t, 3> Results{};  // Fibonacci of the term of the same index
    std::array<std::int32_t, 2> Sizes{};    // a SizeChoices value, or 0
    std::array<std::unique_ptr<std::int32_t[]>, 2> Arrays;  // Sizes[j] elements each
    ResultFileNames Files;                                  // where this program's tasks write
};

// Steps that open every run: the three terms and two sizes from the boxes, in box order.
void ReadChoices(RunState& state, const ChoiceSource& form);
// Two new arrays, elements left for the sort tasks to fill; the previous run's go.
void AllocateArrays(RunState& state);

// What a run needs from its surroundings besides the boxes.
struct RunSettings {
    std::string ResultFolder;     // with its closing separator
    char DecimalSeparator = '.';  // of the message's number
};

// "<opening><elapsed seconds> sekund", the number written by FloatToText.
std::string ElapsedMessage(const char* opening, double elapsed, char decimalSeparator);
