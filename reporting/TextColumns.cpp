/*
 * Pads by code points rather than bytes, so that Polish letters, two bytes each, still line up;
 * both alignments share Padding and differ only in its side.
 */
#include "reporting/TextColumns.h"

#include <algorithm>

namespace {

std::string Padding(std::string_view text, std::size_t width, std::size_t least) {
    const std::size_t columns = TextColumns(text);
    // Compared before subtracting, as the unsigned difference would wrap for a text wider than
    // width. With width 5 and least 1, three columns get 2 spaces and seven get 1.
    return std::string(std::max(width > columns ? width - columns : 0, least), ' ');
}

}  // namespace

std::size_t TextColumns(std::string_view text) {
    // Every byte but a continuation byte starts a code point.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string LeftAligned(std::string_view text, std::size_t width, std::size_t least) {
    return std::string(text) + Padding(text, width, least);
}

std::string RightAligned(std::string_view text, std::size_t width, std::size_t least) {
    return Padding(text, width, least) + std::string(text);
}
