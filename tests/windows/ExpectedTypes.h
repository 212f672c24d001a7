#pragma once

// The types of the window expectations, shared by the window tests of both toolkits:
// texts are UTF-8, as the programs' own texts are.

#include <string>
#include <vector>

#include "core/ResultFiles.h"

namespace expected {

struct Rect {
    int x;
    int y;
    int width;
    int height;
};

struct Size {
    int width;
    int height;
};

struct Control {
    std::string name;
    std::string className;
    Rect stored;       // at 120 pixels per inch
    std::string text;  // caption, or the text the box shows at start
    int fontHeight;    // the control's own font height in pixels; 0 for the form's font
};

inline constexpr int FormFontHeight = 14;
inline constexpr int StoredPixelsPerInch = 120;
inline constexpr Size StoredPosition{208, 134};

// The captions name the real result folder of the platform.
inline std::string FolderCaption() {
    return ResultFolder();
}

}  // namespace expected
