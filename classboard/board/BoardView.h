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
#include "comparebench/compare/ClassOrder.h"
#include "comparebench/saved/SavedRun.h"
#include "reporting/Html.h"

struct BoardRun {
    std::int64_t Id = 0;
    std::string Name;
    std::variant<SavedRun, ExperimentRun> Run;
};

// The stored runs read back (each passed its checks when it was taken); one that no
// longer reads (a store changed by hand) is set aside in `unreadable`, with its reason.
std::vector<BoardRun> ReadBoardRuns(const std::vector<StoredRun>& stored,
                                    std::vector<RefusedFile>* unreadable = nullptr);

struct BoardCounts {
    int Guessed = 0;  // machines whose run carries a guess
    int Ran = 0;      // machines with a run of either kind
};

BoardCounts CountsOf(const std::vector<BoardRun>& runs);

// The revealed part of the board: the main difference and the class's medians, the
// guesses against the measurements, the class as comparebench --compare shows one (its
// ClassSection, the machine first in natural order of names the reference, the runs
// that no longer read listed as refused), and the experiments. Built through
// reporting/Html.h, so every outside text is escaped.
Html RevealedHtml(const std::vector<BoardRun>& runs, char separator,
                  const std::vector<RefusedFile>& unreadable = {});

// The sentence on the main difference between the machines, from the runs that are not
// too short to mean anything; empty without a comparebench run.
std::string MainDifferenceSentence(const std::vector<BoardRun>& runs, char separator);
