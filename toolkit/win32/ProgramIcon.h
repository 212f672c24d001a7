#pragma once

struct HICON__;
struct HINSTANCE__;

// The program's own icon (its first icon resource) in the size given, large (the
// window's and the taskbar's) or small (the caption's); the system's application icon
// when the program has none. Of the running program, or of the one loaded as given.
HICON__* ProgramIcon(bool captionSize, HINSTANCE__* program = nullptr);
