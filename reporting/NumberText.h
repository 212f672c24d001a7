#pragma once

// How the report, the pictures and the progress line write numbers: with the decimal
// separator given, whatever the C locale.

#include <string>
#include <string_view>

// The number with the given count of decimals.
std::string Decimal(double value, int decimals, char separator);

// A time as people read it: three significant digits, in milliseconds below a second
// ("13,5 ms", "1,33 s").
std::string Duration(double seconds, char separator);

// "na 1 procesorze", "na 2 procesorach"; "od 1 procesora", "od 3 procesorów".
std::string OnProcessors(int count);
std::string FromProcessors(int count);

// A count and its noun in the form Polish gives it: `one` for 1, `few` for a count
// ending in 2, 3 or 4 but not in 12, 13 or 14, `many` for the rest: Counted(3, "para",
// "pary", "par") is "3 pary", Counted(12, …) "12 par", Counted(22, …) "22 pary". A case
// whose plural does not change with the count is written with few == many ("w 1 pliku",
// "w 2 plikach", "w 5 plikach").
std::string Counted(int count, std::string_view one, std::string_view few, std::string_view many);
