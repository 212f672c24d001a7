#pragma once

// What the programs' pictures (self-contained SVG files) are written with: numbers as
// SVG reads them whatever the locale, texts escaped for XML, and the step of a time
// axis's ticks.

#include <string>

// A full stop, no grouping, the decimals given.
std::string SvgNumber(double value, int decimals = 1);

// The text with <, > and & escaped; UTF-8 passes as it is.
std::string SvgEscaped(const std::string& text);

// The start of a self-contained SVG file of the given size on a white background, its
// texts in the given font family and size; the picture ends with "</svg>\n".
std::string SvgOpening(double width, double height, const std::string& fontFamily, int fontSize);

// A step of 1, 2 or 5 times a power of ten that divides `span` into about `ticks` parts.
double TickStep(double span, int ticks);
