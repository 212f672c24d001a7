#pragma once

// The lineage of the changes of one way of lockdemo --experiment: for each store of the
// number, which store the writer had read, so which changes the final value was built
// from and which were lost, and to whose store.
//
// How each store's source is known without doubt, by the kind of store the log says the
// way made (StoreLog::Kind):
// - LockSerial: a writer reads the store of the previous taking, whose serial it counts
//   under the lock: the stores form one chain in the serials' order.
// - CompareAndSwap and LoadThenExchange: every store is a read-modify-write (the
//   successful compare-and-swap, or an exchange), which returns exactly the store it
//   replaced, the one just before it in the number's order of stores. With who stored it
//   in the number's fraction (NumberTag), and each writer's own stores in its own order,
//   the order of all stores is one chain, rebuilt from the starting value on. Should two
//   writers' next stores have replaced equal bits (a later store repeating the current
//   one's writer, residue and value), only one lets the chain go on: the look ahead
//   follows each candidate 256 stores, and where more than one goes on that far, sixteen
//   times as far again, up to 2^20 stores; candidates nothing tells apart within 2^20
//   stores count as Unplaced.
// - Which store a read saw: a compare-and-swap read what it replaced, the store before.
//   The plain load of LoadThenExchange saw a store that lies, in that order, at or after
//   the writer's own previous store and before its own next store (the coherence of one
//   memory location). In that stretch the tag names one store of the writer it names,
//   unless that writer stored the same value with the same residue in that very stretch,
//   2^13 of its stores apart; such a read is counted as Unplaced, not guessed.
//
// The performance counter's readings of different writers are held against each other
// as one clock: this relies on the counter agreeing across processors, as the systems'
// monotonic counters do. Two things rest on it: the tie between candidates of equal bits
// (a candidate whose writer began to read after another's next store was made cannot
// come next), and the times and order of the steps an example tells. Which changes are
// lost, and to whom, come from the stored bits.

#include <array>
#include <cstdint>
#include <vector>

#include "lockdemo/WriterCount.h"
#include "lockdemo/experiment/lineage/StoreLog.h"

inline constexpr std::size_t LineageExampleCount = 10;

struct LineageSource {
    std::uint32_t Writer = 0;  // 1 to 6; 0 is the starting value
    std::uint64_t Pass = 0;    // that writer's store count, from 0
};

// One change as the lineage tells it.
struct LineageChange {
    std::uint32_t Writer = 0;  // 1 to 6
    std::uint64_t Pass = 0;
    double Read = 0;  // the value it read
    LineageSource ReadFrom;
    std::int64_t Change = 0;
    double Stored = 0;
    std::int64_t AtNs = 0;      // when it stored, from the way's start
    std::int64_t ReadAtNs = 0;  // when it began to read
};

struct LineageStep {
    std::int64_t AtNs = 0;
    std::uint32_t Writer = 0;
    bool Store = false;  // false: a read
    double Value = 0;
    std::int64_t Change = 0;  // for a store, the change it made
    LineageSource From;       // for a read, whose store it saw
    // Non-zero: the step stands for that many stores in a row that are not told one by
    // one (a writer stopped between its read and its store lets thousands pass).
    std::uint64_t Skipped = 0;
};

struct LineageExample {
    LineageChange Lost;
    LineageChange Overwrite;
    std::vector<LineageStep> Steps;  // in time order
};

using WriterMatrix = std::array<std::array<std::uint64_t, WriterCount>, WriterCount>;

struct Lineage {
    std::uint64_t Stores = 0;  // the stores placed in the chain
    std::uint64_t Recorded = 0;
    std::uint64_t Unplaced = 0;     // reads whose store could not be told: never expected
    bool Complete = true;           // every store of the way was recorded and placed
    double CoveredSeconds = 0;      // up to the last placed store
    std::int64_t SumOfChanges = 0;  // of the placed stores
    double FinalValue = 0;          // the last placed store's value
    std::uint64_t Lost = 0;
    std::int64_t LostSum = 0;
    WriterMatrix OverwrittenBy{};  // [lost change's writer][overwriting store's writer]
    std::vector<LineageExample> Examples;
};

// Told of each lost change: its writer (1 to 6) and when it was stored.
using LostChangeSeen = void (*)(void* context, std::uint32_t writer, std::int64_t atNs);

// The lineage of one way's records. `storesMade` is every store the way made, to tell
// whether all were recorded.
Lineage TraceLineage(const StoreLog& log, std::uint64_t storesMade, LostChangeSeen seen = nullptr,
                     void* context = nullptr);
