/*
 * Turns texts and numbers into finished JSON fragments and gives tasks their labels. The functions
 * share no state, and joining the fragments into a document is left to the caller.
 */
#include "comparebench/Json.h"

#include <cmath>
#include <cstdio>

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                json += "\\\"";
                break;
            case '\\':
                json += "\\\\";
                break;
            case '\n':
                json += "\\n";
                break;
            default:
                // Compared as unsigned: where char is signed, the bytes of a UTF-8 letter are
                // negative and would be escaped here.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    json += escaped;
                } else {
                    json += c;
                }
        }
    }
    return json + "\"";
}

std::string JsonNumber(double value, int decimals) {
    // JSON has no way to write NaN or infinity.
    if (!std::isfinite(value)) {
        return "null";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string number = text;
    // Trailing zeros say nothing; "-0" is 0.
    if (number.find('.') != std::string::npos) {
        // 1.500000 becomes 1.5, and 2.000000 becomes "2." and then 2. The test for a full stop
        // keeps 100 from shrinking to 1.
        number.erase(number.find_last_not_of('0') + 1);
        if (number.back() == '.') {
            number.pop_back();
        }
    }
    return number == "-0" ? "0" : number;
}

std::string TaskName(int task, int term, int size) {
    return task <= 3 ? std::to_string(task) + ": Fibonacci " + std::to_string(term)
                     : std::to_string(task) + ": sortowanie " + std::to_string(size);
}
