/*
 * Runs the five tasks on five threads and checks how they are made, released and ended. The hooks
 * let a test step in at fixed points: when a thread is made, when all exist, and when a worker has
 * been let into its task. They capture locals of the test by reference, so the run has to finish
 * with its workers before it returns or throws. The remaining tests compare two runs in a row
 * through the shared ThreadedRunState, and call the worker routines directly with task numbers
 * that are not theirs.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>

#include "RunFixture.h"
#include "benchmarks/ThreadedRun.h"
#include "platform/Exception.h"

namespace {

namespace fs = std::filesystem;

class ThreadedRunTest : public RunFixture {};

TEST_F(ThreadedRunTest, MessageUsesTheGivenSeparator) {
    // The interval is never a whole number of seconds in practice, so the separator shows.
    const std::string message =
        ThreadedRunMessage(ThreadedRun(FakeForm(), Settings('.')), Settings('.'));
    EXPECT_TRUE(IsElapsedMessage(message, "Czas wykonywania obliczen: ", '.')) << message;
    EXPECT_EQ(message.find(','), std::string::npos) << message;
}

TEST_F(ThreadedRunTest, SecondRunOverwritesFilesStateAndArrays) {
    ThreadedRun(FakeForm({2, 2, 2, 8, 8}), Settings());
    // Kept only to compare addresses: the second run replaces the array, so nothing may be read
    // through this pointer afterwards.
    const std::int32_t* firstArray = ThreadedRunState.Arrays[0].get();
    ThreadedRun(FakeForm({0, 1, 0, 0, -1}), Settings());

    EXPECT_EQ(Read("WieleWatwynik1.txt"), Fifteen());
    EXPECT_EQ(Read("WieleWatwynik2.txt"), "25 wyraz ciagu Fibonacciego to: 75025");
    EXPECT_EQ(Read("WieleWatwynik3.txt"), Fifteen());
    EXPECT_TRUE(IsSortedArrayOf(Read("WieleWattablica1.txt"), 50));
    // The earlier run left a longer text in this file, so the bare heading also shows that the old
    // contents are cut off and not just written over from the start.
    EXPECT_EQ(Read("WieleWattablica2.txt"), "Posortowana tablica: ");
    EXPECT_EQ(ThreadedRunState.Results, (std::array<std::int32_t, 3>{610, 75025, 610}));
    EXPECT_EQ(ThreadedRunState.Sizes, (std::array<std::int32_t, 2>{50, 0}));
    EXPECT_NE(ThreadedRunState.Arrays[0].get(), firstArray);
}

// Counts workers through the start gate and lets each wait, with a generous limit,
// until all five are inside their tasks together.
class Rendezvous {
  public:
    // Each arrival wakes the others to look at the count again, and the fifth lets all of them go.
    // The count must be exactly 5: a sixth arrival could leave workers waiting for the full limit.
    // When the limit passes, the worker goes on, so a failing run ends with a report and does not
    // hang.
    void ArriveAndWaitForAll() {
        std::unique_lock lock(mutex_);
        ++arrived_;
        changed_.notify_all();
        if (!changed_.wait_for(lock, std::chrono::seconds(60), [this] { return arrived_ == 5; })) {
            timedOut_ = true;
        }
    }
    int Arrived() {
        std::lock_guard lock(mutex_);
        return arrived_;
    }
    bool TimedOut() {
        std::lock_guard lock(mutex_);
        return timedOut_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int arrived_ = 0;
    bool timedOut_ = false;
};

TEST_F(ThreadedRunTest, NoWorkerStartsBeforeTheReleaseAndAllFiveRunAtOnce) {
    Rendezvous rendezvous;
    // Stays -1 if the hook is never called, which keeps that apart from a true count of 0.
    int arrivedBeforeRelease = -1;
    ThreadedRunHooks hooks;
    hooks.AllCreated = [&] { arrivedBeforeRelease = rendezvous.Arrived(); };
    // Holds each worker inside its task until the fifth comes. If the tasks ran in turn, the first
    // would wait out its 60 seconds and set the timeout flag.
    hooks.TaskReleased = [&](std::int32_t) { rendezvous.ArriveAndWaitForAll(); };

    ThreadedRun(FakeForm(), Settings(), hooks);

    EXPECT_EQ(arrivedBeforeRelease, 0);
    EXPECT_EQ(rendezvous.Arrived(), 5);
    EXPECT_FALSE(rendezvous.TimedOut())
        << "the five workers were never inside their tasks together";
}

TEST_F(ThreadedRunTest, FailedThreadCreationEndsTheOthersAndRaisesException) {
    int created = 0;
    // Atomic because the workers would raise it from their own threads, while created is touched
    // only where the threads are made.
    std::atomic<int> released{0};
    ThreadedRunHooks hooks;
    hooks.TaskReleased = [&](std::int32_t) { ++released; };
    hooks.CreateThread = [&](ThreadRoutine routine, void* parameter,
                             std::function<void()> onRelease) {
        // The fourth call fails as std::thread does when the system has no thread to give. Three
        // suspended threads exist by then, and the run must end them before it reports the error.
        if (++created == 4) {
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        return CreateSuspendedThread(routine, parameter, std::move(onRelease));
    };

    try {
        ThreadedRun(FakeForm(), Settings(), hooks);
        // Reached only if nothing was thrown. The try block is used in place of EXPECT_THROW so
        // that the message can be checked too.
        FAIL() << "no exception";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "Nie udało się utworzyć wątku roboczego, obliczenia przerwano");
    }
    // The three threads made before the failure ended without doing their task.
    EXPECT_EQ(released, 0);
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST_F(ThreadedRunTest, WorkerWithAForeignTaskNumberEndsAtOnce) {
    // Fills the shared state first, so a worker that took a foreign number would have real terms
    // and arrays to work on. The folder is then emptied, and any file found at the end comes from
    // the direct calls.
    ThreadedRun(FakeForm(), Settings());
    fs::remove_all(folder.Path());
    fs::create_directory(folder.Path());
    // Tasks 1 to 3 belong to this worker and are left out; 4 and 5 are valid numbers, but of the
    // sorting tasks.
    for (std::int32_t foreign : {0, 4, 5, 6, -1}) {
        EXPECT_EQ(FibonacciWorker(&foreign), 0u);
    }
    // Here 4 and 5 are the ones left out, and 1 and 3 belong to the Fibonacci worker.
    for (std::int32_t foreign : {0, 1, 3, 6}) {
        EXPECT_EQ(SortWorker(&foreign), 0u);
    }
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

}  // namespace
