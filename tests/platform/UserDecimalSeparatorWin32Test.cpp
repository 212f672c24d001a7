/*
 * Checks the decimal separator looked up for named Windows locales, and the one reported for the
 * current user.
 */
#include <gtest/gtest.h>

#include "platform/win32/UserDecimalSeparator.h"

namespace {

struct LocaleCase {
    const char* name;
    char separator;
};

class DecimalSeparatorOfLocales : public testing::TestWithParam<LocaleCase> {};

TEST_P(DecimalSeparatorOfLocales, IsTheLocalesOwn) {
    EXPECT_EQ(DecimalSeparatorOfLocale(GetParam().name), GetParam().separator);
}

INSTANTIATE_TEST_SUITE_P(Table, DecimalSeparatorOfLocales,
                         testing::Values(LocaleCase{"pl-PL", ','}, LocaleCase{"de-DE", ','},
                                         LocaleCase{"en-US", '.'}, LocaleCase{"ja-JP", '.'}),
                         [](const auto& c) {
                             // Test names may not contain a hyphen, so "pl-PL" becomes "pl". Two
                             // locales of one language would clash, as names must be unique.
                             return std::string(1, c.param.name[0]) + c.param.name[1];
                         });

// The result depends on the user's settings, so only the permitted characters are checked.
TEST(UserDecimalSeparator, IsACommaOrAFullStop) {
    const char separator = UserDecimalSeparator();
    EXPECT_TRUE(separator == ',' || separator == '.') << separator;
}

}  // namespace
