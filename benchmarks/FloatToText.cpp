/*
 * Turns a floating-point number into text in three steps that share a Decimal. EighteenDigits
 * fills it from the magnitude, RoundToShownDigits cuts it in place, and Fixed or Scientific lays
 * it out. The order matters, because the cut reads the 16th digit and may raise the exponent on
 * which the choice of layout rests. The sign is put in front at the end, so the steps between see
 * magnitudes only.
 */
#include "benchmarks/FloatToText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

constexpr int ConversionDigits = 18;
constexpr int ShownDigits = 15;

// Significant digits d1 d2 ... (d1 not zero, no trailing zeros) and the exponent E
// such that the magnitude is 0.d1d2... x 10^E.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal EighteenDigits(long double magnitude) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                            std::chars_format::scientific, ConversionDigits - 1);
    (void)error;  // 64 characters always hold 18 digits and an exponent
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = text.find('e');

    Decimal decimal;
    for (char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9') {
            decimal.digits.push_back(c);
        }
    }
    int scientificExponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    // from_chars takes a leading minus but not a plus.
    if (!exponentText.empty() && exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(),
                    scientificExponent);
    // Scientific form has one digit before the point and Decimal none: 123.45 reads 1.2345e+02, so
    // its exponent becomes 3.
    decimal.exponent = scientificExponent + 1;
    return decimal;
}

// Keeps 15 digits, rounding up when the 16th is 5 or more. A carry through all nines
// leaves the single digit 1 and raises the exponent.
void RoundToShownDigits(Decimal& decimal) {
    // The 18 digits are all still there, zeros included, so index 15 exists; the 17th and 18th
    // never count.
    const bool roundUp = decimal.digits[ShownDigits] >= '5';
    decimal.digits.resize(ShownDigits);
    if (roundUp) {
        int i = ShownDigits - 1;
        while (i >= 0 && decimal.digits[static_cast<std::size_t>(i)] == '9') {
            decimal.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            decimal.digits = "1";
            ++decimal.exponent;
        } else {
            ++decimal.digits[static_cast<std::size_t>(i)];
        }
    }
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
    }
}

// With digits 12345, exponent 3 gives 123.45, 5 gives 12345 with no separator, 7 gives 1234500 and
// -2 gives 0.0012345.
std::string Fixed(const Decimal& decimal, char separator) {
    std::string text;
    const int e = decimal.exponent;
    const int count = static_cast<int>(decimal.digits.size());
    if (e > 0) {
        text.append(decimal.digits, 0, static_cast<std::size_t>(std::min(e, count)));
        if (e > count) {
            text.append(static_cast<std::size_t>(e - count), '0');
        } else if (e < count) {
            text.push_back(separator);
            text.append(decimal.digits, static_cast<std::size_t>(e));
        }
    } else {
        text = "0";
        text.push_back(separator);
        text.append(static_cast<std::size_t>(-e), '0');
        text.append(decimal.digits);
    }
    return text;
}

std::string Scientific(const Decimal& decimal, char separator) {
    std::string text(1, decimal.digits.front());
    if (decimal.digits.size() > 1) {
        text.push_back(separator);
        text.append(decimal.digits, 1);
    }
    text.push_back('E');
    // Back to one digit before the point: digits 15 with exponent 17 give 1.5E16.
    const int shown = decimal.exponent - 1;
    if (shown < 0) {
        text.push_back('-');
    }
    text.append(std::to_string(std::abs(shown)));
    return text;
}

}  // namespace

std::string FloatToText(long double value, char decimalSeparator) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    // Negative zero equals 0 as well, so it comes out with no sign.
    if (value == 0) {
        return "0";
    }

    Decimal decimal = EighteenDigits(std::fabs(value));
    RoundToShownDigits(decimal);

    const std::string sign = value < 0 ? "-" : "";
    // Tested after rounding: 999999999999999.9 has exponent 15, but the carry makes it digit 1
    // with exponent 16, which prints as 1E15. At the low end 0.0001 has exponent -3 and stays
    // fixed, while 0.00001 becomes 1E-5.
    if (decimal.exponent >= -3 && decimal.exponent <= ShownDigits) {
        return sign + Fixed(decimal, decimalSeparator);
    }
    return sign + Scientific(decimal, decimalSeparator);
}
