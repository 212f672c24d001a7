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

// Whether standard error is a terminal, where a line may be rewritten in place.
bool ErrorOutputIsTerminal();

// Texts written to the console are UTF-8: on Windows the console is told so; elsewhere
// the terminal takes them as they are.
void UseUtf8Output();
