#pragma once

// lockdemo --experiment: the six writers' pass (the seeding, the draws, the change) run
// for the same time under each of four ways of guarding the shared number, one after
// another, with what each way costs and loses.
// - TryEnter: the demonstration's way: try the lock, draw A again on a refusal.
// - Enter: wait for the lock (EnterCriticalSection; a mutex's lock on Linux).
// - None: no lock: the read, the change and the store as separate steps, each a relaxed
//   atomic access, so that changes are lost as they would be without a lock, while the
//   program stays free of data races in C++'s terms.
// - Atomic: no lock: one compare-and-swap loop on the number; each failed exchange
//   counts as a failed attempt and draws A again, as a refused try does.
// Every way reads the performance counter twice a pass (before the read, after the
// store) and records the pass for the lineage of the changes, so that the measuring
// costs them all alike. Without a lock the store is an exchange and the number carries
// who stored it (NumberTag): that is how the lineage knows each read's store.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "lockdemo/WriterCount.h"
#include "lockdemo/experiment/lineage/Lineage.h"

enum class Guard { TryEnter, Enter, None, Atomic };
inline constexpr std::array<Guard, 4> Guards{Guard::TryEnter, Guard::Enter, Guard::None,
                                             Guard::Atomic};

// "tryEnter", "enter", "none", "atomic": the names the JSON file and the tables use.
const char* GuardName(Guard way);

// The slices of a way's time its writers' changes are counted in, for the picture: 200
// over the time the way was given, and room for a way that ran on past it (a pass under
// way at the stop, a writer that had no processor then) up to four times as long.
inline constexpr std::size_t ExperimentColumns = 200;
inline constexpr std::size_t ExperimentSlices = 4 * ExperimentColumns;
// Below this the clocks and the picture's slices cannot show a way.
inline constexpr double ShortestExperimentSeconds = 0.01;

struct WriterOutcome {
    std::uint64_t Changes = 0;  // passes made: each changed the number once
    std::uint64_t FailedAttempts = 0;
    std::int64_t SumOfChanges = 0;  // the whole numbers it added, exactly
    // The longest time it went without a change, and where that began, in seconds from
    // the way's start; the time before its first change and after its last count.
    double LongestGapSeconds = 0;
    double LongestGapStart = 0;
    std::array<std::uint32_t, ExperimentSlices> Columns{};      // changes per slice
    std::array<std::uint32_t, ExperimentSlices> LostColumns{};  // its lost changes per slice
};

// Who held the lock, for the ways that take it: each taking after the first went to
// another writer (a handoff) or to the same again; each failed try met a holder, the
// writer that took the lock last, or one not known when the lock changed hands around
// the try.
struct Holding {
    std::uint64_t Handoffs = 0;
    std::uint64_t Reacquired = 0;
    WriterMatrix FailedWhileHeldBy{};  // [writer whose try failed][holder]
    std::uint64_t FailedHolderUnknown = 0;
};

struct WayOutcome {
    Guard Way = Guard::TryEnter;
    double NominalSeconds = 0;  // what the way was given
    double Seconds = 0;         // from the release to the last change
    double SecondsPerSlice = 0;
    std::array<WriterOutcome, WriterCount> Writers{};
    double FinalValue = 0;  // the number at the end; it started at 0
    double CpuSeconds = 0;  // the processor time the process used meanwhile
    Lineage Changes;        // each store's source, and the lost changes
    Holding Lock;           // for tryEnter and enter

    bool TakesLock() const { return Way == Guard::TryEnter || Way == Guard::Enter; }
    std::uint64_t Passes() const;
    // The changes missing from the final value's ancestry.
    std::uint64_t LostChanges() const { return Changes.Lost; }
    double SumOfChanges() const;  // exact while below 2^53
    double Fairness() const;      // Jain's index of the changes per writer
    double ChangesPerMillisecond() const;
};

struct ExperimentOutcome {
    double SecondsPerWay = 0;
    std::array<WayOutcome, 4> Ways{};
};

// (Σx)² / (n·Σx²): 1 when all are equal, 1/n when one has everything; 1 for none.
double JainIndex(std::span<const double> values);

// What the writers record besides their counts: the lineage of every change (the
// counter read before the read, the record, and without a lock the exchange and the
// tag) and the taker's name for whose holding a failed try met. Both cost time in each
// pass; without them the ways run as they would unobserved, for measuring that cost.
struct ExperimentInstruments {
    bool Lineage = true;
    bool Signing = true;
};

// The six writers under one way for the given seconds, released together.
WayOutcome RunWay(Guard way, double seconds, ExperimentInstruments instruments = {});

// The four ways one after another.
ExperimentOutcome RunExperiment(double secondsPerWay);
