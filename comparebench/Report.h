#pragma once

// The report on standard output, in Polish like the rest of the programs, its numbers
// with the user's decimal separator.

#include <string>

#include "comparebench/Options.h"
#include "comparebench/Statistics.h"

std::string ReportText(const Options& options, const Figures& figures, char decimalSeparator);

// The number with the given count of decimals and the separator given, whatever the
// C locale.
std::string Decimal(double value, int decimals, char separator);

// "na 1 procesorze", "na 2 procesorach"; "od 1 procesora", "od 3 procesorów".
std::string OnProcessors(int count);
std::string FromProcessors(int count);

// A time as people read it: three significant digits, in milliseconds below a second
// ("13,5 ms", "1,33 s").
std::string Duration(double seconds, char separator);
