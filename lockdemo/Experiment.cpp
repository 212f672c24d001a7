/*
 * Times six threads changing one shared number under a chosen guard and works out what that guard
 * cost and lost. RunExperiment calls RunWay once for each guard; RunWay starts the threads,
 * releases them together through Go, ends them through Stop, and joins them before it reads what
 * they counted. Each writer keeps its own counts in its Writer and meets the others only through
 * Shared, so the bookkeeping needs no lock. The WayOutcome methods then set the writers' own
 * counts against the shared ones.
 */
#include "lockdemo/Experiment.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <numeric>
#include <optional>
#include <thread>
#include <vector>

#include "core/RandomSource.h"
#include "lockdemo/Writers.h"
#include "platform/CalendarClock.h"
#include "platform/CriticalSection.h"
#include "platform/PerformanceCounter.h"
#include "platform/ProcessorTimes.h"
#include "platform/RunningThread.h"

const char* GuardName(Guard way) {
    switch (way) {
        case Guard::TryEnter:
            return "tryEnter";
        case Guard::Enter:
            return "enter";
        case Guard::None:
            return "none";
        default:
            return "atomic";
    }
}

// With the values 3 and 1 the sum is 4 and the squares make 10, so the index is 16 / (2 * 10) =
// 0.8. An empty span or all zeros leaves squares at 0, and the test gives 1 instead of dividing by
// 0.
double JainIndex(std::span<const double> values) {
    double sum = 0;
    double squares = 0;
    for (const double x : values) {
        sum += x;
        squares += x * x;
    }
    return squares > 0 ? sum * sum / (static_cast<double>(values.size()) * squares) : 1;
}

std::uint64_t WayOutcome::Passes() const {
    std::uint64_t passes = 0;
    for (const WriterOutcome& writer : Writers) {
        passes += writer.Changes;
    }
    return passes;
}

// Both counts are made signed before the subtraction, so the difference cannot wrap round. With
// 1000 passes in the writers' own counts and 940 in the shared counter, 60 were lost.
std::int64_t WayOutcome::LostChanges() const {
    return static_cast<std::int64_t>(Passes()) - static_cast<std::int64_t>(SharedPasses);
}

double WayOutcome::SumOfChanges() const {
    std::int64_t sum = 0;
    for (const WriterOutcome& writer : Writers) {
        sum += writer.SumOfChanges;
    }
    return static_cast<double>(sum);
}

double WayOutcome::Fairness() const {
    std::array<double, ExperimentWriters> changes{};
    for (std::size_t w = 0; w < ExperimentWriters; ++w) {
        changes[w] = static_cast<double>(Writers[w].Changes);
    }
    return JainIndex(changes);
}

double WayOutcome::ChangesPerMillisecond() const {
    return Seconds > 0 ? static_cast<double>(Passes()) / (Seconds * 1000) : 0;
}

namespace {

// What the six writers of one way share.
struct Shared {
    Guard Way = Guard::TryEnter;
    std::atomic<double> Value{0.0};
    std::atomic<std::uint64_t> Passes{0};
    CriticalSection Lock;
    std::atomic<bool> Go{false};
    std::atomic<bool> Stop{false};
    std::int64_t Start = 0;  // the counter at the release
    std::int64_t TicksPerColumn = 1;
};

// One writer of one way: what it keeps to itself until it has ended.
struct Writer {
    Shared* Common = nullptr;
    WriterOutcome Outcome;
    std::int64_t LastChange = 0;  // the counter at its last change (the start before one)
    std::int64_t LongestGap = 0;
    std::int64_t LongestGapFrom = 0;
};

// The read, the change and the store of the number and of the pass counter, as separate
// steps: exclusive under a lock, overwritten by another writer without one.
void ReadChangeStore(Shared& shared, std::int64_t change) {
    // The number and the counter are two separate read-and-store pairs, so without a lock a pass
    // can lose its part in one and keep its part in the other.
    shared.Value.store(shared.Value.load(std::memory_order_relaxed) + static_cast<double>(change),
                       std::memory_order_relaxed);
    shared.Passes.store(shared.Passes.load(std::memory_order_relaxed) + 1,
                        std::memory_order_relaxed);
}

// The change under the way's guard; returns the failed attempts. Each refusal (a try
// that failed, an exchange that found another value) draws A again, as the writers'
// pass does, and the change is worked out anew with it.
std::uint32_t GuardedChange(Shared& shared, WriterState& state, std::int32_t B, std::int32_t S,
                            std::int64_t& change) {
    std::uint32_t failed = 0;
    switch (shared.Way) {
        case Guard::TryEnter:
        case Guard::Enter:
            if (shared.Way == Guard::Enter) {
                shared.Lock.Enter();
            } else {
                while (!shared.Lock.TryEnter()) {
                    state.A = RandomSource::Draw() % 100;
                    ++failed;
                }
            }
            // Worked out inside the lock, with the A that the last refused try left in state.
            change = ChangeOf(S, B, state.A);
            ReadChangeStore(shared, change);
            shared.Lock.Leave();
            break;
        case Guard::None:
            // Another writer's store between this load and this store is lost.
            change = ChangeOf(S, B, state.A);
            ReadChangeStore(shared, change);
            break;
        case Guard::Atomic: {
            change = ChangeOf(S, B, state.A);
            double seen = shared.Value.load(std::memory_order_relaxed);
            // A failed exchange puts the value it found into seen, so the next try adds the new
            // change to the current number. The strong form does not fail spuriously, which keeps
            // failed a count of real refusals.
            while (!shared.Value.compare_exchange_strong(seen, seen + static_cast<double>(change),
                                                         std::memory_order_relaxed)) {
                state.A = RandomSource::Draw() % 100;
                ++failed;
                change = ChangeOf(S, B, state.A);
            }
            std::uint64_t passes = shared.Passes.load(std::memory_order_relaxed);
            // The weak form may fail for no reason; that costs just another turn here, since these
            // retries are not counted.
            while (!shared.Passes.compare_exchange_weak(passes, passes + 1,
                                                        std::memory_order_relaxed)) {
            }
            break;
        }
    }
    return failed;
}

// Passes until the way's time is up: the writers' pass of the demonstration, with the
// way's guard around the change, and the counter read once after each.
std::uint32_t ExperimentWriterLoop(void* parameter) {
    Writer& writer = *static_cast<Writer*>(parameter);
    Shared& shared = *writer.Common;
    // The acquire pairs with the release store in RunWay: Start is written after the threads
    // exist, and a writer that sees Go set also sees Start.
    while (!shared.Go.load(std::memory_order_acquire)) {
        std::this_thread::yield();
    }
    writer.LastChange = shared.Start;
    WriterState state;
    // Stop is looked at between passes, so a pass under way is finished and counted even when it
    // ends after the stop.
    while (!shared.Stop.load(std::memory_order_relaxed)) {
        RandomSource::Seed(CalendarSeed(SystemCalendarSeconds()));
        const std::int32_t B = RandomSource::Draw() % 1000;
        const std::int32_t S = RandomSource::Draw() % 4;
        std::int64_t change = 0;
        const std::uint32_t failed = GuardedChange(shared, state, B, S, change);
        const std::int64_t now = PerformanceCounter();

        WriterOutcome& outcome = writer.Outcome;
        ++outcome.Changes;
        outcome.FailedAttempts += failed;
        outcome.SumOfChanges += change;
        // Strictly longer, so among equal gaps the earliest is kept. The stretch after the last
        // change is not seen here; RunWay adds it.
        if (now - writer.LastChange > writer.LongestGap) {
            writer.LongestGap = now - writer.LastChange;
            writer.LongestGapFrom = writer.LastChange;
        }
        writer.LastChange = now;
        const auto column = static_cast<std::size_t>(std::max<std::int64_t>(now - shared.Start, 0) /
                                                     shared.TicksPerColumn);
        // With 25000 ticks a column, a change 60000 ticks after the start goes to column 2. A
        // change past the last slice, such as one from a pass that outlasts the stop, is counted
        // in column 199 rather than outside the array.
        ++outcome.Columns[std::min(column, ExperimentColumns - 1)];
    }
    return 0;
}

double ProcessCpuSeconds() {
    const std::optional<ProcessorTimes> times = ReadProcessorTimes();
    return times ? times->OwnSeconds : 0;
}

}  // namespace

WayOutcome RunWay(Guard way, double seconds) {
    Shared shared;
    shared.Way = way;
    shared.Lock.Initialize();
    const std::int64_t frequency = PerformanceFrequency();
    // At 10,000,000 ticks a second, 0.5 s over 200 columns gives 25000 ticks each. The lower bound
    // of 1 keeps the writers from dividing by 0.
    shared.TicksPerColumn =
        std::max<std::int64_t>(static_cast<std::int64_t>(seconds * static_cast<double>(frequency) /
                                                         static_cast<double>(ExperimentColumns)),
                               1);
    std::array<Writer, ExperimentWriters> writers;
    std::vector<RunningThread> threads;
    // The threads hold pointers to shared and into writers, so both must stay in place until
    // WaitForAll returns.
    for (Writer& writer : writers) {
        writer.Common = &shared;
        threads.emplace_back(ExperimentWriterLoop, &writer);
    }

    const double cpuBefore = ProcessCpuSeconds();
    shared.Start = PerformanceCounter();
    shared.Go.store(true, std::memory_order_release);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    shared.Stop.store(true, std::memory_order_relaxed);
    const std::int64_t stopped = PerformanceCounter();
    WaitForAll(threads);
    const double cpuAfter = ProcessCpuSeconds();

    WayOutcome outcome;
    outcome.Way = way;
    outcome.NominalSeconds = seconds;
    // The way ends at the stop, or at a change made later by a pass under way then.
    std::int64_t end = stopped;
    for (const Writer& writer : writers) {
        end = std::max(end, writer.LastChange);
    }
    const auto toSeconds = [frequency](std::int64_t ticks) {
        return static_cast<double>(ticks) / static_cast<double>(frequency);
    };
    outcome.Seconds = toSeconds(end - shared.Start);
    for (std::size_t w = 0; w < ExperimentWriters; ++w) {
        const Writer& writer = writers[w];
        WriterOutcome result = writer.Outcome;
        std::int64_t gap = writer.LongestGap;
        std::int64_t from = writer.LongestGapFrom;
        // The time from a writer's last change to the end is a gap too. With a longest gap of 15
        // ticks, a last change at tick 80 and the end at 100, the 20 ticks from 80 take its place.
        // A writer without a change has LastChange at the start, so its gap is the whole way.
        if (end - writer.LastChange > gap) {
            gap = end - writer.LastChange;
            from = writer.LastChange;
        }
        result.LongestGapSeconds = toSeconds(gap);
        result.LongestGapStart = toSeconds(from - shared.Start);
        outcome.Writers[w] = result;
    }
    outcome.SharedPasses = shared.Passes.load();
    outcome.FinalValue = shared.Value.load();
    outcome.CpuSeconds = cpuAfter - cpuBefore;
    return outcome;
}

ExperimentOutcome RunExperiment(double secondsPerWay) {
    ExperimentOutcome experiment;
    experiment.SecondsPerWay = secondsPerWay;
    for (std::size_t i = 0; i < Guards.size(); ++i) {
        // Each call makes its own Shared, so the number and the counter start again from 0 for
        // every way.
        experiment.Ways[i] = RunWay(Guards[i], secondsPerWay);
    }
    return experiment;
}
