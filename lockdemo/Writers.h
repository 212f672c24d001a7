#pragma once

// The number the writers change and the readers show, and the lock around each change.

#include <atomic>
#include <cstdint>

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

// What one writer did, for lockdemo --stats: written by its writer only, read by the
// main thread while the writer runs on.
struct WriterCounts {
    std::atomic<std::uint64_t> Passes{0};
    std::atomic<std::uint64_t> FailedAttempts{0};
};

// The writer thread routine of lockdemo --stats: WriterLoop's passes, each counted in
// the WriterCounts the parameter addresses.
std::uint32_t CountingWriterLoop(void* parameter);

#include "lockdemo/WriterPass.inl"
