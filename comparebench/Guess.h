#pragma once

// The user's guess beside the measurement: one sentence on the gap between what was
// guessed, what five threads gave and what the machine allows at most, and the question
// the menu entries ask before measuring.

#include <cstdio>
#include <optional>
#include <string>

#include "comparebench/Options.h"
#include "comparebench/Statistics.h"

// "zgadywałeś 5×; pięć wątków dało 1,88×, a więcej niż 2,00× ta maszyna dać nie może: ma
// 2 procesory"; empty without a guess.
std::string GuessSentence(const Options& options, const Figures& figures, char separator);

// A guess as the user wrote it: at most two decimals, no trailing zeros, and "×".
std::string Times(double value, char separator);

// Asks on `output` for a guess and reads one line of `input`: Enter (or the input's end)
// skips; an answer that is not a guess is said so and asked again.
std::optional<double> AskForGuess(std::FILE* input, std::FILE* output);
