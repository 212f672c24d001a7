#pragma once

// Texts set in columns on a terminal, where every character the programs' tables hold
// takes one column: widths counted in code points, not bytes.

#include <cstddef>
#include <string>
#include <string_view>

// The columns the text takes: its code points.
std::size_t TextColumns(std::string_view text);

// The text brought to `width` columns with spaces after it (LeftAligned) or before it
// (RightAligned); at least `least` spaces, also where it is that wide already.
std::string LeftAligned(std::string_view text, std::size_t width, std::size_t least = 0);
std::string RightAligned(std::string_view text, std::size_t width, std::size_t least = 0);
