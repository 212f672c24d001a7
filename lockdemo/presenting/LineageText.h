#pragma once

// The lineage in words: a lost change told step by step, and the tables of who lost
// changes to whom and who held the lock, for the console and the report page alike.

#include <string>
#include <vector>

#include "lockdemo/experiment/Experiment.h"

// "pisarz 3 odczytał -4521 (zapis pisarza 1)", "pisarz 5 zapisał -4600 (-79)", the
// overwriting store with ": zmiana pisarza 3 (+2) przepadła".
std::vector<std::string> ExampleSteps(const LineageExample& example);
// When a step happened, from the way's start: "7,489 ms".
std::string StepTime(const LineageStep& step, char separator);
// The signed change: "+107", "-79", "0".
std::string SignedChange(std::int64_t change);

// The lines of a 6×6 table with the writers' numbers along both sides.
std::vector<std::string> MatrixLines(const WriterMatrix& matrix, const std::string& indent);
