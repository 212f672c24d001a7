// What the seconds a run returns cover: the five tasks, and nothing of reading the
// boxes or making the threads. A delay put into each place shows whether it is counted.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "RunFixture.h"
#include "benchmarks/SequentialRun.h"
#include "benchmarks/ThreadedRun.h"

namespace {

// A counted delay makes the seconds at least Delay; the five tasks with the first
// choices take milliseconds, so an uncounted one leaves them far below half of it. The
// gap between the two is wide for a busy machine and ThreadSanitizer.
constexpr auto Delay = std::chrono::milliseconds(1000);
constexpr double UncountedBelow = 0.5;

void Wait() {
    std::this_thread::sleep_for(Delay);
}

// The first item in every box, and a pause whenever a box is read.
class SlowForm : public FakeForm {
  public:
    int ComboBoxItemIndex(int comboBox) const override {
        if (comboBox == 1) {
            Wait();
        }
        return FakeForm::ComboBoxItemIndex(comboBox);
    }
};

struct DelayCase {
    const char* name;
    std::function<RunResult(const RunSettings&)> run;
    bool counted;
};

void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << c.name;
}

class MeasuredInterval : public RunFixture, public testing::WithParamInterface<DelayCase> {};

TEST_P(MeasuredInterval, CoversTheTasksOnly) {
    const double seconds = GetParam().run(Settings('.')).Seconds;
    if (GetParam().counted) {
        // A millisecond's margin: the sleep and the performance counter may be read from
        // different clocks (under wine, the host's).
        EXPECT_GE(seconds, std::chrono::duration<double>(Delay).count() - 1e-3);
    } else {
        EXPECT_LT(seconds, UncountedBelow);
    }
}

// The last of the five threads made slowly: the one closest to the clock's start.
ThreadedRunHooks SlowThreadCreation() {
    ThreadedRunHooks hooks;
    hooks.CreateThread = [made = 0](ThreadRoutine routine, void* parameter,
                                    std::function<void()> onRelease) mutable {
        if (++made == 5) {
            Wait();
        }
        return CreateSuspendedThread(routine, parameter, std::move(onRelease));
    };
    return hooks;
}

ThreadedRunHooks SlowTask() {
    ThreadedRunHooks hooks;
    hooks.TaskReleased = [](std::int32_t task) {
        if (task == 4) {
            Wait();
        }
    };
    return hooks;
}

SequentialRunHooks SlowSequentialTask() {
    SequentialRunHooks hooks;
    hooks.TaskBegins = [](std::int32_t task) {
        if (task == 2) {
            Wait();
        }
    };
    return hooks;
}

INSTANTIATE_TEST_SUITE_P(
    Delays, MeasuredInterval,
    testing::Values(
        DelayCase{"threaded_box_read",
                  [](const RunSettings& s) { return ThreadedRun(SlowForm(), s); }, false},
        DelayCase{
            "threaded_thread_creation",
            [](const RunSettings& s) { return ThreadedRun(FakeForm(), s, SlowThreadCreation()); },
            false},
        DelayCase{"threaded_task",
                  [](const RunSettings& s) { return ThreadedRun(FakeForm(), s, SlowTask()); },
                  true},
        DelayCase{"sequential_box_read",
                  [](const RunSettings& s) { return SequentialRun(SlowForm(), s); }, false},
        DelayCase{
            "sequential_task",
            [](const RunSettings& s) { return SequentialRun(FakeForm(), s, SlowSequentialTask()); },
            true}),
    [](const auto& c) { return c.param.name; });

}  // namespace
