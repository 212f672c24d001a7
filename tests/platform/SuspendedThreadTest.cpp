/*
 * Checks that a SuspendedThread holds its routine back until Resume, and that Cancel or
 * destruction ends it with the routine unrun. CountRun counts its runs in a shared Counter, so a
 * count of 0 proves that nothing ran, and its result of 7 is told apart from the 0 of a cancelled
 * thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "Latch.h"
#include "platform/SuspendedThread.h"

namespace {

struct Counter {
    std::atomic<int> runs{0};
};

std::uint32_t CountRun(void* parameter) {
    static_cast<Counter*>(parameter)->runs.fetch_add(1);
    return 7;
}

TEST(SuspendedThread, RunsItsRoutineOnlyAfterResume) {
    Counter counter;
    Latch passedGate(1);
    SuspendedThread thread(CountRun, &counter, [&] {
        // The routine cannot have run yet: it follows this hook on the same thread.
        EXPECT_EQ(counter.runs.load(), 0);
        passedGate.count_down();
    });
    // The thread may already exist here, but without Resume its routine must not have run.
    EXPECT_EQ(counter.runs.load(), 0);
    thread.Resume();
    passedGate.wait();
    thread.Join();
    EXPECT_EQ(counter.runs.load(), 1);
    EXPECT_EQ(thread.ExitCode(), 7u);
}

TEST(SuspendedThread, CancelledOrAbandonedThreadEndsWithoutItsRoutine) {
    Counter counter;
    {
        SuspendedThread cancelled(CountRun, &counter);
        cancelled.Cancel();
        cancelled.Join();
        EXPECT_EQ(cancelled.ExitCode(), 0u);
        SuspendedThread abandoned(CountRun, &counter);
        // Leaving the scope must not hang on a thread that was never resumed.
    }
    // Read after the scope, so it covers both the cancelled thread and the one destroyed without
    // Resume or Cancel.
    EXPECT_EQ(counter.runs.load(), 0);
}

TEST(SuspendedThread, ResumeAfterCancelDoesNotRun) {
    Counter counter;
    SuspendedThread thread(CountRun, &counter);
    thread.Cancel();
    // Cancel comes first and wins; the later Resume must neither start the routine nor keep Join
    // from returning.
    thread.Resume();
    thread.Join();
    EXPECT_EQ(counter.runs.load(), 0);
}

TEST(SuspendedThread, WaitForAllReturnsAfterEveryThreadEnded) {
    Counter counter;
    std::vector<SuspendedThread> threads;
    for (int i = 0; i < 5; ++i) {
        threads.push_back(CreateSuspendedThread(CountRun, &counter, {}));
    }
    // Every thread is resumed before the wait, as one left suspended would never end by itself.
    for (SuspendedThread& thread : threads) {
        thread.Resume();
    }
    WaitForAll(threads);
    EXPECT_EQ(counter.runs.load(), 5);
}

}  // namespace
