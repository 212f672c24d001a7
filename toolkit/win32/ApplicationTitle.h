#pragma once

#include <string>

// The application's title as taken from its executable: the file name without its
// folder, cut at its first full stop, every character after the first in lower case.
std::wstring ApplicationTitleFor(const std::wstring& executablePath);

// The path of the running executable.
std::wstring ExecutablePath();
