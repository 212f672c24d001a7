#pragma once

// Files that must not outlive an interrupted program: part files of outputs not yet
// whole. While any is registered, an interruption (Ctrl+C or a request to end; on
// Windows also the console closed) removes them, says so in one line on standard error
// and ends the program at once, with the exit code shells give an interrupted program
// (130; on Windows 1). With none registered, an interruption does what it always does.
// The paths are kept in storage of fixed size, as the handler may not allocate.

#include <string>

inline constexpr const char* InterruptedText = "Przerwano: pliki niedokończone usunięto.\n";

// False when the path is too long or eight are registered already.
bool RemoveIfInterrupted(const std::string& path);
void KeepIfInterrupted(const std::string& path);
