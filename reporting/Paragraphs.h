#pragma once

// Paragraphs on a console of a given width: words moved to the next line where they
// would pass it, continuation lines indented, no line longer than the width (a word
// longer than a whole line is cut). Widths in columns, one a code point, as TextColumns.

#include <cstddef>
#include <string>
#include <string_view>

// The paragraph (one line of text, its words between single spaces) wrapped to `width`:
// its first line begins with `first`, each further line with `rest`; every line ends with
// a line end. A sign that belongs to the figure before it ("%", "…", "×", "ms") is never
// the first word of a line.
std::string Wrapped(std::string_view paragraph, std::size_t width, std::string_view first = "",
                    std::string_view rest = "  ");
