/*
 * Pins down the exact numbers RandomSource draws from known states, the seed CalendarSeed makes
 * from a time, and the independence of the threads' states. Cases that rely on the starting state
 * draw on a new thread and hand the values back, so the comparison with the known sequence happens
 * on the test's own thread.
 */
#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

#include "Latch.h"
#include "core/RandomSource.h"

namespace {

std::vector<std::int32_t> FiveDraws() {
    std::vector<std::int32_t> draws;
    for (int i = 0; i < 5; ++i) {
        draws.push_back(RandomSource::Draw());
    }
    return draws;
}

template <class Work>
auto ResultOnFreshThread(Work work) {
    // Work must return a value, because a void result could not be declared here; join returns
    // only after the assignment, so the read below cannot race.
    decltype(work()) result;
    std::thread([&] { result = work(); }).join();
    return result;
}

const std::vector<std::int32_t> FromStateOne{346, 130, 10982, 1090, 11656};

TEST(RandomSource, FreshThreadStartsFromStateOne) {
    EXPECT_EQ(ResultOnFreshThread(FiveDraws), FromStateOne);
}

TEST(RandomSource, SeedSetsTheStateAndTakesOneStep) {
    EXPECT_EQ(ResultOnFreshThread([] {
                  RandomSource::Seed(0);
                  return FiveDraws();
              }),
              FromStateOne);
    // Seeding with 1 uses up the step that would have given 346, so the draws begin at 130, one
    // place further along FromStateOne.
    EXPECT_EQ(ResultOnFreshThread([] {
                  RandomSource::Seed(1);
                  return FiveDraws();
              }),
              (std::vector<std::int32_t>{130, 10982, 1090, 11656, 7117}));
}

TEST(RandomSource, CalendarSeedKeepsTheLow32BitsOfTheProduct) {
    EXPECT_EQ(CalendarSeed(1293840000), 1054843904u);
    EXPECT_EQ(CalendarSeed(0), 0u);
    // Only the low 32 bits of the seconds take part.
    EXPECT_EQ(CalendarSeed(1293840000 + (std::int64_t{1} << 32)), 1054843904u);
}

TEST(RandomSource, DrawsStayWithin15Bits) {
    ResultOnFreshThread([] {
        RandomSource::Seed(0xFFFFFFFFu);
        for (int i = 0; i < 100000; ++i) {
            const std::int32_t draw = RandomSource::Draw();
            if (draw < 0 || draw > 32767) {
                ADD_FAILURE() << draw;
                return 0;
            }
        }
        return 0;
    });
}

// Two threads interleave their draws step by step; the one that reseeds must not move
// the other off the sequence it would draw alone.
TEST(RandomSource, SeedingOnOneThreadLeavesAnotherUnchanged) {
    // The latches force one order: beside draws once, seeder reseeds and draws, then beside takes
    // its other four. A shared state would change those four.
    Latch otherSeeded(1);
    Latch firstDrawn(1);
    std::vector<std::int32_t> drawnBeside;
    std::thread beside([&] {
        drawnBeside.push_back(RandomSource::Draw());
        firstDrawn.count_down();
        otherSeeded.wait();
        for (int i = 0; i < 4; ++i) {
            drawnBeside.push_back(RandomSource::Draw());
        }
    });
    std::thread seeder([&] {
        firstDrawn.wait();
        RandomSource::Seed(123456789);
        RandomSource::Draw();
        otherSeeded.count_down();
    });
    beside.join();
    seeder.join();
    EXPECT_EQ(drawnBeside, FromStateOne);
}

}  // namespace
