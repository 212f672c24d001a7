#pragma once

// Why two saved runs differ: each task's median time in one file against the first
// file's, in both runs, split into the time on a processor, the time waiting for one
// and the time blocked (their sum is the wall time's difference), and the part whose
// differences, added up over the tasks without their signs, are the largest: the run's
// main cause.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "comparebench/measuring/Choices.h"
#include "comparebench/measuring/Measurements.h"
#include "comparebench/saved/SavedRun.h"

enum class Cause { Cpu, Ready, Blocked };

// "cpu", "ready", "blocked": the cause's name in the JSON file (which says "none" for a
// run without a difference).
std::string CauseName(Cause cause);

// A run whose parts' differences, each part's added up over the tasks without their
// signs, all stay below this has no difference to name a cause of.
inline constexpr double NoDifferenceSeconds = 0.5e-3;

struct TaskDifference {
    double WallSeconds = 0;
    double CpuSeconds = 0;
    double ReadySeconds = 0;
    double BlockedSeconds = 0;
};

struct RunDifference {
    RunKind Run = RunKind::Sequential;
    std::array<TaskDifference, 5> Tasks{};
    Cause MainCause = Cause::Cpu;
    double CauseSeconds = 0;          // the main cause's differences added up, with their signs
    double CauseAbsoluteSeconds = 0;  // and without them

    // The one rule for the sentence, the tables and the JSON file's "none": the main
    // cause's differences, the largest without their signs, below NoDifferenceSeconds.
    bool None() const { return CauseAbsoluteSeconds < NoDifferenceSeconds; }
};

struct FileDifference {
    // Both files split the waiting into ready and blocked; else the waiting is counted
    // as blocked in both, and the sentence says so.
    bool WaitingSplit = true;
    RunDifference Sequential;
    RunDifference Threaded;
};

// `to` against `from`; none when their choices differ (their tasks are not the same).
std::optional<FileDifference> DifferenceOf(const SavedRun& from, const SavedRun& to);

// "Na B.json pięć wątków czekało na procesor o 410 ms dłużej niż na A.json, a jeden wątek
// liczył na procesorze o 20,0 ms krócej (sumy po pięciu zadaniach)."
std::string DifferenceSentence(const std::string& from, const std::string& to,
                               const FileDifference& difference, char separator);

// A difference as a table shows it: "+210 ms", "−290 ms"; below a microsecond "0 ms".
std::string SignedDuration(double seconds, char separator);

// One file's differences from the first, task by task, on the console: for each run
// (five threads first, as the sentence), a row per task with its wall time's difference
// and the parts it is the sum of, the run's main cause marked with "*". The names are
// shown as they are: the caller makes them safe for a terminal.
std::string DifferenceTableText(const Choices& choices, const std::string& from,
                                const std::string& to, const FileDifference& difference,
                                char separator);

// The part a cause names, as a table names it: "na procesorze", "czeka na procesor",
// "zablokowane" ("czeka" where the waiting is not split).
std::string CausePart(Cause cause, bool waitingSplit);

// The parts a table of differences shows, in its order: on a processor, waiting for one
// (only where the waiting is split) and blocked.
std::vector<Cause> PartsShown(bool waitingSplit);

// A task's difference in one part.
double PartSeconds(const TaskDifference& task, Cause part);

// What a task's wall difference is the sum of, as a table's heading says it: "na
// procesorze + czeka na procesor + zablokowane".
std::string PartsSum(bool waitingSplit);

// A class: how many files differ from the first most in each part, in one sentence.
std::string CausesCounted(const std::string& from, int cpu, int ready, int blocked, int none,
                          int otherChoices);

// Why a file has no task differences: its choices are not the first file's.
std::string OtherChoicesSentence(const std::string& from, const std::string& to,
                                 const SavedRun& fromRun, const SavedRun& toRun);
