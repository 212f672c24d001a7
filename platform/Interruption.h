#pragma once

// Files that must not outlive an interrupted program: part files of outputs not yet
// whole. While any is registered, an interruption removes them, says so in one line on
// standard error and ends the program as the interruption itself would have.
// - POSIX: SIGINT, SIGTERM, SIGHUP (the terminal closed) and SIGQUIT (Ctrl+\). After
//   the clean-up the default action is restored and the signal raised again, so that the
//   shell sees the program die of it (130, 143, 129; 131 with its core for SIGQUIT) and a
//   loop in a script stops. A signal ignored when the program started (a script's
//   `program &`) stays ignored. The terminal's other signals need nothing: SIGTSTP (and
//   SIGTTIN, SIGTTOU) stop the program with its part files, SIGCONT goes on, and any of
//   the above that ends it later still removes them.
// - Windows: Ctrl+C, Ctrl+Break and the console closed. The line goes to a console in
//   UTF-16, elsewhere in UTF-8; the process ends with STATUS_CONTROL_C_EXIT, as one that
//   Ctrl+C ends, by TerminateProcess: the handler runs on a thread of its own while the
//   others may hold the C runtime's locks, which ExitProcess's library shutdown would
//   wait for.
// With none registered, an interruption does what it always does. The paths are kept
// in storage of fixed size, as a signal handler may not allocate.

#include <string>

inline constexpr const char* InterruptedText = "Przerwano: pliki niedokończone usunięto.\n";

// False when the path is too long or eight are registered already.
bool RemoveIfInterrupted(const std::string& path);
void KeepIfInterrupted(const std::string& path);
