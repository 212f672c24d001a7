#pragma once

// How the report, the pictures and the progress line write numbers: with the decimal
// separator given, whatever the C locale.

#include <string>

// The number with the given count of decimals.
std::string Decimal(double value, int decimals, char separator);

// A time as people read it: three significant digits, in milliseconds below a second
// ("13,5 ms", "1,33 s").
std::string Duration(double seconds, char separator);

// "na 1 procesorze", "na 2 procesorach"; "od 1 procesora", "od 3 procesorów".
std::string OnProcessors(int count);
std::string FromProcessors(int count);
