/*
 * Builds the result folder's path from the user's home and creates that folder on request; an
 * unknown home gives an empty path, which makes no folder.
 */
#include "platform/ResultFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    // sysconf answers -1 when it has no size to suggest.
    long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A missing entry also returns 0, with found left null.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

std::string ResultFolder() {
    const std::string home = HomeFolder();
    if (home.empty()) {
        return {};
    }
    // "/home/u" and "/home/u/" both give "/home/u/Watki/".
    return home + (home.back() == '/' ? "" : "/") + "Watki/";
}

void MakeResultFolder(const std::string& folder) {
    if (!folder.empty()) {
        // Already there, or not to be had: either way the writers find out for each file.
        ::mkdir(folder.c_str(), 0777);
    }
}
