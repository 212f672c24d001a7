#pragma once

// Opens a page the program wrote in the desktop's browser, for the user to read. True
// when the opener took it; false (the caller then says where the page is) when there is
// no desktop, the opener cannot be started or it ends with a failure.
// The page goes to the opener as an absolute path, so that no name is ever read as one
// of its options.
// Linux: only in a desktop session (DISPLAY or WAYLAND_DISPLAY): the command $BROWSER
// names when set (its first entry, its one "%s" replaced by the page, or the page after
// it; "%%" is "%"), otherwise xdg-open, each run directly, with no shell, and the page as
// one argument. The opener's exit status is waited for a few seconds: openers that hand
// the page on end by then, and one that still runs is a browser showing it.
// Windows: ShellExecuteW "open", after CoInitializeEx as its documentation asks, for an
// existing file whose name ends in ".html" only, so that nothing but a page is opened
// (never a program started).

#include <string>

bool OpenInBrowser(const std::string& path);
