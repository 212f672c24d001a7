#pragma once

// The console's "press any key" pause: shows the prompt, then on a terminal waits for
// one key press (no Enter needed) and restores the terminal's mode afterwards, also
// when the wait is ended by Ctrl+C. When standard input is no terminal, one byte is
// read, and the pause ends at once at the end of input.
void PauseForKeyPress();

inline constexpr const char* PausePrompt = "Aby kontynuować, naciśnij dowolny klawisz . . . ";
