#pragma once

// Opens a file the program wrote in the desktop's browser, for the user to read. True
// when it was handed over; false (the caller then says where the file is) when there is
// no desktop or nothing took it.
// Linux: only in a desktop session (DISPLAY or WAYLAND_DISPLAY): the command $BROWSER
// names when set (its first entry, "%s" replaced by the file, or the file after it),
// otherwise xdg-open, each run directly, with no shell, and the file as one argument.
// Windows: ShellExecuteW "open", after CoInitializeEx as its documentation asks.

#include <string>

bool OpenInBrowser(const std::string& path);
