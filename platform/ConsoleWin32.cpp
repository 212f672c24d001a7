#include "platform/Console.h"

#include <windows.h>

#include <io.h>

#include <cstdio>
#include <cstdlib>

// The command processor has its own pause: it shows its prompt in the user's language
// and returns after a key press, or at once when there is no console to read from.
// The command is fixed; nothing from outside reaches it.
void PauseForKeyPress() {
    std::fflush(stdout);
    std::system("PAUSE");
}

// Writes to a pipe whose reader has gone fail with an error; no signal ends the process.
void KeepRunningWhenOutputCloses() {}

bool ErrorOutputIsTerminal() {
    return ::_isatty(::_fileno(stderr)) != 0;
}

void UseUtf8Output() {
    ::SetConsoleOutputCP(CP_UTF8);
}
