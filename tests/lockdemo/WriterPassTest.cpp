#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "lockdemo/demonstration/Writers.h"

namespace {

// A lock whose answers the test decides: it refuses the first `refusals` attempts.
class ScriptedLock {
  public:
    explicit ScriptedLock(int refusals) : refusals_(refusals) {}
    bool TryEnter() {
        ++attempts;
        return attempts > refusals_;
    }
    void Leave() { ++leaves; }

    int attempts = 0;
    int leaves = 0;

  private:
    int refusals_;
};

template <std::int64_t Second>
std::int64_t At() {
    return Second;
}

struct PassCase {
    const char* name;
    CalendarClock clock;
    int refusals;    // failed attempts before the lock is had
    std::int32_t A;  // A the writer brings from its previous pass
    double change;   // what the pass adds to the value
    std::int32_t AAfter;
};

void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}

class WriterPasses : public testing::TestWithParam<PassCase> {};

// Each pass runs on a fresh thread: the random source is per thread.
TEST_P(WriterPasses, ChangeTheValueAsTheSecondAndTheLostAttemptsSelect) {
    const PassCase c = GetParam();
    std::thread([&c] {
        WriterState writer{c.A};
        ScriptedLock lock(c.refusals);
        std::atomic<double> value{1000.0};
        WriterPass(writer, lock, value, c.clock);
        EXPECT_EQ(value.load(), 1000.0 + c.change);
        EXPECT_EQ(writer.A, c.AAfter);
        EXPECT_EQ(lock.attempts, c.refusals + 1);
        EXPECT_EQ(lock.leaves, 1);
    }).join();
}

INSTANTIATE_TEST_SUITE_P(Table, WriterPasses,
                         testing::Values(
                             // Second 1293840000: B 128, S 3 (subtract), A 20, 49, 7.
                             PassCase{"s3_one_loss", At<1293840000>, 1, 0, -114, 20},
                             PassCase{"s3_two_losses", At<1293840000>, 2, 0, -81, 49},
                             PassCase{"s3_three_losses", At<1293840000>, 3, 0, -139, 7},
                             // Second 1293840001: B 76, S 1, A 99, 58, 11.
                             PassCase{"s1_one_loss", At<1293840001>, 1, 0, 7448, 99},
                             PassCase{"s1_two_losses", At<1293840001>, 2, 0, 4332, 58},
                             PassCase{"s1_three_losses", At<1293840001>, 3, 0, 760, 11},
                             // Second 1293840002: B 792, S 2, A 78, 99, 47.
                             PassCase{"s2_one_loss", At<1293840002>, 1, 0, 480, 78},
                             PassCase{"s2_two_losses", At<1293840002>, 2, 0, 396, 99},
                             PassCase{"s2_three_losses", At<1293840002>, 3, 0, 604, 47},
                             // Second 1293840004: B 455, S 0, A 68, 50, 55.
                             PassCase{"s0_one_loss", At<1293840004>, 1, 0, 387, 68},
                             PassCase{"s0_two_losses", At<1293840004>, 2, 0, 405, 50},
                             PassCase{"s0_three_losses", At<1293840004>, 3, 0, 400, 55},
                             // A pass that wins at once keeps the A of the writer's previous pass.
                             PassCase{"s0_previous_a", At<1293840004>, 0, 50, 405, 50},
                             PassCase{"s3_previous_a", At<1293840000>, 0, 7, -139, 7},
                             // Before any failed attempt A is 0: S 2 adds B, S 3 subtracts B.
                             PassCase{"s0_a_zero", At<1293840004>, 0, 0, 455, 0},
                             PassCase{"s1_a_zero", At<1293840001>, 0, 0, -76, 0},
                             PassCase{"s2_a_zero", At<1293840002>, 0, 0, 792, 0},
                             PassCase{"s3_a_zero", At<1293840000>, 0, 0, -128, 0}),
                         [](const auto& c) { return c.param.name; });

TEST(WriterPass, TwoWritersInOneSecondWithOneLossEachMakeTheSameChange) {
    std::vector<double> changes(2);
    std::vector<std::thread> writers;
    for (int i = 0; i < 2; ++i) {
        writers.emplace_back([&changes, i] {
            WriterState writer;
            ScriptedLock lock(1);
            std::atomic<double> value{0.0};
            WriterPass(writer, lock, value, At<1293840001>);
            changes[static_cast<std::size_t>(i)] = value.load();
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    EXPECT_EQ(changes[0], 7448);
    EXPECT_EQ(changes[1], 7448);
}

// Over every B and A the formulas stay within the documented ranges, with no
// division by zero, and the sum stays a whole number.
TEST(ChangeOf, StaysWithinItsRangesForEveryBaseAndRetryDraw) {
    const std::int32_t low[] = {-99, -999, -396, -1997};
    const std::int32_t high[] = {999, 97902, 1014, 99};
    for (std::int32_t S = 0; S < 4; ++S) {
        std::int32_t seenLow = 1 << 30;
        std::int32_t seenHigh = -(1 << 30);
        for (std::int32_t B = 0; B < 1000; ++B) {
            for (std::int32_t A = (S >= 2 ? 1 : 0); A < 100; ++A) {
                const std::int32_t change = ChangeOf(S, B, A);
                seenLow = std::min(seenLow, change);
                seenHigh = std::max(seenHigh, change);
            }
        }
        EXPECT_EQ(seenLow, low[S]) << "S=" << S;
        EXPECT_EQ(seenHigh, high[S]) << "S=" << S;
    }
}

}  // namespace
