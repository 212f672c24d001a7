#pragma once

// The program's command-line arguments, the program's name first, in UTF-8: on Windows
// read from the wide command line, as the ANSI one has already lost the letters outside
// its code page; elsewhere as they were given.

#include <string>
#include <vector>

std::vector<std::string> CommandLineArguments(int argc, char** argv);
