#pragma once

#include <string>

// The fixed folder of all result files, with its closing separator. On Windows it is
// "C:\users\Watki\"; elsewhere the folder Watki in the user's home folder (HOME, or the
// password database when HOME is unset), or empty when the system names no home folder.
// The programs never create it.
std::string ResultFolder();
