#include "lockdemo/experiment/Experiment.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <numeric>
#include <optional>
#include <thread>
#include <vector>

#include "core/RandomSource.h"
#include "lockdemo/demonstration/Writers.h"
#include "lockdemo/experiment/HolderSignature.h"
#include "lockdemo/experiment/lineage/NumberTag.h"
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

double WayOutcome::SumOfChanges() const {
    std::int64_t sum = 0;
    for (const WriterOutcome& writer : Writers) {
        sum += writer.SumOfChanges;
    }
    return static_cast<double>(sum);
}

double WayOutcome::Fairness() const {
    std::array<double, WriterCount> changes{};
    for (std::size_t w = 0; w < WriterCount; ++w) {
        changes[w] = static_cast<double>(Writers[w].Changes);
    }
    return JainIndex(changes);
}

double WayOutcome::ChangesPerMillisecond() const {
    return Seconds > 0 ? static_cast<double>(Passes()) / (Seconds * 1000) : 0;
}

namespace {

// The tag each unguarded way puts in the number's fraction. Without a lock the writers
// keep A at 0 (no try is refused), so a change is at most 999 either way and the
// recorded stores keep the number under 999 * 2^24 < 2^36 = 2^(52 - 16); with
// compare-and-swap a change is at most 97,902, under 2^17 * 2^24 = 2^41 = 2^(52 - 11).
constexpr int NoneTagBits = 16;
constexpr int AtomicTagBits = 11;
static_assert(std::uint64_t{999} * StoreRecordBudget < std::uint64_t{1} << (52 - NoneTagBits));
static_assert(std::uint64_t{97'902} * StoreRecordBudget < std::uint64_t{1} << (52 - AtomicTagBits));

int TagBitsOf(Guard way) {
    switch (way) {
        case Guard::None:
            return NoneTagBits;
        case Guard::Atomic:
            return AtomicTagBits;
        default:
            return 0;
    }
}

// How each way stores the number, which the lineage reads its log by.
StoreKind StoreKindOf(Guard way) {
    switch (way) {
        case Guard::None:
            return StoreKind::LoadThenExchange;
        case Guard::Atomic:
            return StoreKind::CompareAndSwap;
        default:
            return StoreKind::LockSerial;
    }
}

// What the six writers of one way share.
struct Shared {
    Guard Way = Guard::TryEnter;
    ExperimentInstruments Instruments;
    NumberTag Tag;
    std::atomic<double> Value{0.0};
    CriticalSection Lock;
    // Who took the lock last, signed on taking (HolderSignature); 0 before any. Those
    // whose tries fail read it, away from the number that the holder changes.
    alignas(64) std::atomic<std::uint64_t> Holder{0};
    // The last taker and the takings' count: touched only under the lock.
    std::uint32_t LastTaker = 0;
    std::uint64_t Takings = 0;
    std::atomic<std::size_t> RecordBudget{0};
    std::atomic<bool> RecordingCut{false};
    std::atomic<bool> Go{false};
    std::atomic<bool> Stop{false};
    std::int64_t Start = 0;  // the counter at the release
    std::int64_t TicksPerColumn = 1;
};

// One writer of one way: what it keeps to itself until it has ended.
struct Writer {
    Shared* Common = nullptr;
    std::uint32_t Id = 0;  // 1 to 6
    WriterOutcome Outcome;
    Holding Lock;
    WriterLog Log;
    bool Recording = true;
    std::int64_t LastChange = 0;  // the counter at its last change (the start before one)
    std::int64_t LongestGap = 0;
    std::int64_t LongestGapFrom = 0;
};

// What one pass's read and store were, for its record.
struct PassStep {
    std::uint64_t Read = 0;
    std::uint64_t Replaced = 0;
    std::int64_t ReadTicks = 0;
};

// Taking the lock: who had it last, and the holder said for those whose tries fail.
void Took(Shared& shared, Writer& writer, PassStep& step) {
    if (shared.Instruments.Signing) {
        shared.Holder.store(HolderSignature(shared.Takings + 1, writer.Id),
                            std::memory_order_relaxed);
    }
    if (shared.Takings > 0) {
        ++(shared.LastTaker == writer.Id ? writer.Lock.Reacquired : writer.Lock.Handoffs);
    }
    shared.LastTaker = writer.Id;
    step.Replaced = shared.Takings++;
}

// A failed try: whose holding it met, where that is known (HolderSignature.h).
void FailedTry(Writer& writer, std::uint64_t before, std::uint64_t after) {
    if (const std::uint32_t holder = HolderMet(writer.Id, before, after); holder != 0) {
        ++writer.Lock.FailedWhileHeldBy[writer.Id - 1][holder - 1];
    } else {
        ++writer.Lock.FailedHolderUnknown;
    }
}

// The change under the lock: the read, the change and a plain store, exclusive.
void LockedReadChangeStore(Shared& shared, std::int64_t change, PassStep& step) {
    const double read = shared.Value.load(std::memory_order_relaxed);
    shared.Value.store(read + static_cast<double>(change), std::memory_order_relaxed);
    step.Read = BitsOf(read);
}

// The number a writer stores: the whole part of what it read, changed, with its tag
// while it records.
double ChangedNumber(const Shared& shared, const Writer& writer, double read, std::int64_t change) {
    const double whole = WholePart(read) + static_cast<double>(change);
    return writer.Recording ? shared.Tag.Tagged(whole, writer.Id, writer.Log.Size()) : whole;
}

// The change under the way's guard; returns the failed attempts. Each refusal (a try
// that failed, an exchange that found another value) draws A again, as the writers'
// pass does, and the change is worked out anew with it.
std::uint32_t GuardedChange(Shared& shared, Writer& writer, WriterState& state, std::int32_t B,
                            std::int32_t S, std::int64_t& change, PassStep& step) {
    std::uint32_t failed = 0;
    switch (shared.Way) {
        case Guard::TryEnter:
        case Guard::Enter:
            // Its reading is taken before the lock: inside, it would lengthen every
            // holding that others wait for.
            step.ReadTicks = shared.Instruments.Lineage ? PerformanceCounter() : 0;
            if (shared.Way == Guard::Enter) {
                shared.Lock.Enter();
            } else {
                const bool signing = shared.Instruments.Signing;
                std::uint64_t holder = signing ? shared.Holder.load(std::memory_order_relaxed) : 0;
                while (!shared.Lock.TryEnter()) {
                    const std::uint64_t after =
                        signing ? shared.Holder.load(std::memory_order_relaxed) : 0;
                    FailedTry(writer, holder, after);
                    holder = after;
                    state.A = RandomSource::Draw() % 100;
                    ++failed;
                }
            }
            Took(shared, writer, step);
            change = ChangeOf(S, B, state.A);
            LockedReadChangeStore(shared, change, step);
            shared.Lock.Leave();
            break;
        case Guard::None: {
            // Another writer's store between this load and this store is lost. The
            // store is an exchange only to tell what it replaced: it stores what it
            // would have stored, whatever it finds.
            change = ChangeOf(S, B, state.A);
            if (!shared.Instruments.Lineage) {
                const double read = shared.Value.load(std::memory_order_relaxed);
                shared.Value.store(read + static_cast<double>(change), std::memory_order_relaxed);
                break;
            }
            step.ReadTicks = PerformanceCounter();
            const double read = shared.Value.load(std::memory_order_relaxed);
            step.Read = BitsOf(read);
            step.Replaced = BitsOf(shared.Value.exchange(
                ChangedNumber(shared, writer, read, change), std::memory_order_relaxed));
            break;
        }
        case Guard::Atomic: {
            change = ChangeOf(S, B, state.A);
            step.ReadTicks = shared.Instruments.Lineage ? PerformanceCounter() : 0;
            double seen = shared.Value.load(std::memory_order_relaxed);
            while (!shared.Value.compare_exchange_strong(
                seen, ChangedNumber(shared, writer, seen, change), std::memory_order_relaxed)) {
                state.A = RandomSource::Draw() % 100;
                ++failed;
                change = ChangeOf(S, B, state.A);
            }
            step.Read = BitsOf(seen);
            step.Replaced = step.Read;
            break;
        }
    }
    return failed;
}

void Record(Writer& writer, const PassStep& step, std::int64_t now, std::int64_t change) {
    Shared& shared = *writer.Common;
    if (!writer.Recording) {
        return;
    }
    const StoreRecord record{
        step.Read, step.Replaced, now - shared.Start,
        static_cast<std::uint32_t>(std::clamp<std::int64_t>(now - step.ReadTicks, 0, UINT32_MAX)),
        static_cast<std::int32_t>(change)};
    if (shared.RecordingCut.load(std::memory_order_relaxed) ||
        !writer.Log.Append(record, shared.RecordBudget)) {
        // The budget is spent: no writer records from its next pass on, so the chain of
        // recorded stores ends where the first unrecorded one comes.
        shared.RecordingCut.store(true, std::memory_order_relaxed);
        writer.Recording = false;
    }
}

// Passes until the way's time is up: the writers' pass of the demonstration, with the
// way's guard around the change, and the counter read after each.
std::uint32_t ExperimentWriterLoop(void* parameter) {
    Writer& writer = *static_cast<Writer*>(parameter);
    Shared& shared = *writer.Common;
    while (!shared.Go.load(std::memory_order_acquire)) {
        std::this_thread::yield();
    }
    writer.LastChange = shared.Start;
    WriterState state;
    while (!shared.Stop.load(std::memory_order_relaxed)) {
        if (writer.Recording && shared.RecordingCut.load(std::memory_order_relaxed)) {
            writer.Recording = false;
        }
        RandomSource::Seed(CalendarSeed(SystemCalendarSeconds()));
        const std::int32_t B = RandomSource::Draw() % 1000;
        const std::int32_t S = RandomSource::Draw() % 4;
        std::int64_t change = 0;
        PassStep step;
        const std::uint32_t failed = GuardedChange(shared, writer, state, B, S, change, step);
        const std::int64_t now = PerformanceCounter();
        Record(writer, step, now, change);

        WriterOutcome& outcome = writer.Outcome;
        ++outcome.Changes;
        outcome.FailedAttempts += failed;
        outcome.SumOfChanges += change;
        if (now - writer.LastChange > writer.LongestGap) {
            writer.LongestGap = now - writer.LastChange;
            writer.LongestGapFrom = writer.LastChange;
        }
        writer.LastChange = now;
        const auto column = static_cast<std::size_t>(std::max<std::int64_t>(now - shared.Start, 0) /
                                                     shared.TicksPerColumn);
        ++outcome.Columns[std::min(column, ExperimentSlices - 1)];
    }
    return 0;
}

double ProcessCpuSeconds() {
    const std::optional<ProcessorTimes> times = ReadProcessorTimes();
    return times ? times->OwnSeconds : 0;
}

using Writers = std::array<Writer, WriterCount>;

// The six writers, each on its thread, waiting for the go.
std::vector<RunningThread> StartWriters(Shared& shared, Writers& writers) {
    std::vector<RunningThread> threads;
    for (std::size_t w = 0; w < WriterCount; ++w) {
        Writer& writer = writers[w];
        writer.Id = static_cast<std::uint32_t>(w + 1);
        writer.Recording = shared.Instruments.Lineage;
        writer.Common = &shared;
        threads.emplace_back(ExperimentWriterLoop, &writer);
    }
    return threads;
}

// What each writer did, up to the way's end: the stop, or a change made later by a pass
// under way then.
WayOutcome WritersOutcome(const Shared& shared, const Writers& writers, std::int64_t stopped,
                          std::int64_t frequency) {
    WayOutcome outcome;
    std::int64_t end = stopped;
    for (const Writer& writer : writers) {
        end = std::max(end, writer.LastChange);
    }
    const auto toSeconds = [frequency](std::int64_t ticks) {
        return static_cast<double>(ticks) / static_cast<double>(frequency);
    };
    outcome.Seconds = toSeconds(end - shared.Start);
    for (std::size_t w = 0; w < WriterCount; ++w) {
        const Writer& writer = writers[w];
        WriterOutcome result = writer.Outcome;
        std::int64_t gap = writer.LongestGap;
        std::int64_t from = writer.LongestGapFrom;
        if (end - writer.LastChange > gap) {
            gap = end - writer.LastChange;
            from = writer.LastChange;
        }
        result.LongestGapSeconds = toSeconds(gap);
        result.LongestGapStart = toSeconds(from - shared.Start);
        outcome.Writers[w] = result;
    }
    outcome.FinalValue = WholePart(shared.Value.load());
    outcome.SecondsPerSlice = toSeconds(shared.TicksPerColumn);
    return outcome;
}

// Who held the lock, added up over the writers.
Holding HoldingOf(const Writers& writers) {
    Holding lock;
    for (const Writer& writer : writers) {
        lock.Handoffs += writer.Lock.Handoffs;
        lock.Reacquired += writer.Lock.Reacquired;
        lock.FailedHolderUnknown += writer.Lock.FailedHolderUnknown;
        for (std::size_t h = 0; h < WriterCount; ++h) {
            lock.FailedWhileHeldBy[writer.Id - 1][h] +=
                writer.Lock.FailedWhileHeldBy[writer.Id - 1][h];
        }
    }
    return lock;
}

// The lineage of the writers' logs, each lost change counted in its writer's slice.
Lineage LineageOf(Guard way, const Shared& shared, Writers& writers, std::int64_t frequency,
                  WayOutcome& outcome) {
    StoreLog log;
    log.Kind = StoreKindOf(way);
    log.TagBits = shared.Tag.Bits;
    log.TicksPerSecond = frequency;
    for (std::size_t w = 0; w < WriterCount; ++w) {
        log.Writers[w] = std::move(writers[w].Log);
    }
    return TraceLineage(
        log, outcome.Passes(),
        [](void* context, std::uint32_t writer, std::int64_t atNs) {
            WayOutcome& seen = *static_cast<WayOutcome*>(context);
            const auto slice =
                static_cast<std::size_t>(static_cast<double>(atNs) / 1e9 / seen.SecondsPerSlice);
            ++seen.Writers[writer - 1].LostColumns[std::min(slice, ExperimentSlices - 1)];
        },
        &outcome);
}

}  // namespace

WayOutcome RunWay(Guard way, double seconds, ExperimentInstruments instruments) {
    Shared shared;
    shared.Way = way;
    shared.Instruments = instruments;
    shared.Tag = NumberTag{TagBitsOf(way)};
    shared.Lock.Initialize();
    const std::int64_t frequency = PerformanceFrequency();
    shared.TicksPerColumn =
        std::max<std::int64_t>(static_cast<std::int64_t>(seconds * static_cast<double>(frequency) /
                                                         static_cast<double>(ExperimentColumns)),
                               1);
    Writers writers;
    std::vector<RunningThread> threads = StartWriters(shared, writers);

    const double cpuBefore = ProcessCpuSeconds();
    shared.Start = PerformanceCounter();
    shared.Go.store(true, std::memory_order_release);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    // Read before the stop is said: read after it, a main thread stopped in between
    // would lengthen the way by time in which the writers had already ended.
    const std::int64_t stopped = PerformanceCounter();
    shared.Stop.store(true, std::memory_order_relaxed);
    WaitForAll(threads);
    const double cpuAfter = ProcessCpuSeconds();

    WayOutcome outcome = WritersOutcome(shared, writers, stopped, frequency);
    outcome.Way = way;
    outcome.NominalSeconds = seconds;
    outcome.CpuSeconds = cpuAfter - cpuBefore;
    outcome.Lock = HoldingOf(writers);
    outcome.Changes = LineageOf(way, shared, writers, frequency, outcome);
    return outcome;
}

ExperimentOutcome RunExperiment(double secondsPerWay) {
    ExperimentOutcome experiment;
    experiment.SecondsPerWay = secondsPerWay;
    for (std::size_t i = 0; i < Guards.size(); ++i) {
        experiment.Ways[i] = RunWay(Guards[i], secondsPerWay);
    }
    return experiment;
}
