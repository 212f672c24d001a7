// The lineage of the changes from small store logs made by hand: which changes are lost,
// to whose store, and what they add up to, as the writers without a lock would record
// them (a load, then an exchange that tells what it replaced, the writer in the
// number's fraction).

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "lockdemo/experiment/lineage/Lineage.h"
#include "lockdemo/experiment/lineage/NumberTag.h"

namespace {

// One step of a made-up run: writer w (1 to 6) reads the number, or stores its change.
struct Step {
    std::uint32_t Writer;
    bool Store;
    std::int32_t Change = 0;
    std::int64_t ReadLate = 0;  // a store's counter reading taken that much after it
};
Step Reads(std::uint32_t w) {
    return {w, false};
}
Step Stores(std::uint32_t w, std::int32_t change) {
    return {w, true, change};
}
Step StoresReadLate(std::uint32_t w, std::int32_t change, std::int64_t late) {
    return {w, true, change, late};
}

// Writer w makes `count` changes of +1, each read from the one before.
void ChangesInTurn(std::vector<Step>& steps, std::uint32_t w, int count) {
    for (int pass = 0; pass < count; ++pass) {
        steps.push_back(Reads(w));
        steps.push_back(Stores(w, 1));
    }
}

// Plays the steps on one number as the unguarded writers do and returns their records.
StoreLog Play(const std::vector<Step>& steps, int tagBits,
              StoreKind kind = StoreKind::LoadThenExchange) {
    StoreLog log;
    log.Kind = kind;
    log.TagBits = tagBits;
    log.TicksPerSecond = 1'000'000'000;
    const NumberTag tag{tagBits};
    double number = 0;
    std::array<double, WriterCount> read{};
    std::array<std::int64_t, WriterCount> readAt{};
    std::atomic<std::size_t> budget{0};
    std::int64_t now = 0;
    for (const Step& step : steps) {
        const std::size_t w = step.Writer - 1;
        now += 10;
        if (!step.Store) {
            read[w] = number;
            readAt[w] = now;
            continue;
        }
        const double stored =
            tag.Tagged(WholePart(read[w]) + step.Change, step.Writer, log.Writers[w].Size());
        const std::int64_t reading = now + step.ReadLate;
        const StoreRecord record{BitsOf(read[w]), BitsOf(number), reading,
                                 static_cast<std::uint32_t>(reading - readAt[w]), step.Change};
        EXPECT_TRUE(log.Writers[w].Append(record, budget));
        number = stored;
    }
    return log;
}

struct LineageCase {
    const char* name;
    std::vector<Step> steps;
    std::set<std::pair<std::uint32_t, std::uint64_t>> lost;                    // (writer, pass)
    std::vector<std::pair<std::pair<int, int>, std::uint64_t>> overwrittenBy;  // the non-zero
    double finalValue;
};

void PrintTo(const LineageCase& c, std::ostream* os) {
    *os << c.name;
}

class HandMadeLogs : public testing::TestWithParam<LineageCase> {};

TEST_P(HandMadeLogs, TellWhatWasLostAndToWhom) {
    const LineageCase& c = GetParam();
    const StoreLog log = Play(c.steps, 16);
    std::uint64_t stores = 0;
    std::int64_t sum = 0;
    for (const Step& step : c.steps) {
        stores += step.Store ? 1 : 0;
        sum += step.Store ? step.Change : 0;
    }
    const Lineage lineage = TraceLineage(log, stores);
    EXPECT_TRUE(lineage.Complete);
    EXPECT_EQ(lineage.Unplaced, 0u);
    EXPECT_EQ(lineage.FinalValue, c.finalValue);
    EXPECT_EQ(lineage.SumOfChanges, sum);
    EXPECT_EQ(lineage.Lost, c.lost.size());
    EXPECT_EQ(static_cast<double>(lineage.LostSum), static_cast<double>(sum) - c.finalValue);

    WriterMatrix expected{};
    for (const auto& [cell, count] : c.overwrittenBy) {
        expected[cell.first - 1][cell.second - 1] = count;
    }
    EXPECT_EQ(lineage.OverwrittenBy, expected);

    std::set<std::pair<std::uint32_t, std::uint64_t>> toldLost;
    for (const LineageExample& example : lineage.Examples) {
        toldLost.insert({example.Lost.Writer, example.Lost.Pass});
        EXPECT_NE(example.Lost.Writer, example.Overwrite.Writer);
    }
    EXPECT_EQ(toldLost, c.lost) << "each lost change told, none kept";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandMadeLogs,
    testing::Values(
        // Both read 0; writer 2's store lands on writer 1's.
        LineageCase{"fork_of_two_writers",
                    {Reads(1), Reads(2), Stores(1, 5), Stores(2, 7)},
                    {{1, 0}},
                    {{{1, 2}, 1}},
                    7},
        // Writer 1 read 0, then writer 2 made three changes in turn, all overwritten
        // by writer 1's late store.
        LineageCase{"stale_read_drops_several",
                    {Reads(1), Reads(2), Stores(2, 1), Reads(2), Stores(2, 2), Reads(2),
                     Stores(2, 3), Stores(1, 10)},
                    {{2, 0}, {2, 1}, {2, 2}},
                    {{{2, 1}, 3}},
                    10},
        LineageCase{"chain_of_three",
                    {Reads(1), Stores(1, 1), Reads(2), Stores(2, 2), Reads(3), Stores(3, 3)},
                    {},
                    {},
                    6},
        // Writers 1 and 2 store the same value; writer 3 read writer 2's, so writer 1's
        // is the lost one, which the values alone could not tell.
        LineageCase{"equal_values_by_different_writers",
                    {Reads(1), Reads(2), Stores(1, 4), Stores(2, 4), Reads(3), Stores(3, 1)},
                    {{1, 0}},
                    {{{1, 2}, 1}},
                    5},
        // Writer 3 read writer 2's change and built on it, and both were overwritten by
        // writer 1, who had read before either.
        LineageCase{"lost_with_a_change_that_read_it",
                    {Reads(1), Reads(2), Stores(2, 1), Reads(3), Stores(3, 2), Stores(1, 10)},
                    {{2, 0}, {3, 0}},
                    {{{2, 1}, 1}, {{3, 1}, 1}},
                    10},
        // A store that read from before a lost one, and a later one that read the lost
        // one: the first later store whose ancestry lacks it is the overwrite.
        LineageCase{"overwrite_is_the_first_store_without_it",
                    {Reads(1), Reads(2), Reads(3), Stores(1, 1), Stores(2, 2), Reads(1),
                     Stores(3, 4), Stores(1, 8)},
                    {{1, 0}, {3, 0}},
                    {{{1, 2}, 1}, {{3, 1}, 1}},
                    10}),
    [](const auto& info) { return info.param.name; });

// Writer 1 reads 0 and stores only after writer 2 has made twenty changes, each on the
// one before: all twenty are lost to writer 1's store. The examples come from across
// that time, in its order, none twice, the first not from the way's very first loss;
// and each tells every store from the overwriting writer's read on to the overwrite,
// one by one or counted where too many lie between.
TEST(Examples, SpreadOverTheLossesAndCountTheStoresNotTold) {
    std::vector<Step> steps{Reads(1)};
    ChangesInTurn(steps, 2, 20);
    steps.push_back(Stores(1, 100));
    const Lineage lineage = TraceLineage(Play(steps, 16), 21);
    ASSERT_EQ(lineage.Lost, 20u);
    ASSERT_EQ(lineage.Examples.size(), LineageExampleCount);
    EXPECT_NE(lineage.Examples.front().Lost.Pass, 0u)
        << "the very first loss is not the first told";
    std::set<std::uint64_t> told;
    std::int64_t previous = -1;
    for (const LineageExample& example : lineage.Examples) {
        EXPECT_EQ(example.Lost.Writer, 2u);
        EXPECT_EQ(example.Overwrite.Writer, 1u);
        EXPECT_TRUE(told.insert(example.Lost.Pass).second) << "told twice";
        EXPECT_GT(example.Lost.AtNs, previous) << "in time order";
        previous = example.Lost.AtNs;
        // Writer 1 read the starting value: all 21 stores lie between its read and its
        // store, the overwrite.
        std::uint64_t stores = 0;
        bool counted = false;
        for (const LineageStep& step : example.Steps) {
            stores += step.Skipped > 0 ? step.Skipped : (step.Store ? 1 : 0);
            counted = counted || step.Skipped > 0;
        }
        EXPECT_EQ(stores, 21u) << "pass " << example.Lost.Pass;
        EXPECT_TRUE(counted) << "pass " << example.Lost.Pass;
        EXPECT_TRUE(std::is_sorted(
            example.Steps.begin(), example.Steps.end(),
            [](const LineageStep& a, const LineageStep& b) { return a.AtNs < b.AtNs; }));
    }
}

// Writer 1's store reads the counter late, after writer 4 has begun to read it: the
// race is still told in the order it can have happened, the read after the store it saw
// and before the stores it did not.
TEST(Examples, TellAReadAfterTheStoreItSawWhoseReadingCameLate) {
    const std::vector<Step> steps{
        Reads(2), Stores(2, 1), Reads(3),    Reads(1), StoresReadLate(1, 1, 100),
        Reads(4), Stores(3, 1), Stores(4, 1)};
    const Lineage lineage = TraceLineage(Play(steps, 16), 4);
    ASSERT_EQ(lineage.Lost, 1u);
    ASSERT_EQ(lineage.Examples.size(), 1u);
    const LineageExample& example = lineage.Examples.front();
    ASSERT_EQ(example.Lost.Writer, 3u);
    ASSERT_EQ(example.Overwrite.Writer, 4u);
    std::vector<std::pair<std::uint32_t, bool>> told;  // (writer, store)
    for (const LineageStep& step : example.Steps) {
        told.emplace_back(step.Writer, step.Store);
    }
    const std::vector<std::pair<std::uint32_t, bool>> expected{
        {3, false}, {1, true}, {4, false}, {3, true}, {4, true}};
    EXPECT_EQ(told, expected);
    EXPECT_TRUE(
        std::is_sorted(example.Steps.begin(), example.Steps.end(),
                       [](const LineageStep& a, const LineageStep& b) { return a.AtNs < b.AtNs; }));
}

// Twelve losses, the first eight within the first tenth of their time: picking from
// the tenths' middles would leave too few for ten examples, so ten are told all the same.
TEST(Examples, AreAsManyAsTheLossesAllowWhenTheyCrowdAtTheStart) {
    std::vector<Step> steps{Reads(1)};
    ChangesInTurn(steps, 2, 8);
    steps.insert(steps.end(), 400, Reads(3));  // time passes, nothing is stored
    ChangesInTurn(steps, 2, 4);
    steps.push_back(Stores(1, 100));
    const Lineage lineage = TraceLineage(Play(steps, 16), 13);
    ASSERT_EQ(lineage.Lost, 12u);
    EXPECT_EQ(lineage.Examples.size(), LineageExampleCount);
}

// The tag keeps the number whole and exact up to its limit, and gives back who stored.
TEST(NumberTagTest, CarriesTheWriterAndCountBesideAnExactWholeNumber) {
    for (const int bits : {8, 16}) {
        const NumberTag tag{bits};
        for (const double whole : {0.0, -1.0, 1.0, -4521.0, tag.Limit() - 1, -(tag.Limit() - 1)}) {
            for (const std::uint64_t count : {std::uint64_t{0}, std::uint64_t{31},
                                              std::uint64_t{8191}, std::uint64_t{123457}}) {
                const double tagged = tag.Tagged(whole, 6, count);
                EXPECT_EQ(WholePart(tagged), whole) << bits << " bits, " << whole;
                EXPECT_EQ(tag.Writer(tagged), 6u);
                EXPECT_EQ(tag.CountResidue(tagged), count % tag.CountModulus());
            }
        }
    }
}

// Writer 1 stores 0 again with the residue its first store had: the stores of writer 3
// and writer 2 replaced equal bits, and only writer 3's lets the chain go on, though
// writer 2 comes first. Each read is the store's own, as a compare-and-swap's: a tag of
// one residue bit names no plain load's store.
TEST(ReplacedBits, RepeatedAreToldApartByWhatFollows) {
    const StoreLog log = Play({Reads(1), Stores(1, 0), Reads(3), Stores(3, 7), Reads(1),
                               Stores(1, 1), Reads(1), Stores(1, -8), Reads(2), Stores(2, 2)},
                              4, StoreKind::CompareAndSwap);
    const Lineage lineage = TraceLineage(log, 5);
    EXPECT_TRUE(lineage.Complete);
    EXPECT_EQ(lineage.Unplaced, 0u);
    EXPECT_EQ(lineage.Lost, 0u);
    EXPECT_EQ(lineage.FinalValue, 2);
}

// Under a lock the takings' serials give the chain: nothing is lost.
TEST(LockedLog, FollowsTheSerials) {
    StoreLog log;
    log.TicksPerSecond = 1'000'000'000;
    std::atomic<std::size_t> budget{0};
    double number = 0;
    const std::vector<std::pair<std::size_t, std::int32_t>> takings{
        {0, 3}, {1, -2}, {0, 5}, {2, 7}};
    for (std::size_t serial = 0; serial < takings.size(); ++serial) {
        const auto [w, change] = takings[serial];
        log.Writers[w].Append(
            {BitsOf(number), serial, static_cast<std::int64_t>(serial + 1), 0, change}, budget);
        number += change;
    }
    const Lineage lineage = TraceLineage(log, takings.size());
    EXPECT_TRUE(lineage.Complete);
    EXPECT_EQ(lineage.Unplaced, 0u);
    EXPECT_EQ(lineage.Lost, 0u);
    EXPECT_EQ(lineage.FinalValue, 13);
}

}  // namespace
