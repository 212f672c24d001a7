// What both runs, one thread after another and five threads at once, must do alike:
// one table over the run kind.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "RunFixture.h"
#include "benchmarks/SequentialRun.h"
#include "benchmarks/ThreadedRun.h"

namespace {

namespace fs = std::filesystem;

// Everything that differs between the two runs, gathered so that one test body can serve both. A
// test runs the kind first and then looks at the files and the state, since the state belongs to
// the program and holds whatever the latest run left there.
struct EitherKind {
    const char* name;
    const char* prefix;   // of the result files
    const char* opening;  // of the message
    // Points at a global object and does not own it; the copies of this struct that googletest
    // makes all share that one state.
    RunState* state;
    // One run with the timing hooks given.
    std::function<RunResult(const ChoiceSource&, const RunSettings&, const TaskTimingHooks&)> run;
    std::function<std::string(const RunResult&, const RunSettings&)> message;
    bool oneAfterAnother;  // each task starts after the one before has ended
};

const EitherKind OneThread{
    "sequential",
    "Watek1",
    "Czas wykonywania obliczen i zapisu: ",
    &SequentialRunState,
    [](const ChoiceSource& form, const RunSettings& settings, const TaskTimingHooks& timing) {
        // Fits the common timing hooks into this run's own hook type. The other hooks stay unset,
        // so the run goes as it would with none.
        SequentialRunHooks hooks;
        hooks.Timing = timing;
        return SequentialRun(form, settings, hooks);
    },
    SequentialRunMessage,
    true};

// With the last field false, the timing test compares each start with the start of the interval
// and not with the end of the previous task, as tasks running together may overlap.
const EitherKind FiveThreads{
    "threaded",
    "WieleWat",
    "Czas wykonywania obliczen: ",
    &ThreadedRunState,
    [](const ChoiceSource& form, const RunSettings& settings, const TaskTimingHooks& timing) {
        ThreadedRunHooks hooks;
        hooks.Timing = timing;
        return ThreadedRun(form, settings, hooks);
    },
    ThreadedRunMessage,
    false};

// googletest finds this by argument-dependent lookup and prints the name for a failed case;
// without it the struct would be shown as raw bytes.
void PrintTo(const EitherKind& kind, std::ostream* os) {
    *os << kind.name;
}

// Ends the full test name, as in "Kinds/EitherRun.<test>/sequential". googletest takes only
// letters, digits and underscores here, and each name once per suite.
std::string EitherKindName(const testing::TestParamInfo<EitherKind>& info) {
    return info.param.name;
}

// WithParamInterface and not TestWithParam: RunFixture already derives from testing::Test, and
// TestWithParam would bring in that base a second time.
class EitherRun : public RunFixture, public testing::WithParamInterface<EitherKind> {
  protected:
    // Puts the prefix of the run kind before the name, so "wynik1.txt" is read as
    // "Watek1wynik1.txt" or "WieleWatwynik1.txt".
    std::optional<std::string> File(const char* name) const {
        return Read(std::string(GetParam().prefix) + name);
    }
};

TEST_P(EitherRun, DefaultChoicesWriteTheFiveFilesAndReturnTheTime) {
    const EitherKind& kind = GetParam();
    const RunResult result = kind.run(FakeForm(), Settings(','), {});

    EXPECT_GT(result.Seconds, 0);
    EXPECT_EQ(result.FilesNotWritten, 0);
    const std::string message = kind.message(result, Settings(','));
    EXPECT_TRUE(IsElapsedMessage(message, kind.opening, ',')) << message;
    for (const char* name : {"wynik1.txt", "wynik2.txt", "wynik3.txt"}) {
        // The optional is compared with a string, so a file that is absent fails here as a wrong
        // text does.
        EXPECT_EQ(File(name), Fifteen()) << name;
    }
    EXPECT_TRUE(IsSortedArrayOf(File("tablica1.txt"), 50));
    EXPECT_TRUE(IsSortedArrayOf(File("tablica2.txt"), 50));
    // The first item of each box stands for term 15 and for 50 values, and the 15th Fibonacci
    // number is 610.
    EXPECT_EQ(kind.state->Terms, (std::array<std::int32_t, 3>{15, 15, 15}));
    EXPECT_EQ(kind.state->Results, (std::array<std::int32_t, 3>{610, 610, 610}));
    EXPECT_EQ(kind.state->Sizes, (std::array<std::int32_t, 2>{50, 50}));
}

TEST_P(EitherRun, AFolderThatCannotBeHadCostsEveryFileAndTheRunStillEnds) {
    for (const char separator : {'.', ','}) {
        // Two levels are absent, so the parent of the result folder does not exist either. The
        // emptiness check below also shows that the run leaves no half-made "missing" behind.
        const RunSettings nowhere{(folder.Path() / "missing" / "deeper").string() + "/", separator};
        const RunResult result = GetParam().run(FakeForm(), nowhere, {});
        EXPECT_GT(result.Seconds, 0);
        EXPECT_EQ(result.FilesNotWritten, 5);
        EXPECT_TRUE(fs::is_empty(folder.Path()));
    }
}

// Each task reports its start and end once, inside the measured interval, on a known
// processor; one after another where the run is. In five threads each worker writes
// only its own entries, so ThreadSanitizer stays silent.
TEST_P(EitherRun, TimingHooksSeeEachTaskOnceInsideTheInterval) {
    const EitherKind& kind = GetParam();
    // Task k, numbered from 1, has entry k - 1 in all three arrays. They are read without a lock
    // after the run, which relies on the run returning only when its workers are done.
    std::array<TaskMoment, 5> starts{};
    std::array<TaskMoment, 5> ends{};
    std::array<int, 5> calls{};
    TaskTimingHooks timing;
    timing.Started = [&starts, &calls](std::int32_t task, const TaskMoment& moment) {
        starts[static_cast<std::size_t>(task - 1)] = moment;
        ++calls[static_cast<std::size_t>(task - 1)];
    };
    timing.Ended = [&ends, &calls](std::int32_t task, const TaskMoment& moment) {
        ends[static_cast<std::size_t>(task - 1)] = moment;
        ++calls[static_cast<std::size_t>(task - 1)];
    };
    const RunResult result = kind.run(FakeForm({1, 1, 1, 8, 8}), Settings(), timing);
    // Two calls for each task: one from Started and one from Ended.
    EXPECT_EQ(calls, (std::array<int, 5>{2, 2, 2, 2, 2}));
    // Begins at the start of the interval, so the first task has a bound too. In the sequential
    // run task 2 must then start no earlier than task 1 ended, and so on; the threaded run updates
    // the value without using it.
    double previousEnd = result.Start;
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_GE(starts[k].Seconds, kind.oneAfterAnother ? previousEnd : result.Start) << k;
        EXPECT_GE(ends[k].Seconds, starts[k].Seconds) << k;
        // Start and Seconds together give the end of the interval, on the same clock as the
        // moments of the tasks.
        EXPECT_LE(ends[k].Seconds, result.Start + result.Seconds) << k;
        EXPECT_GE(starts[k].Processor, 0) << k;
        EXPECT_GE(ends[k].Processor, 0) << k;
        previousEnd = ends[k].Seconds;
    }
    // The hooks given to the run are locals of the lambda that called it, so a pointer kept in the
    // global state would outlive them.
    EXPECT_EQ(kind.state->Timing, nullptr);  // the hooks leave with the run
}

INSTANTIATE_TEST_SUITE_P(Kinds, EitherRun, testing::Values(OneThread, FiveThreads), EitherKindName);

// No selection in a box: term 0 and its result 0, an empty array; the other boxes as
// chosen.
struct NoSelectionCase {
    const char* name;
    // Three boxes for the terms, then two for the array sizes; -1 is a box with nothing selected.
    std::array<int, 5> indices;
    // Each file after the prefix and what it holds: a text, or a sorted array of so many.
    std::vector<std::tuple<const char*, const char*, int>> files;
    std::array<std::int32_t, 2> sizes;
};

void PrintTo(const NoSelectionCase& c, std::ostream* os) {
    *os << c.name;
}

// Between them the cases leave each of the five boxes empty at least once or next to chosen ones,
// which shows that an empty box does not shift the others. In the second case index 2 gives term
// 35 and index 1 of the last box gives 60 values.
const NoSelectionCase NoSelectionCases[] = {
    {"first_term_and_last_size",
     {-1, 0, 0, 0, -1},
     {{"wynik1.txt", "0 wyraz ciagu Fibonacciego to: 0", 0},
      {"wynik2.txt", "15 wyraz ciagu Fibonacciego to: 610", 0},
      {"wynik3.txt", "15 wyraz ciagu Fibonacciego to: 610", 0},
      {"tablica1.txt", nullptr, 50},
      {"tablica2.txt", "Posortowana tablica: ", 0}},
     {50, 0}},
    {"two_terms_and_first_size",
     {-1, 2, -1, -1, 1},
     {{"wynik1.txt", "0 wyraz ciagu Fibonacciego to: 0", 0},
      {"wynik2.txt", "35 wyraz ciagu Fibonacciego to: 9227465", 0},
      {"wynik3.txt", "0 wyraz ciagu Fibonacciego to: 0", 0},
      {"tablica1.txt", "Posortowana tablica: ", 0},
      {"tablica2.txt", nullptr, 60}},
     {0, 60}}};

class NoSelection : public RunFixture,
                    public testing::WithParamInterface<std::tuple<EitherKind, NoSelectionCase>> {};

TEST_P(NoSelection, GivesTermZeroAndAnEmptyArray) {
    const auto& [kind, c] = GetParam();
    kind.run(FakeForm(c.indices), Settings(), {});
    for (const auto& [name, text, sorted] : c.files) {
        const std::optional<std::string> content = Read(std::string(kind.prefix) + name);
        // A text must match exactly, and the number beside it is then ignored. A null text marks a
        // filled array, whose values are not known beforehand: only their order, range and count
        // are checked.
        if (text != nullptr) {
            EXPECT_EQ(content, text) << name;
        } else {
            EXPECT_TRUE(IsSortedArrayOf(content, sorted)) << name;
        }
    }
    // A box without a selection must set its size to 0, not leave the size from the run before, as
    // the state is shared by all the cases.
    EXPECT_EQ(kind.state->Sizes, c.sizes);
}

// Each run kind meets each case, 2 x 2 = 4 tests, with names such as
// "threaded_two_terms_and_first_size".
INSTANTIATE_TEST_SUITE_P(Cases, NoSelection,
                         testing::Combine(testing::Values(OneThread, FiveThreads),
                                          testing::ValuesIn(NoSelectionCases)),
                         [](const auto& info) {
                             // The conversion to std::string is needed because two character
                             // pointers cannot be added.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
