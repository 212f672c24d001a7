#pragma once

// The command that repeats a run, as one line a user pastes into a shell: every word
// comes back as the very word, and nothing in it (a $( ), a backquote, a brace, a glob,
// a ~, a #, a !, a line end) is run or expanded.
// - bash, zsh and ksh: a word of only plainly safe characters stays as it is; any other
//   is in single quotes, a quote inside as '\'' (so far plain POSIX, which every POSIX
//   shell reads alike). Characters that would move a terminal (controls, line ends, bidi
//   overrides) and bytes that are not UTF-8 go in $'…' with \n, \t, \r and \xHH
//   escapes, so the line stays one visible line: 'a'$'\n''b'. That form is bash's, zsh's
//   and ksh's, not POSIX's: dash, Debian's /bin/sh, reads it as "a$\nb".
// - PowerShell, the shell a Windows terminal opens: single quotes, in which nothing is
//   expanded, each quote (also the typographic ones PowerShell takes for quotes)
//   doubled; a word with controls in double quotes with `n and $([char]0x…) instead.
//   A program name that needs quotes is called with &.

#include <string>
#include <string_view>
#include <vector>

enum class CommandShell { Posix, PowerShell };

// The shell of the system the program runs on.
CommandShell ThisSystemsShell();

// As scripts read it: "posix" or "powershell". ("posix" names the quoting's family, as
// saved files have it, though its $'…' form needs bash, zsh or ksh.)
const char* ShellKey(CommandShell shell);
// As a user reads it: "bash, zsh i ksh" or "PowerShell".
const char* ShellName(CommandShell shell);

std::string ShellWord(std::string_view word, CommandShell shell);

// The words, the program's name first, quoted each and joined by spaces.
std::string ShellCommand(const std::vector<std::string>& words, CommandShell shell);
