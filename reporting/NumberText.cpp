/*
 * Formats figures with std::to_chars, which ignores the C locale, then swaps its point for the
 * caller's separator. Duration settles the rounding and the unit and leaves the digits to Decimal.
 * The counting functions pick the Polish word form that follows the number.
 */
#include "reporting/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

std::string Decimal(double value, int decimals, char separator) {
    std::array<char, 64> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                       std::chars_format::fixed, decimals);
    std::string decimal(text.data(), written.ptr);
    // With no decimals to_chars writes no point, and there is nothing to swap.
    if (const std::size_t point = decimal.find('.'); point != std::string::npos) {
        decimal[point] = separator;
    }
    return decimal;
}

std::string OnProcessors(int count) {
    return std::to_string(count) + (count == 1 ? " procesorze" : " procesorach");
}

std::string FromProcessors(int count) {
    return std::to_string(count) + (count == 1 ? " procesora" : " procesorów");
}

std::string Duration(double seconds, char separator) {
    if (seconds == 0) {
        return "0 ms";
    }
    // Rounded to three significant digits first, so that 0.99996 s is "1,00 s", not
    // "1000 ms".
    std::array<char, 64> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), seconds,
                                       std::chars_format::scientific, 2);
    double rounded = 0;
    std::from_chars(text.data(), written.ptr, rounded);
    const bool milliseconds = std::abs(rounded) < 1;
    const double value = milliseconds ? rounded * 1000 : rounded;
    // The digits before the point: 13.5 has a log10 of about 1.13, so whole is 2 and one decimal
    // is left; 0.0135 gives -1 and so four decimals. The 1e-9 keeps a power of ten from falling
    // just under its integer.
    const int whole = static_cast<int>(std::floor(std::log10(std::abs(value)) + 1e-9)) + 1;
    return Decimal(value, std::max(3 - whole, 0), separator) + (milliseconds ? " ms" : " s");
}

std::string Counted(int count, std::string_view one, std::string_view few, std::string_view many) {
    const int last = count % 10;
    const int lastTwo = count % 100;
    // 21 ends in 1 but is not 1, so it takes many; 112 ends in 2, but its last two digits send it
    // to many as well.
    const std::string_view form = count == 1 ? one
                                  : last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14)
                                      ? few
                                      : many;
    return std::to_string(count) + " " + std::string(form);
}
