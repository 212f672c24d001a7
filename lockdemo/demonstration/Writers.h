#pragma once

// The number the writers change and the readers show, and the lock around each change.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "lockdemo/WriterCount.h"
#include "platform/CalendarClock.h"
#include "platform/CriticalSection.h"

// Every store is one indivisible 64-bit store, so a reader that loads it without
// ValueLock always sees a value it really held.
extern std::atomic<double> SharedValue;
static_assert(std::atomic<double>::is_always_lock_free);

// Taken only by writers, only by trying, for exactly one change of SharedValue.
extern CriticalSection ValueLock;

// What a writer keeps from one pass to the next: the retry draw A, 0..99, set only by
// a failed attempt on ValueLock. It is 0 until the writer's first failed attempt.
struct WriterState {
    std::int32_t A = 0;
};

// The signed change that selector S makes for base B and retry draw A, worked out in
// 32-bit integer arithmetic. With A = 0 the quotients of S = 2 and S = 3 count as 0.
std::int32_t ChangeOf(std::int32_t S, std::int32_t B, std::int32_t A);

// One pass of a writer: reseed from the calendar second, draw B and S, try the lock
// until it is had (each failure draws a fresh A), change the value, leave the lock.
// Returns how many attempts failed.
template <class Lock>
std::uint32_t WriterPass(WriterState& writer, Lock& lock, std::atomic<double>& value,
                         CalendarClock clock);

// The writer thread routine: passes without end. The parameter is not used.
std::uint32_t WriterLoop(void* parameter);

// The end of counting, which each writer sees after a pass: from then on it counts
// nothing more, though it runs on. The main thread ends it and waits until every writer
// that runs has seen it, so that what is read afterwards stands still and holds no pass
// that ended after the end, however late the main thread gets a processor.
class CountingEnd {
  public:
    // Called by writer `w` as it begins: from then on End waits for it.
    void Started(std::size_t w) { running_[w].store(true); }
    // Called by writer `w` after each pass, before counting it: whether counting has
    // ended (then the pass is not counted).
    bool Seen(std::size_t w) {
        if (!ending_.load()) {
            return false;
        }
        if (!finished_[w].load(std::memory_order_relaxed)) {
            finished_[w].store(true, std::memory_order_release);
        }
        return true;
    }
    // Ends counting: Announce, then WaitForWriters, which returns once every writer that
    // has started has seen the end.
    void End() {
        Announce();
        WaitForWriters();
    }
    void Announce() { ending_.store(true); }
    void WaitForWriters();

  private:
    // The end and a writer's start are ordered by these sequentially consistent atomics:
    // a writer that starts as counting ends either is waited for or sees the end before
    // it counts anything.
    std::atomic<bool> ending_{false};
    std::array<std::atomic<bool>, WriterCount> running_{};
    std::array<std::atomic<bool>, WriterCount> finished_{};
};

// What one writer did, for lockdemo --stats: written by its writer only, read once the
// counting has ended.
struct WriterCounts {
    std::atomic<std::uint64_t> Passes{0};
    std::atomic<std::uint64_t> FailedAttempts{0};
    CountingEnd* End = nullptr;  // the end this writer's counting stops at
    std::size_t Writer = 0;      // this writer's index there

    // One pass and its failed attempts. REQUIRES: called by this entry's writer only.
    void Add(std::uint32_t failedAttempts) {
        // Only this writer writes its counts: the order of the stores does not matter.
        FailedAttempts.store(FailedAttempts.load(std::memory_order_relaxed) + failedAttempts,
                             std::memory_order_relaxed);
        Passes.store(Passes.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
};

// The writer thread routine of lockdemo --stats: WriterLoop's passes, each counted in
// the WriterCounts the parameter addresses until its counting ends.
std::uint32_t CountingWriterLoop(void* parameter);

#include "lockdemo/demonstration/WriterPass.inl"
