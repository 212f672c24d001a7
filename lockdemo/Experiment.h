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
// Every way reads the performance counter once a pass, for the gaps between a writer's
// changes, so that the measuring costs them all alike.

#include <array>
#include <cstdint>
#include <span>
#include <string>

enum class Guard { TryEnter, Enter, None, Atomic };
inline constexpr std::array<Guard, 4> Guards{Guard::TryEnter, Guard::Enter, Guard::None,
                                             Guard::Atomic};

// "tryEnter", "enter", "none", "atomic": the names the JSON file and the tables use.
const char* GuardName(Guard way);

inline constexpr std::size_t ExperimentWriters = 6;
// The slices of a way's time its writers' changes are counted in, for the picture.
inline constexpr std::size_t ExperimentColumns = 200;

struct WriterOutcome {
    std::uint64_t Changes = 0;  // passes made: each changed the number once
    std::uint64_t FailedAttempts = 0;
    std::int64_t SumOfChanges = 0;  // the whole numbers it added, exactly
    // The longest time it went without a change, and where that began, in seconds from
    // the way's start; the time before its first change and after its last count.
    double LongestGapSeconds = 0;
    double LongestGapStart = 0;
    std::array<std::uint32_t, ExperimentColumns> Columns{};  // changes per slice
};

struct WayOutcome {
    Guard Way = Guard::TryEnter;
    double NominalSeconds = 0;  // what the way was given
    double Seconds = 0;         // from the release to the last change
    std::array<WriterOutcome, ExperimentWriters> Writers{};
    // A pass counter shared by the writers, updated in each pass the same way as the
    // number: what it misses of the writers' own counts was lost.
    std::uint64_t SharedPasses = 0;
    double FinalValue = 0;  // the number at the end; it started at 0
    double CpuSeconds = 0;  // the processor time the process used meanwhile

    std::uint64_t Passes() const;
    std::int64_t LostChanges() const;  // the writers' passes less the shared counter
    double SumOfChanges() const;       // exact while below 2^53
    double Fairness() const;           // Jain's index of the changes per writer
    double ChangesPerMillisecond() const;
};

struct ExperimentOutcome {
    double SecondsPerWay = 0;
    std::array<WayOutcome, 4> Ways{};
};

// (Σx)² / (n·Σx²): 1 when all are equal, 1/n when one has everything; 1 for none.
double JainIndex(std::span<const double> values);

// The six writers under one way for the given seconds, released together.
WayOutcome RunWay(Guard way, double seconds);

// The four ways one after another.
ExperimentOutcome RunExperiment(double secondsPerWay);
