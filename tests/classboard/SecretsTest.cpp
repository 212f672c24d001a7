// The class code and the teacher's token; the count of wrong codes per address.

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "classboard/board/Secrets.h"
#include "classboard/board/WrongCodes.h"

namespace {

TEST(Secrets, CodesAreEightSymbolsOfTheAlphabetAndDiffer) {
    std::set<std::string> codes;
    for (int i = 0; i < 200; ++i) {
        const std::string code = NewClassCode();
        ASSERT_EQ(code.size(), CodeLength);
        EXPECT_EQ(code.find_first_not_of(CodeAlphabet), std::string::npos) << code;
        codes.insert(code);
    }
    // The set drops duplicates, so one repeated code would leave it with fewer than 200.
    EXPECT_EQ(codes.size(), 200u);
    for (const char lookAlike : std::string("01OIL")) {
        EXPECT_EQ(CodeAlphabet.find(lookAlike), std::string_view::npos);
    }
}

TEST(Secrets, ACodeIsReadInAnyCaseAndNothingElseIsACode) {
    EXPECT_EQ(ClassCodeFrom("k7mq2xpa"), "K7MQ2XPA");
    // An empty string is the refusal. The inputs have one symbol too few, an O, which the alphabet
    // leaves out, and a last byte outside ASCII, which is negative where char is signed and must
    // not upset the change of case.
    EXPECT_EQ(ClassCodeFrom("K7MQ2XP"), "");
    EXPECT_EQ(ClassCodeFrom("K7MQ2XPO"), "");
    EXPECT_EQ(ClassCodeFrom("K7MQ2XP\xc5"), "");
}

TEST(Secrets, TokensAre256BitsAndCompareOnlyWhenEqual) {
    const std::string token = NewBoardToken();
    // 64 hexadecimal digits of 4 bits each make 256 bits.
    EXPECT_EQ(token.size(), 64u);
    EXPECT_NE(token, NewBoardToken());
    EXPECT_TRUE(SameSecret(token, token));
    std::string other = token;
    // Changes the last digit whatever it was: 0 becomes 1 and anything else becomes 0. A
    // comparison that stopped early would miss it.
    other.back() = other.back() == '0' ? '1' : '0';
    EXPECT_FALSE(SameSecret(token, other));
    // Texts of different length are never equal; comparing only as far as the shorter one reaches
    // would accept both this prefix and the empty text.
    EXPECT_FALSE(SameSecret(token, token.substr(0, 63)));
    EXPECT_FALSE(SameSecret("", token));
}

TEST(Secrets, Sha256OfAKnownText) {
    // The widely published test value for SHA-256, expected in lowercase.
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(WrongCodes, FiveAMinuteThenWaitUntilTheMinuteIsOver) {
    WrongCodes codes;
    // Time is passed in, so the test needs no sleeping and the waits are exact.
    const auto start = WrongCodes::Clock::time_point{} + std::chrono::hours(1);
    for (int i = 0; i < WrongCodes::AllowedPerMinute; ++i) {
        EXPECT_EQ(codes.Tried("10.0.0.5", true, start + std::chrono::seconds(i)), 0) << i;
    }
    // The minute runs from the first wrong code, and the wait is the seconds left plus one: 60 -
    // 10 + 1 = 51, and at second 59 it is 2. These refused tries do not lengthen it, as second 60
    // is free again.
    EXPECT_EQ(codes.Tried("10.0.0.5", true, start + std::chrono::seconds(10)), 51);
    EXPECT_EQ(codes.Tried("10.0.0.5", true, start + std::chrono::seconds(59)), 2);
    // Another address has a count of its own and is not held up.
    EXPECT_EQ(codes.Tried("10.0.0.6", true, start + std::chrono::seconds(10)), 0);
    EXPECT_EQ(codes.Tried("10.0.0.5", true, start + std::chrono::seconds(60)), 0);
}

// Right codes are not counted: a student sending many runs is never held up. Past the
// limit a right code is refused as a wrong one is, with the same wait.
TEST(WrongCodes, RightCodesAreNotCountedButAreRefusedPastTheLimit) {
    WrongCodes codes;
    const auto start = WrongCodes::Clock::time_point{} + std::chrono::hours(1);
    // Three times the limit, all at one moment; the wrong codes after it still get their full
    // allowance.
    for (int i = 0; i < 3 * WrongCodes::AllowedPerMinute; ++i) {
        ASSERT_EQ(codes.Tried("10.0.0.5", false, start), 0) << i;
    }
    for (int i = 0; i < WrongCodes::AllowedPerMinute; ++i) {
        EXPECT_EQ(codes.Tried("10.0.0.5", true, start), 0) << i;
    }
    // 30 seconds remain, plus one, whether the code is right or wrong, so the answer does not tell
    // which it was.
    EXPECT_EQ(codes.Tried("10.0.0.5", false, start + std::chrono::seconds(30)), 31);
    EXPECT_EQ(codes.Tried("10.0.0.5", true, start + std::chrono::seconds(30)), 31);
}

// Wrong codes counted side by side: never more than five pass, whichever thread is first.
TEST(WrongCodes, CodesTriedSideBySideAreCountedEachOnce) {
    WrongCodes codes;
    // One moment shared by all the threads, so no new minute can begin during the test, however
    // slow the machine is.
    const auto now = WrongCodes::Clock::now();
    std::atomic<int> passed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                // No lock is held here, so Tried has to do its own locking. Of 8 x 100 = 800 wrong
                // codes only the allowed number may return 0.
                passed += codes.Tried("10.0.0.5", true, now) == 0 ? 1 : 0;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(passed.load(), WrongCodes::AllowedPerMinute);
}

}  // namespace
