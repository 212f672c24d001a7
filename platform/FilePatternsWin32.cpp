/*
 * Expands a wildcard argument in two passes: the system's search lists candidates, then Matches
 * checks each long name again, both sides in upper case. Folders are dropped, and the folder as
 * the argument spells it goes back in front of each name. An argument with no wildcard in its last
 * part comes back as it is, whether or not such a file exists.
 */
#include "platform/FilePatterns.h"

#include <windows.h>

#include <algorithm>
#include <string_view>

#include "platform/win32/Utf16.h"

namespace {

std::size_t LastPartStart(const std::string& argument) {
    const std::size_t separator = argument.find_last_of("\\/:");
    return separator == std::string::npos ? 0 : separator + 1;
}

std::wstring Upper(std::wstring text) {
    ::CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

// The long name against the pattern, * for any run of characters and ? for one, letters
// in either case: the system also matches a file's short name, by which *.jso would
// take k1.json.
bool Matches(std::wstring_view pattern, std::wstring_view name) {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = std::wstring_view::npos;
    std::size_t resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == L'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            // The star takes nothing at first; its place and the name's position are kept for a
            // later retry.
            star = p++;
            resume = n;
        } else if (star != std::wstring_view::npos) {
            // On a mismatch the last star takes one more character. *.JSO fits K1.JSON up to the
            // O, but N is left over, so the star stretches to the end and the point stays
            // unmatched.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*') {
        ++p;
    }
    return p == pattern.size();
}

bool IsFilePattern(const std::string& argument) {
    return argument.find_first_of("*?", LastPartStart(argument)) != std::string::npos;
}

}  // namespace

std::vector<std::string> FilesNamedBy(const std::string& argument) {
    if (!IsFilePattern(argument)) {
        return {argument};
    }
    const std::string folder = argument.substr(0, LastPartStart(argument));
    const std::wstring pattern = Upper(ToUtf16(argument.substr(folder.size())));
    std::vector<std::string> files;
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileExW(ToUtf16(argument).c_str(), FindExInfoBasic, &found,
                                       FindExSearchNameMatch, nullptr, 0);
    // Nothing found and a folder that cannot be searched both give an empty list.
    if (search == INVALID_HANDLE_VALUE) {
        return files;
    }
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
            Matches(pattern, Upper(found.cFileName))) {
            files.push_back(folder + ToUtf8(found.cFileName));
        }
    } while (::FindNextFileW(search, &found) != 0);
    ::FindClose(search);
    std::sort(files.begin(), files.end());
    return files;
}
