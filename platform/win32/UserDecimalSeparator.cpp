/*
 * Looks up a locale's decimal separator through the Windows API.
 */
#include <windows.h>

#include "platform/win32/UserDecimalSeparator.h"
#include "platform/win32/Utf16.h"

namespace {

char SeparatorOf(const wchar_t* localeName) {
    wchar_t separator[8] = {};
    // The returned length includes the terminator: 0 is a failure, 1 an empty separator, and ","
    // gives 2.
    if (::GetLocaleInfoEx(localeName, LOCALE_SDECIMAL, separator, 8) <= 1 || separator[0] >= 0x80) {
        return '.';
    }
    return static_cast<char>(separator[0]);
}

}  // namespace

char UserDecimalSeparator() {
    return SeparatorOf(LOCALE_NAME_USER_DEFAULT);
}

char DecimalSeparatorOfLocale(const std::string& name) {
    return SeparatorOf(ToUtf16(name).c_str());
}
