/*
 * Checks that a RunningThread starts without a resume, that WaitForAll returns only after the
 * routines have ended, and that a released thread outlives its handle. Latches or atomic flags
 * shared with each routine hold it at a known point while the test looks.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Latch.h"
#include "platform/RunningThread.h"

namespace {

struct Meeting {
    Latch allStarted{3};
    Latch goOn{1};
    std::atomic<int> ended{0};
};

std::uint32_t MeetThenEnd(void* parameter) {
    auto& meeting = *static_cast<Meeting*>(parameter);
    meeting.allStarted.count_down();
    meeting.goOn.wait();
    meeting.ended.fetch_add(1);
    return 0;
}

TEST(RunningThread, RunsAtOnceAndWaitForAllReturnsAfterEveryOneEnded) {
    Meeting meeting;
    std::vector<RunningThread> threads;
    for (int i = 0; i < 3; ++i) {
        threads.emplace_back(MeetThenEnd, &meeting);
    }
    // No resume: all three run from their creation.
    meeting.allStarted.wait();
    // Certain to be 0, since every routine is still blocked on goOn.
    EXPECT_EQ(meeting.ended.load(), 0);
    meeting.goOn.count_down();
    WaitForAll(threads);
    EXPECT_EQ(meeting.ended.load(), 3);
}

struct Steps {
    std::atomic<bool> started{false};
    std::atomic<bool> goOn{false};
    std::atomic<bool> ended{false};
};

std::uint32_t StartWaitEnd(void* parameter) {
    auto& steps = *static_cast<Steps*>(parameter);
    steps.started = true;
    while (!steps.goOn) {
        std::this_thread::yield();
    }
    steps.ended = true;
    return 0;
}

TEST(RunningThread, AReleasedThreadRunsOn) {
    Steps steps;
    {
        RunningThread thread(StartWaitEnd, &steps);
        while (!steps.started) {
            std::this_thread::yield();
        }
        // Without the release, a wait at the end of the scope would never return: goOn is set only
        // after it.
        thread.Release();
        // Leaving the scope must not wait for the released thread.
    }
    EXPECT_FALSE(steps.ended);
    steps.goOn = true;
    // The thread still uses steps, a local of this test, so the test must not return before the
    // routine's last write to it.
    while (!steps.ended) {
        std::this_thread::yield();
    }
}

}  // namespace
