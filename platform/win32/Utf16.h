#pragma once

// The programs' own texts are UTF-8; every call of the Windows API takes UTF-16.

#include <string>
#include <string_view>

std::wstring ToUtf16(std::string_view utf8);
std::string ToUtf8(std::wstring_view utf16);
