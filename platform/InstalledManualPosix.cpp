/*
 * Looks for a section 1 page under the program's own prefix, then /usr/local, then /usr, and
 * answers with the command to type, not the path found. The answer is therefore the same wherever
 * the page lies.
 */
#include "platform/InstalledManual.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

namespace {

bool IsFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The prefix the running program is installed under: the folder above its own.
std::string ProgramPrefix() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return {};
    }
    // readlink writes no terminating zero, so the length has to be given.
    std::string program(path, static_cast<std::size_t>(length));
    // Cuts off the file name, then its folder: /opt/x/bin/tool gives /opt/x. /bin/tool gives an
    // empty prefix, which InstalledManual skips.
    for (int up = 0; up < 2; ++up) {
        const std::size_t slash = program.find_last_of('/');
        if (slash == std::string::npos) {
            return {};
        }
        program.erase(slash);
    }
    return program;
}

}  // namespace

std::string InstalledManual(const std::string& name) {
    for (const std::string& prefix :
         {ProgramPrefix(), std::string("/usr/local"), std::string("/usr")}) {
        if (prefix.empty()) {
            continue;
        }
        for (const std::string_view ending : {".1.gz", ".1"}) {
            if (IsFile(prefix + "/share/man/man1/" + name + std::string(ending))) {
                return "man " + name;
            }
        }
    }
    return {};
}
