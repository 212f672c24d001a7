#pragma once

#include <string>

// The toolkit's general-format conversion with 15 significant digits: the value is
// first written with 18 significant digits (ties to even), then cut to 15 by looking
// at the 16th digit alone; trailing zeros dropped; fixed notation for decimal
// exponents -3..15, otherwise scientific with "E"; never any digit grouping.
std::string FloatToText(long double value, char decimalSeparator);
