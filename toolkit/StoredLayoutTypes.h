#pragma once

// A window's stored layout as plain tables, made from its Designer layout at build time
// (cmake/UiToStoredLayout.cmake), for a window toolkit without a layout loader of its
// own. Positions, sizes and font heights are pixels at the layout's PixelsPerInch; font
// heights are negative (character height without internal leading), 0 for the form's.

#include <span>

namespace stored_layout {

struct StoredSize {
    int Width;
    int Height;
};

struct StoredRect {
    int X;
    int Y;
    int Width;
    int Height;
};

struct StoredForm {
    const wchar_t* Caption;
    int Left;
    int Top;
    StoredSize OuterSize;  // frame included
    int PixelsPerInch;
    int FontHeight;
};

struct StoredControl {
    const wchar_t* ClassName;  // TLabel, TComboBox, TButton
    const wchar_t* Name;
    StoredRect Geometry;  // in the client area
    const wchar_t* Text;  // caption, or the selected item's text
    int FontHeight;
    std::span<const wchar_t* const> Items;
    int Selected;  // -1 for none
    int ItemHeight;
};

// A control whose click calls the form's handler of that name.
struct StoredClick {
    const wchar_t* Sender;
    const wchar_t* Handler;
};

}  // namespace stored_layout
