#pragma once

// What the board shows: before the reveal only how many machines have guessed and run;
// after it each machine's guess beside its speedup, the class's guesses and speedups as
// a distribution, the sentence on what most sets the machines apart, the class as
// comparebench --compare shows it, and each experiment's lost changes and rates.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "classboard/board/ExperimentRun.h"
#include "classboard/store/ClassStore.h"
#include "comparebench/SavedRun.h"

struct BoardRun {
    std::int64_t Id = 0;
    std::string Name;
    std::variant<SavedRun, ExperimentRun> Run;
};

// The stored runs read back (each passed its checks when it was taken).
std::vector<BoardRun> ReadBoardRuns(const std::vector<StoredRun>& stored);

struct BoardCounts {
    int Guessed = 0;  // machines whose run carries a guess
    int Ran = 0;      // machines with a run of either kind
};

BoardCounts CountsOf(const std::vector<BoardRun>& runs);

// The revealed part of the board, as HTML whose outside texts are all escaped.
std::string RevealedHtml(const std::vector<BoardRun>& runs, char separator);

// The sentence on the main difference between the machines; empty without a
// comparebench run.
std::string MainDifferenceSentence(const std::vector<BoardRun>& runs, char separator);
