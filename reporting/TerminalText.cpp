/*
 * Rewrites a text one code point at a time: NextCodePoint decodes, and MovesTheTerminal decides
 * what may not pass as it is. What passes is copied as its original bytes, and the rest goes out
 * as ASCII escapes.
 */
#include "reporting/TerminalText.h"

#include <cstdio>
#include <optional>

#include "reporting/Utf8Text.h"

bool MovesTheTerminal(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x061c || c == 0x200e || c == 0x200f ||
           (c >= 0x2028 && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

namespace {

std::string Escape(const char* format, unsigned value) {
    char text[12];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::string TerminalSafe(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t from = at;
        const std::optional<char32_t> c = NextCodePoint(text, at);
        if (!c) {
            // A failed decode consumes one byte, so text[from] is all there is to show. The cast
            // keeps a signed char 0xff from being printed as ffffffff.
            shown += Escape("\\x%02x", static_cast<unsigned char>(text[from]));
        } else if (!MovesTheTerminal(*c)) {
            shown.append(text.substr(from, at - from));
        } else if (*c == '\n') {
            shown += "\\n";
        } else if (*c == '\t') {
            shown += "\\t";
        } else if (*c == '\r') {
            shown += "\\r";
        } else if (*c <= 0xff) {
            shown += Escape("\\x%02x", static_cast<unsigned>(*c));
        } else {
            // Four digits are enough: the highest code point escaped is U+2069.
            shown += Escape("\\u%04x", static_cast<unsigned>(*c));
        }
    }
    return shown;
}
