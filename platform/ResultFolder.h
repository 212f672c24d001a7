#pragma once

#include <string>

// The fixed folder of all result files, with its closing separator. On Windows it is
// "C:\users\Watki\"; elsewhere the folder Watki in the user's home folder (HOME, or the
// password database when HOME is unset), or empty when the system names no home folder.
std::string ResultFolder();

// Makes the result folder when it is missing: on Linux, where it is the user's own
// folder under home, as programs make their data folders. On Windows the folder is a
// fixed one outside the user's own, and it is left to the user.
void MakeResultFolder(const std::string& folder);
