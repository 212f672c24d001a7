#pragma once

// How a stored layout meets the screen, the same in both backends: its pixels, kept at
// its own pixels per inch, are scaled to the screen's, and its texts are set in the
// font family it names.

#include <cmath>
#include <cstdlib>

inline constexpr const char* StoredFontFamily = "MS Sans Serif";

// The factor from the layout's resolution to the screen's; 1 for a layout that names
// none.
inline double ScaleFactor(int screenPixelsPerInch, int storedPixelsPerInch) {
    return storedPixelsPerInch > 0 ? static_cast<double>(screenPixelsPerInch) / storedPixelsPerInch
                                   : 1.0;
}

inline int Scaled(int pixels, double factor) {
    return static_cast<int>(std::lround(pixels * factor));
}

// A stored font height is negative: the character height without internal leading.
// The pixel height of that character on the screen, at least 1.
inline int StoredFontPixels(int storedHeight, double factor) {
    const int pixels = Scaled(std::abs(storedHeight), factor);
    return pixels > 1 ? pixels : 1;
}
