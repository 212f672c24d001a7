#pragma once

// The user's guess beside the measurement: one sentence on the gap between what was
// guessed, what five threads gave and what the machine allows at most, and the question
// the menu entries ask before measuring.

#include <cstdio>
#include <optional>
#include <string>

#include "comparebench/figures/Figures.h"
#include "comparebench/measuring/Choices.h"

// "przypuszczenie 5×; pięć wątków dało 1,88× (mniej niż przypuszczenie), a więcej niż
// 2,00× ta maszyna dać nie może: ma do użytku 2 procesory"; above the bound, that five
// threads gave more than the computing alone allows, and that the warning says why; empty
// without a guess. Said to no one in particular: every student reads it as theirs.
std::string GuessSentence(const Choices& choices, const Figures& figures, char separator);

// The sentence's opening: "przypuszczenie 5×".
std::string GuessOpening(double guess, char separator);

// A guess with the significant digits it has (up to six), no trailing zeros, and "×":
// "5×", "1,5×", "0,001×".
std::string Times(double value, char separator);

// Asks on `output` for a guess and reads one line of `input`: Enter (or the input's end)
// skips; an answer that is not a guess is said so and asked again.
std::optional<double> AskForGuess(std::FILE* input, std::FILE* output);
