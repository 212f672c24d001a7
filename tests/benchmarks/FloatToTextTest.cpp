#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "benchmarks/FloatToText.h"

namespace {

struct Case {
    const char* name;
    long double value;
    const char* text;  // with a comma as the separator
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class FloatToTextCases : public testing::TestWithParam<Case> {};

TEST_P(FloatToTextCases, WritesTheToolkitsGeneralFormat) {
    EXPECT_EQ(FloatToText(GetParam().value, ','), GetParam().text);
}

// The examples the message format is defined by.
INSTANTIATE_TEST_SUITE_P(
    Examples, FloatToTextCases,
    testing::Values(Case{"half", 2.5L, "2,5"}, Case{"negative_half", -2.5L, "-2,5"},
                    Case{"two_thirds", static_cast<long double>(2.0 / 3.0), "0,666666666666667"},
                    Case{"smallest_fixed", static_cast<long double>(0.0001), "0,0001"},
                    Case{"below_fixed", static_cast<long double>(0.00004), "4E-5"},
                    Case{"scientific_with_fraction", static_cast<long double>(0.0000123456789),
                         "1,23456789E-5"},
                    Case{"largest_fixed", 999999999999999.0L, "999999999999999"},
                    Case{"first_scientific", 1e15L, "1E15"},
                    Case{"fifteen_digits", static_cast<long double>(123456789012345.67),
                         "123456789012346"}),
    [](const auto& c) { return c.param.name; });

// The 16th digit is judged after the value was already rounded to 18 digits: a run of
// "499" followed by 5 or more becomes "500" and then rounds the 15 digits up, where a
// single rounding would round down. Each value is the exact double shown in hex.
INSTANTIATE_TEST_SUITE_P(
    DoubleRounding, FloatToTextCases,
    testing::Values(
        // 1.000000000000144995127...
        Case{"near_one", static_cast<long double>(0x1.000000000028dp+0), "1,00000000000015"},
        // 0.66666666666724549994...
        Case{"below_one", static_cast<long double>(0x1.55555555569b3p-1), "0,666666666667246"},
        // 7.0000000000354649950...e-5
        Case{"small_scientific", static_cast<long double>(0x1.2599ed7c7620bp-14),
             "7,00000000003547E-5"},
        // 3.00000000000071499776e20
        Case{"large_scientific", static_cast<long double>(0x1.043561a882d73p+68),
             "3,00000000000072E20"},
        // 1.234000000000284999121...e-3: the 16th digit 4 with 99 after it, 9 next
        Case{"fixed_with_zeros", static_cast<long double>(0x1.437c5692b41e7p-10),
             "0,00123400000000029"}),
    [](const auto& c) { return c.param.name; });

// A carry through fifteen nines leaves the digit 1 and raises the exponent, which can
// move the value across the boundary between the two notations.
INSTANTIATE_TEST_SUITE_P(CarryThroughNines, FloatToTextCases,
                         testing::Values(
                             // 9.999999999999998224...
                             Case{"below_ten", static_cast<long double>(std::nextafter(10.0, 0.0)),
                                  "10"},
                             // 999999999999999.875 becomes 10^15, written in scientific notation
                             Case{"below_fixed_limit", 999999999999999.875L, "1E15"},
                             // 9.99999999999999912e-5 becomes 0.0001, written in fixed notation
                             Case{"below_smallest_fixed",
                                  static_cast<long double>(std::nextafter(0.0001, 0.0)), "0,0001"},
                             Case{"negative_below_one", -0.99999999999999999L, "-1"}),
                         [](const auto& c) { return c.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Notation, FloatToTextCases,
    testing::Values(Case{"positive_zero", 0.0L, "0"}, Case{"negative_zero", -0.0L, "0"},
                    Case{"whole", 42.0L, "42"}, Case{"zeros_padded", 1e14L, "100000000000000"},
                    Case{"trailing_zeros_dropped", 1.5e3L, "1500"},
                    Case{"negative_scientific", -0.00004L, "-4E-5"},
                    Case{"exponent_without_plus", 1e100L, "1E100"},
                    Case{"three_digit_negative_exponent", static_cast<long double>(DBL_TRUE_MIN),
                         "4,94065645841247E-324"},
                    Case{"largest_double", static_cast<long double>(DBL_MAX),
                         "1,79769313486232E308"},
                    Case{"no_grouping", 1234567.25L, "1234567,25"},
                    Case{"typical_seconds", static_cast<long double>(0.0123), "0,0123"}),
    [](const auto& c) { return c.param.name; });

TEST(FloatToText, SpecialValuesHaveTheirNames) {
    EXPECT_EQ(FloatToText(std::numeric_limits<long double>::infinity(), ','), "INF");
    EXPECT_EQ(FloatToText(-std::numeric_limits<long double>::infinity(), ','), "-INF");
    EXPECT_EQ(FloatToText(std::numeric_limits<long double>::quiet_NaN(), ','), "NAN");
}

TEST(FloatToText, UsesTheGivenSeparatorOnly) {
    EXPECT_EQ(FloatToText(2.5L, '.'), "2.5");
    EXPECT_EQ(FloatToText(0.0000123456789L, '.'), "1.23456789E-5");
    EXPECT_EQ(FloatToText(1234567.25L, '.'), "1234567.25");
}

}  // namespace
