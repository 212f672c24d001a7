#pragma once

#include <string>

// UserDecimalSeparator: the separator of the user's regional settings, as the Windows
// window programs read it at start-up and again when the settings change.
#include "platform/DecimalSeparator.h"

// The same for a locale named as Windows names them ("pl-PL").
char DecimalSeparatorOfLocale(const std::string& name);
