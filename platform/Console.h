#pragma once

// The console services of the console programs.

// A console write that fails because its reader has gone (a closed pipe) is not
// reported and does not end the program: the stream is marked bad and writes nothing
// more. Call once at start-up.
void KeepRunningWhenOutputCloses();

// The console's "press any key" pause. It returns after one key press, or at once when
// there is nothing to read a key from.
// - Windows: the command processor's own PAUSE, with its own prompt.
// - Elsewhere: shows PausePrompt, then on a terminal waits for one key press (no Enter
//   needed; every byte the key sent is taken, so nothing is left for the shell) and
//   restores the terminal's mode afterwards, also when the wait is ended by Ctrl+C.
//   When standard input is no terminal, one byte is read, and the pause ends at once at
//   the end of input. A line end follows.
void PauseForKeyPress();

inline constexpr const char* PausePrompt = "Aby kontynuować, naciśnij dowolny klawisz . . . ";

#include <cstdio>
#include <string>

// Whether standard error is a terminal, where a line may be rewritten in place: on
// Windows a console (the null device is none), elsewhere a terminal.
bool ErrorOutputIsTerminal();

// The columns the programs' paragraphs are wrapped to: COLUMNS where it holds a width
// (20 to 1000), as a shell sets it or a user asks; else the width of the terminal or
// console standard output shows in; else, where output goes to a file or a pipe,
// DefaultConsoleColumns.
int ConsoleColumns();
inline constexpr int DefaultConsoleColumns = 80;
// The rule, with what the environment and the system said: a COLUMNS value (null when
// unset) and the terminal's width (0 when there is none).
int ColumnsFrom(const char* columnsVariable, int terminalColumns);
// The width of the terminal or console standard output shows in; 0 when it is none.
int TerminalColumns();

// Makes the console ready for the programs' texts: on Windows, a console shows the
// terminal sequences they use (erase to the end of the line) instead of printing them;
// elsewhere the terminal does already.
void PrepareConsoleOutput();

// Writes UTF-8 text to standard output or standard error (stdout or stderr). On a
// Windows console the text goes to it as UTF-16, so that the console's code page, which
// the next program in the same window relies on, is left as it is; anywhere else as the
// bytes given, through the C stream.
void WriteText(std::FILE* stream, const std::string& text);

// Sends on what the stream holds, as std::fflush; for standard output also what
// std::cout holds, which writes through it. A failure of standard output is kept for
// CloseStandardOutput, as are those of WriteText.
void FlushText(std::FILE* stream);

// Flushes and closes standard output, once its last text is written: false, with the
// reason of the first write that failed, when not all of it arrived (a full disk, a
// device's error), which the program then says on standard error and ends with 1. A reader that has
// gone (a closed pipe, `program | head -1`) is no failure: it took what it wanted, as
// KeepRunningWhenOutputCloses has it.
bool CloseStandardOutput(std::string& reason);

// Started from the desktop, a console program has a console of its own, which closes
// with it: the user would not see its last words. Whether that is so: on Windows, when
// the program is the only one attached to its console; elsewhere never.
bool ConsoleClosesWithProgram();
// The rule: alone on its console, the program waits before it ends.
inline bool WaitBeforeClosing(unsigned long processesOnConsole) {
    return processesOnConsole == 1;
}
inline constexpr const char* ClosingPrompt = "Naciśnij dowolny klawisz, aby zamknąć to okno . . . ";
// Shows ClosingPrompt and waits for one key press.
void WaitForKeyBeforeClosing();
