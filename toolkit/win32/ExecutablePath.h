#pragma once

#include <string>

// The path of the running executable.
std::wstring ExecutablePath();
