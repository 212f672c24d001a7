#pragma once

#include <string>

// The decimal separator of the user's regional settings, as the Windows window programs
// read it at start-up and again when the settings change (the Qt toolkit reads it through
// Qt). Both give the first character of the separator, or '.' when the locale gives none
// or one outside ASCII.
char UserDecimalSeparator();
// The same for a locale named as Windows names them ("pl-PL").
char DecimalSeparatorOfLocale(const std::string& name);
