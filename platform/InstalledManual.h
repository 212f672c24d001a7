#pragma once

// Where a program's reference is installed, for its --help to point to.

#include <string>

// What to read next: on Windows the installed read-me beside the program ("C:\…\README.txt");
// elsewhere "man NAME" where the program's manual page is installed (in the system's
// manual or beside the program's prefix). Empty where neither is: the program runs from
// where it was built.
std::string InstalledManual(const std::string& name);
