#pragma once

// comparebench --compare on the console, and the words the console and the page both
// say of the saved runs side by side.

#include <cstddef>
#include <string>
#include <vector>

#include "comparebench/compare/ComparedRuns.h"
#include "comparebench/figures/Figures.h"
#include "comparebench/measuring/Provenance.h"

// Each file's difference from the first is told first, one sentence a file; then each
// file's figures (or, for a class, one line a file). Every text from a file or its name
// shown safe for a terminal, and after a label of the program's own: no field starts a
// line, so none can pass for an entry of its own. A class says first which runs are too
// short to mean anything and which is the reference, then its causes and each count of
// processors' speedups; the files refused are listed last, each with its reason.
std::string ComparedRunsText(const std::vector<NamedRun>& runs, char separator,
                             const ComparisonNotes& notes = {});

// "pary: 0,98 … 1,61; szybsze w 2 z 3 par"; empty without pairs.
std::string PairRange(const Figures& figures, char separator);

// "procesor, 2 z 2 procesorów, system": the machine in one line.
std::string MachineLine(const Machine& machine);

// The sentence on why file `i` differs from the first, or why it is not compared task
// by task.
std::string DifferenceSentenceOf(const std::vector<NamedRun>& runs, const ComparedRuns& compared,
                                 std::size_t i, char separator);

// A class: how many files differ from the first most in each part, in one sentence.
std::string ClassCausesSentence(const std::vector<NamedRun>& runs, const ComparedRuns& compared);

// File `i`'s main cause in five threads against the first file, as a table's cell says
// it: "czeka na procesor +414 ms", the figure kept whole on its line.
std::string MainCauseShort(const ComparedRuns& compared, std::size_t i, char separator);

// A class's runs too short to mean anything, named, and what that means for its table,
// chart and medians; empty when there are none.
std::string ShortRunsSentence(const std::vector<NamedRun>& runs, const ComparedRuns& compared,
                              char separator);

// "Odniesienie: k01.json, pierwszy podany plik…": the reference and why it is the one;
// empty without a reason.
std::string ReferenceSentence(const std::vector<NamedRun>& runs, const ComparisonNotes& notes);

// "Odrzucono 2 z 32 plików; pozostałe porównano."; empty when none was.
std::string RefusedSentence(const std::vector<NamedRun>& runs, const ComparisonNotes& notes);

// A verdict as a class's table and line give it: the word, or "za krótki" for a run too
// short to mean anything.
std::string ClassVerdictWord(const Figures& figures, bool tooShort);

// How many files a count of processors has: "15", or "12 (i 3 za krótkie)".
std::string FilesAtCount(const ProcessorCountSpeedups& count);
