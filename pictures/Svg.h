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

// A rectangle (at least half a pixel wide, so that a short one still shows) and a text
// (escaped here), each with further attributes as given, " class=\"x\"" and the like.
std::string SvgRect(double x, double y, double width, double height, const std::string& fill,
                    const std::string& extra = "");
std::string SvgText(double x, double y, const std::string& text, const std::string& extra = "");

// Counts shaded on a logarithmic scale against the busiest: the level 0..levels-1 of a
// count (-1 for none), and the colour of a level, from a pale to a deep blue. A thread
// that holds a processor alone makes far more passes than one that shares it.
int ShadeLevel(double count, double busiest, int levels);
std::string BlueShade(int level);
