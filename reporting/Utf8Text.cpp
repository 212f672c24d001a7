/*
 * Decodes, checks, repairs and encodes UTF-8. NextCodePoint alone judges whether bytes are well
 * formed; IsValidUtf8 and ValidUtf8 walk a text with it, and their loops end because it moves
 * forward by at least one byte on each call. Utf8Repairs adds a record of the fields that needed
 * repair.
 */
#include "reporting/Utf8Text.h"

#include <algorithm>

// The position must be inside the text: the lead byte is read before any test of the size.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    // Leads 0xc0 and 0xc1 could only begin overlong forms, and those above 0xf4 only values past
    // U+10FFFF, so they end in the last branch together with stray continuation bytes.
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        value = lead & 0x1f;
        least = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        value = lead & 0x0f;
        least = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        value = lead & 0x07;
        least = 0x10000;
    } else {
        ++at;
        return std::nullopt;
    }
    if (text.size() - at < length) {
        ++at;
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xc0) != 0x80) {
            // Only the lead is given up: in 0xc3 0x41 the 0x41 is read again on the next call, as
            // the letter A.
            ++at;
            return std::nullopt;
        }
        // Each further byte adds six bits: 0xe2 0x82 0xac goes from 0x2 through 0x82 to 0x20ac.
        value = (value << 6) | (next & 0x3f);
    }
    // Catches what the lead byte cannot show: 0xe0 0x80 0x80 comes to 0, below least; 0xed 0xa0
    // 0x80 to the surrogate 0xd800; 0xf4 0x90 0x80 0x80 to 0x110000.
    if (value < least || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff)) {
        ++at;
        return std::nullopt;
    }
    at += length;
    return value;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        if (!NextCodePoint(text, at)) {
            return false;
        }
    }
    return true;
}

std::string Utf8Of(char32_t codePoint) {
    std::string bytes;
    if (codePoint < 0x80) {
        bytes += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        bytes += static_cast<char>(0xc0 | (codePoint >> 6));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3f));
    } else if (codePoint < 0x10000) {
        bytes += static_cast<char>(0xe0 | (codePoint >> 12));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3f));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3f));
    } else {
        bytes += static_cast<char>(0xf0 | (codePoint >> 18));
        bytes += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3f));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3f));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3f));
    }
    return bytes;
}

std::string ValidUtf8(std::string_view text, bool* replaced) {
    std::string valid;
    valid.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t from = at;
        if (NextCodePoint(text, at)) {
            valid.append(text.substr(from, at - from));
        } else {
            // One U+FFFD for each bad byte, so a sequence cut off after 0xe2 0x82 leaves two.
            valid += "\xef\xbf\xbd";
            // Set to true but not cleared here, so the caller starts it at false.
            if (replaced != nullptr) {
                *replaced = true;
            }
        }
    }
    return valid;
}

std::string Utf8Repairs::Valid(std::string_view text, const char* field) {
    bool replaced = false;
    std::string valid = ValidUtf8(text, &replaced);
    if (replaced && std::find(fields_.begin(), fields_.end(), field) == fields_.end()) {
        fields_.emplace_back(field);
    }
    return valid;
}
