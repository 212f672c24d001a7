/*
 * Replaces the running program's file name with README.txt and returns that path in UTF-8 if a
 * file is there; the name argument plays no part.
 */
#include "platform/InstalledManual.h"

#include <windows.h>

#include "platform/win32/Utf16.h"

std::string InstalledManual(const std::string&) {
    wchar_t path[MAX_PATH * 4];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    // A length equal to the buffer's size means the path was cut short.
    if (length == 0 || length >= MAX_PATH * 4) {
        return {};
    }
    std::wstring readMe(path, length);
    const std::size_t slash = readMe.find_last_of(L"\\/");
    if (slash == std::wstring::npos) {
        return {};
    }
    readMe.erase(slash + 1);
    readMe += L"README.txt";
    const DWORD attributes = ::GetFileAttributesW(readMe.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return {};
    }
    return ToUtf8(readMe);
}
