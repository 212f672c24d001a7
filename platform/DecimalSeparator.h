#pragma once

// The user's decimal separator, as the window programs read it: on Windows from the
// regional settings; on Linux from the locale that LC_ALL, LC_NUMERIC or LANG names, by
// Qt's locale data (platform/qt/DecimalSeparator.h), or the point of the C locale where
// the build has no Qt. The first character of the separator, or '.' when the locale
// gives none or one outside ASCII.
char UserDecimalSeparator();
