#pragma once

// Text from a file or a name shown on a terminal. A terminal acts on what it is sent:
// C0 and C1 controls start its escape sequences (U+009B is a CSI, U+009D an OSC), line
// ends and carriage returns let a field draw lines of its own, and bidi overrides turn
// what follows around. Each of these, DEL, the line and paragraph separators and every
// byte that is not UTF-8 is shown as a visible escape instead: "\n", "\t", "\r", "\x1b",
// "\x9b" (a C1 control or a stray byte), "\u202e"; everything else is kept as it is.

#include <string>
#include <string_view>

std::string TerminalSafe(std::string_view text);

// Whether the code point is one of those shown escaped.
bool MovesTheTerminal(char32_t codePoint);
