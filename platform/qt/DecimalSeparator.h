#pragma once

#include <QString>

// The locale name the C library would use for numbers: LC_ALL, then LC_NUMERIC, then
// LANG, the first one set and not empty; "C" when none is.
QString NumericLocaleName();

// The first character of the decimal separator of the named locale, or '.' when the
// locale gives none or one that is not a single-byte character.
char DecimalSeparatorOf(const QString& localeName);
