#pragma once

#include <string>
#include <string_view>

// The application's title as taken from its executable (UTF-8): the file name without
// its folder (after the last / or \), cut at its first full stop, every character
// after the first in lower case.
std::string ApplicationTitleFor(std::string_view executablePath);

// The text in lower case: the letters of the Latin, Greek and Cyrillic alphabets (the
// Polish ones among them); anything else as it is.
std::string LowerCase(std::string_view text);
