// The recording of lockdemo --timeline and --trace: writers' passes and failed attempts
// counted per slice of time, and a snapshot that stands still while the writers run on.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <numeric>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "lockdemo/demonstration/Recording.h"
#include "platform/PerformanceCounter.h"
#include "platform/RunningThread.h"

namespace {

constexpr std::int64_t Start = 1'000'000'000;  // any reading of the counter

// The counter's reading `seconds` after the start.
std::int64_t At(double seconds) {
    return Start + static_cast<std::int64_t>(seconds * static_cast<double>(PerformanceFrequency()));
}

struct Pass {
    double at;  // seconds from the start
    std::uint32_t failed;
};

struct SlicingCase {
    const char* name;
    std::vector<Pass> passes;
    std::vector<WriterSlice> expected;
};

void PrintTo(const SlicingCase& c, std::ostream* os) {
    *os << c.name;
}

class Slicing : public ::testing::TestWithParam<SlicingCase> {};

TEST_P(Slicing, CountsEachPassAndItsFailedAttemptsInTheSliceOfItsTime) {
    auto recording = std::make_unique<LockRecording>();
    recording->Begin(Start);
    WriterRecord& writer = recording->Writers[0];
    for (const Pass& pass : GetParam().passes) {
        writer.Record(At(pass.at), pass.failed);
    }
    recording->End();
    const std::vector<WriterSlice> slices = writer.Slices();
    ASSERT_EQ(slices.size(), GetParam().expected.size());
    for (std::size_t s = 0; s < slices.size(); ++s) {
        EXPECT_EQ(slices[s].Passes, GetParam().expected[s].Passes) << "slice " << s;
        EXPECT_EQ(slices[s].FailedAttempts, GetParam().expected[s].FailedAttempts) << "slice " << s;
    }
    EXPECT_FALSE(writer.Truncated());
}

INSTANTIATE_TEST_SUITE_P(Passes, Slicing,
                         ::testing::Values(SlicingCase{"NoneNoSlices", {}, {}},
                                           SlicingCase{"TwoInTheFirstSliceOneInTheThird",
                                                       {{0.0, 0}, {0.000099, 3}, {0.00025, 1}},
                                                       {{2, 3}, {0, 0}, {1, 1}}},
                                           SlicingCase{"AReadingBeforeTheStartCountsAsTheStart",
                                                       {{0.00015, 0}, {-0.5, 2}},
                                                       {{1, 2}, {1, 0}}}),
                         [](const ::testing::TestParamInfo<SlicingCase>& info) {
                             return std::string(info.param.name);
                         });

// Past the recording's reach a pass is not recorded, and the recording says so; --stats
// still counts it.
TEST(WriterRecord, APassPastTheReachIsCountedButNotRecordedAndSaysSo) {
    auto recording = std::make_unique<LockRecording>();
    recording->Begin(Start);
    WriterCounts counts;
    WriterRecord& writer = recording->Writers[2];
    writer.Counts = &counts;
    writer.Record(At(1.0), 0);
    writer.Record(At(RecordingReach + 0.01), 1);
    recording->End();
    const std::vector<WriterSlice> slices = writer.Slices();
    EXPECT_EQ(std::accumulate(slices.begin(), slices.end(), 0u,
                              [](unsigned sum, const WriterSlice& s) { return sum + s.Passes; }),
              1u);
    EXPECT_TRUE(writer.Truncated());
    EXPECT_TRUE(recording->Truncated());
    EXPECT_EQ(counts.Passes.load(), 2u);
    EXPECT_EQ(counts.FailedAttempts.load(), 1u);
}

// What the endless writers below share: how many have recorded enough, and how many
// passes all of them have made, recorded or not.
struct Progress {
    std::atomic<int> Ready{0};
    std::atomic<std::uint64_t> Passes{0};
};

struct EndlessWriter {
    WriterRecord* Record;
    Progress* Shared;
};

// A writer as in the program: it records after every pass and never stops.
std::uint32_t EndlessWriterLoop(void* parameter) {
    const auto& writer = *static_cast<EndlessWriter*>(parameter);
    writer.Record->Started();
    for (std::uint64_t pass = 1;; ++pass) {
        writer.Record->Record(PerformanceCounter(), pass % 3 == 0 ? 1 : 0);
        writer.Shared->Passes.fetch_add(1, std::memory_order_relaxed);
        if (pass == 1000) {
            writer.Shared->Ready.fetch_add(1);
        }
    }
}

std::uint64_t RecordedPasses(const LockRecording& recording, std::size_t writer) {
    const std::vector<WriterSlice> slices = recording.Writers[writer].Slices();
    return std::accumulate(slices.begin(), slices.end(), std::uint64_t{0},
                           [](std::uint64_t sum, const WriterSlice& s) { return sum + s.Passes; });
}

TEST(LockRecording, EndedItStandsStillWhileTheWritersRunOnAndKeepsTheCountsInStep) {
    // Left to the writers, which outlive the test as the program's do.
    auto* recording = new LockRecording;
    recording->Begin(PerformanceCounter());
    auto* shared = new Progress;
    auto* counts = new std::array<WriterCounts, WriterCount>;
    auto* writers = new std::array<EndlessWriter, WriterCount>;
    for (std::size_t w = 0; w < WriterCount; ++w) {
        recording->Writers[w].Counts = &(*counts)[w];
        (*writers)[w] = {&recording->Writers[w], shared};
        RunningThread(EndlessWriterLoop, &(*writers)[w]).Release();
    }
    while (shared->Ready.load() < static_cast<int>(WriterCount)) {
        std::this_thread::yield();
    }
    recording->End();

    std::array<std::uint64_t, WriterCount> atTheEnd{};
    for (std::size_t w = 0; w < WriterCount; ++w) {
        atTheEnd[w] = RecordedPasses(*recording, w);
        EXPECT_GE(atTheEnd[w], 1000u);
        EXPECT_EQ((*counts)[w].Passes.load(), atTheEnd[w]);
        // Every recorded pass ended before the end's reading.
        const std::size_t slices = recording->Writers[w].Slices().size();
        EXPECT_LE(static_cast<double>(slices - 1) * SliceSeconds, recording->Ended()) << w;
    }
    EXPECT_FALSE(recording->Truncated());
    // The writers make many more passes, none of them recorded.
    const std::uint64_t passes = shared->Passes.load();
    while (shared->Passes.load() < passes + 6000) {
        std::this_thread::yield();
    }
    for (std::size_t w = 0; w < WriterCount; ++w) {
        EXPECT_EQ(RecordedPasses(*recording, w), atTheEnd[w]);
        EXPECT_EQ((*counts)[w].Passes.load(), atTheEnd[w]);
    }
}

// lockdemo --stats without a recording: its writers count as CountingWriterLoop does
// (started, then after each pass counted unless the end is seen), and once the counting
// has ended the counts stand still while the writers run on. Each writer also counts
// every pass it makes, counted or not, to show that it ran on.
struct CountingOnlyWriter {
    WriterCounts Counts;
    std::atomic<std::uint64_t> Made{0};
};

std::uint32_t CountingOnlyLoop(void* parameter) {
    auto& writer = *static_cast<CountingOnlyWriter*>(parameter);
    WriterCounts& counts = writer.Counts;
    counts.End->Started(counts.Writer);
    for (std::uint32_t pass = 0;; ++pass) {
        if (!counts.End->Seen(counts.Writer)) {
            counts.Add(pass % 3 == 0 ? 1 : 0);
        }
        writer.Made.fetch_add(1, std::memory_order_relaxed);
    }
}

TEST(CountingWriters, EndedTheirCountsStandStillWhileTheyRunOn) {
    // Left to the writers, which outlive the test as the program's do.
    auto* end = new CountingEnd;
    auto* writers = new std::array<CountingOnlyWriter, WriterCount>;
    for (std::size_t w = 0; w < WriterCount; ++w) {
        (*writers)[w].Counts.End = end;
        (*writers)[w].Counts.Writer = w;
        RunningThread(CountingOnlyLoop, &(*writers)[w]).Release();
    }
    const auto total = [writers] {
        std::uint64_t passes = 0;
        for (const CountingOnlyWriter& writer : *writers) {
            passes += writer.Counts.Passes.load();
        }
        return passes;
    };
    while (total() < 6000) {
        std::this_thread::yield();
    }
    end->End();
    const std::uint64_t atTheEnd = total();
    // Every writer makes a thousand more passes (bounded: a minute at most).
    std::array<std::uint64_t, 6> madeAtTheEnd{};
    for (std::size_t w = 0; w < 6; ++w) {
        madeAtTheEnd[w] = (*writers)[w].Made.load();
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (std::size_t w = 0; w < 6; ++w) {
        while ((*writers)[w].Made.load() < madeAtTheEnd[w] + 1000 &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        ASSERT_GE((*writers)[w].Made.load(), madeAtTheEnd[w] + 1000)
            << "writer " << w << " made no more passes";
    }
    EXPECT_EQ(total(), atTheEnd);
}

}  // namespace
