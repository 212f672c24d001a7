/*
 * Turns an executable's path into a title by cutting out the bare file name, keeping its first
 * character and lowering the rest. Text is walked as UTF-8: a character is decoded to its code,
 * mapped to its small letter by ranges of codes and encoded again. Bytes that form no character
 * pass through unchanged, so malformed input is not lost.
 */
#include "toolkit/ApplicationTitle.h"

namespace {

// Decodes the UTF-8 character at text[at], moving at past it; a byte that starts no
// valid character stands for itself.
char32_t NextCharacter(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // A length of 0 marks a continuation byte or a lead above 0xF7.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length <= 1 || at + length > text.size()) {
        ++at;
        return lead;
    }
    // Keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return lead;
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    at += length;
    return code;
}

void AppendCharacter(std::string& text, char32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

char32_t LowerCaseOf(char32_t c) {
    // Parity is counted from first, not from zero, so the ranges that start at 0x139 and 0x179
    // take odd codes: Ł, 0x141, is 8 past 0x139 and becomes 0x142.
    const auto pairedEven = [c](char32_t first, char32_t last) {  // capitals at even codes
        return c >= first && c <= last && (c - first) % 2 == 0;
    };
    // 0xD7 is the multiplication sign, which sits among the capitals but has no small form.
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return c + 0x20;
    }
    if (pairedEven(0x100, 0x137) || pairedEven(0x14A, 0x177) || pairedEven(0x139, 0x148) ||
        pairedEven(0x179, 0x17E)) {
        return c + 1;
    }
    if (c == 0x178) {
        return 0xFF;
    }
    if ((c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    return c;
}

}  // namespace

std::string LowerCase(std::string_view text) {
    std::string lower;
    lower.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const char32_t c = NextCharacter(text, at);
        // Encoding a stray byte such as 0xB3 would make two bytes of it.
        if (at - start == 1 && c >= 0x80) {
            lower += text[start];  // not a character: kept as the byte it is
        } else {
            AppendCharacter(lower, LowerCaseOf(c));
        }
    }
    return lower;
}

std::string ApplicationTitleFor(std::string_view executablePath) {
    const std::size_t folderEnd = executablePath.find_last_of("/\\");
    std::string_view name =
        folderEnd == std::string_view::npos ? executablePath : executablePath.substr(folderEnd + 1);
    name = name.substr(0, name.find('.'));
    if (name.empty()) {
        return {};
    }
    // The first character may take several bytes; splitting it would leave LowerCase with stray
    // ones. ŁATKA gives Łatka.
    std::size_t firstEnd = 0;
    NextCharacter(name, firstEnd);
    return std::string(name.substr(0, firstEnd)) + LowerCase(name.substr(firstEnd));
}
