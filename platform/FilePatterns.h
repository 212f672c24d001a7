#pragma once

// The files a command line names. A Linux shell replaces a pattern (sala/*.json) by the
// files it matches before the program starts; on Windows no shell does, and the program
// is handed the pattern itself. There each argument whose last part holds * or ? is
// matched here against the files of its folder (FindFirstFileW), as a shell would;
// elsewhere an argument is the file it names, whatever its characters.

#include <string>
#include <vector>

// The files the argument names, each spelt as the argument spells its folder: the
// argument itself, or, for a pattern this system leaves to the program, the files (not
// folders) it matches in the order of their names, none when it matches nothing.
std::vector<std::string> FilesNamedBy(const std::string& argument);
