// The class code and the teacher's token; the count of wrong codes per address.

#include <gtest/gtest.h>

#include <set>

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
    EXPECT_EQ(codes.size(), 200u);
    for (const char lookAlike : std::string("01OIL")) {
        EXPECT_EQ(CodeAlphabet.find(lookAlike), std::string_view::npos);
    }
}

TEST(Secrets, ACodeIsReadInAnyCaseAndNothingElseIsACode) {
    EXPECT_EQ(ClassCodeFrom("k7mq2xpa"), "K7MQ2XPA");
    EXPECT_EQ(ClassCodeFrom("K7MQ2XP"), "");
    EXPECT_EQ(ClassCodeFrom("K7MQ2XPO"), "");
    EXPECT_EQ(ClassCodeFrom("K7MQ2XP\xc5"), "");
}

TEST(Secrets, TokensAre256BitsAndCompareOnlyWhenEqual) {
    const std::string token = NewBoardToken();
    EXPECT_EQ(token.size(), 64u);
    EXPECT_NE(token, NewBoardToken());
    EXPECT_TRUE(SameSecret(token, token));
    std::string other = token;
    other.back() = other.back() == '0' ? '1' : '0';
    EXPECT_FALSE(SameSecret(token, other));
    EXPECT_FALSE(SameSecret(token, token.substr(0, 63)));
    EXPECT_FALSE(SameSecret("", token));
}

TEST(Secrets, Sha256OfAKnownText) {
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(WrongCodes, FiveAMinuteThenWaitUntilTheMinuteIsOver) {
    WrongCodes wrong;
    const auto start = WrongCodes::Clock::time_point{} + std::chrono::hours(1);
    for (int i = 0; i < WrongCodes::AllowedPerMinute; ++i) {
        EXPECT_EQ(wrong.SecondsToWait("10.0.0.5", start), 0);
        wrong.Count("10.0.0.5", start + std::chrono::seconds(i));
    }
    EXPECT_EQ(wrong.SecondsToWait("10.0.0.5", start + std::chrono::seconds(10)), 51);
    EXPECT_EQ(wrong.SecondsToWait("10.0.0.6", start + std::chrono::seconds(10)), 0);
    EXPECT_EQ(wrong.SecondsToWait("10.0.0.5", start + std::chrono::seconds(60)), 0);
}

}  // namespace
