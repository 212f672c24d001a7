/*
 * Derives a display title from an executable's path, and asks Windows for the running program's
 * path.
 */
#include "ApplicationTitle.h"

#include <windows.h>

std::wstring ApplicationTitleFor(const std::wstring& executablePath) {
    const std::size_t folderEnd = executablePath.find_last_of(L"\\/");
    std::wstring name =
        folderEnd == std::wstring::npos ? executablePath : executablePath.substr(folderEnd + 1);
    // Without a full stop, find gives npos and the whole name stays; C:\A\TEST.v2.exe gives TEST,
    // then Test.
    name = name.substr(0, name.find(L'.'));
    if (name.size() > 1) {
        // The system's case mapping, which knows the Polish letters as well.
        ::CharLowerBuffW(name.data() + 1, static_cast<DWORD>(name.size() - 1));
    }
    return name;
}

std::wstring ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A truncated path returns the full buffer size; failure returns 0, hence an empty path.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}
