/*
 * Makes the pieces of an SVG picture as strings, which the caller joins after SvgOpening and
 * closes itself. Coordinates and sizes go through SvgNumber, and SvgText escapes its text; fill,
 * font family and the extra attributes go in as given, so they must already be valid there.
 * TickStep, ShadeLevel and BlueShade choose the steps and colours of a chart and write no
 * elements.
 */
#include "pictures/Svg.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

std::string SvgNumber(double value, int decimals) {
    std::array<char, 64> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                       std::chars_format::fixed, decimals);
    // to_chars adds no terminating zero, so the string ends where it stopped writing.
    return std::string(text.data(), written.ptr);
}

// One pass over the original text, so the & of an escape just added is not escaped again: "a<b&c"
// becomes "a&lt;b&amp;c". Quotation marks stay as they are, which suits the text between tags but
// not an attribute's value.
std::string SvgEscaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        escaped += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    }
    return escaped;
}

std::string SvgOpening(double width, double height, const std::string& fontFamily, int fontSize) {
    const std::string w = SvgNumber(width);
    const std::string h = SvgNumber(height);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\" font-family=\"" +
           fontFamily + "\" font-size=\"" + std::to_string(fontSize) +
           "\">\n"
           "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
}

// Both arguments must be above zero because of the logarithm. Span 37 in 10 ticks: rough 3.7,
// power 1, and 5 is the first step that is not smaller.
double TickStep(double span, int ticks) {
    const double rough = span / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double step : {1.0, 2.0, 5.0}) {
        if (step * power >= rough) {
            return step * power;
        }
    }
    // Rough was above 5 powers of ten: span 70 in 10 ticks gives 7, so the step is 10.
    return 10 * power;
}

std::string SvgRect(double x, double y, double width, double height, const std::string& fill,
                    const std::string& extra) {
    return "<rect x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) + "\" width=\"" +
           SvgNumber(std::max(width, 0.5)) + "\" height=\"" + SvgNumber(height) + "\" fill=\"" +
           fill + "\"" + extra + "/>\n";
}

std::string SvgText(double x, double y, const std::string& text, const std::string& extra) {
    return "<text x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) + "\"" + extra + ">" +
           SvgEscaped(text) + "</text>\n";
}

int ShadeLevel(double count, double busiest, int levels) {
    if (count <= 0) {
        return -1;
    }
    // log1p keeps small counts apart, and the floor of 1 for the busiest avoids a division by
    // zero. With 5 levels, count 9 against 99 gives half, 2.5, so level 2.
    const double part = std::log1p(count) / std::log1p(std::max(busiest, 1.0));
    // The busiest count itself gives part 1, one level too high, and is clamped to the last.
    return std::clamp(static_cast<int>(part * levels), 0, levels - 1);
}

std::string BlueShade(int level) {
    // Level 0 is rgb(195,225,255), level 4 rgb(91,121,255). From level 8 on the red would fall
    // below zero, so it is held there.
    const int light = 235 - level * 26;
    return "rgb(" + std::to_string(std::max(light - 40, 0)) + "," +
           std::to_string(std::max(light - 10, 0)) + ",255)";
}
