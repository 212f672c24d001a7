/*
 * Runs five tasks on five threads that start together and measures the time until the last one
 * ends. ThreadedRun fills the shared ThreadedRunState, creates every thread suspended, reads the
 * clock, resumes them and waits for all before the second reading. A worker receives only a
 * pointer to its task number and finds the rest in that state, so the state must be ready before
 * any thread is resumed.
 */
#include "benchmarks/ThreadedRun.h"

#include <system_error>
#include <vector>

#include "benchmarks/Tasks.h"
#include "core/Kernels.h"
#include "platform/Exception.h"

RunState ThreadedRunState;

namespace {

constexpr int TaskCount = 5;
constexpr int FibonacciTaskCount = 3;

std::int32_t TaskNumberAt(void* parameter) {
    return *static_cast<const std::int32_t*>(parameter);
}

}  // namespace

std::uint32_t FibonacciWorker(void* parameter) {
    const std::int32_t k = TaskNumberAt(parameter);
    if (k < 1 || k > FibonacciTaskCount) {
        return 0;
    }
    FibonacciTask(ThreadedRunState, k);
    return 0;
}

std::uint32_t SortWorker(void* parameter) {
    const std::int32_t k = TaskNumberAt(parameter);
    if (k != 4 && k != 5) {
        return 0;
    }
    // The sort tasks have their own numbering: 4 - 3 = 1 and 5 - 3 = 2.
    SortTask(ThreadedRunState, k - FibonacciTaskCount);
    return 0;
}

RunResult ThreadedRun(const ChoiceSource& form, const RunSettings& settings,
                      const ThreadedRunHooks& hooks) {
    RunState& state = ThreadedRunState;
    ReadChoices(state, form);
    AllocateArrays(state);
    PrepareResultFiles(state, settings.ResultFolder, MultibenchPrefix);
    const TimedTasks timed(state, hooks.Timing);

    // The cells outlive the workers: the threads are joined before this function
    // returns, also when it leaves by an exception.
    std::int32_t taskNumbers[TaskCount] = {1, 2, 3, 4, 5};
    std::vector<SuspendedThread> threads;
    threads.reserve(TaskCount);
    try {
        // Taken by reference, so that &taskNumber is the address of the array cell and not of a
        // copy that ends with the loop step.
        for (std::int32_t& taskNumber : taskNumbers) {
            std::function<void()> onRelease;
            if (hooks.TaskReleased) {
                onRelease = [&hooks, k = taskNumber] { hooks.TaskReleased(k); };
            }
            threads.push_back(
                hooks.CreateThread(taskNumber <= FibonacciTaskCount ? FibonacciWorker : SortWorker,
                                   &taskNumber, std::move(onRelease)));
        }
    } catch (const std::system_error&) {
        // Destroying the threads made so far cancels and joins them.
        throw Exception("Nie udało się utworzyć wątku roboczego, obliczenia przerwano");
    }

    if (hooks.AllCreated) {
        hooks.AllCreated();
    }
    // Read before the first Resume, so the time leaves out creating the threads but includes
    // releasing them.
    const double t0 = static_cast<double>(SecondsNow());
    for (SuspendedThread& thread : threads) {
        thread.Resume();
    }
    WaitForAll(threads);
    const double t1 = static_cast<double>(SecondsNow());
    return ResultOf(state, t0, t1);
}

std::string ThreadedRunMessage(const RunResult& result, const RunSettings& settings) {
    return ElapsedMessage("Czas wykonywania obliczen: ", result, settings);
}
