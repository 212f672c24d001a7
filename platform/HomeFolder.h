#pragma once

#include <string>

// The user's home folder as the system gives it: HOME when set, otherwise the
// password database entry. Empty when neither names one.
std::string HomeFolder();
