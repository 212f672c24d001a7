#include "platform/Browser.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Runs the command with its arguments, no shell; when `wait` waits for its exit status.
bool Run(const std::vector<std::string>& command, bool wait) {
    std::vector<char*> argv;
    for (const std::string& argument : command) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    if (!wait) {
        return true;
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool OpenInBrowser(const std::string& path) {
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        return false;
    }
    if (Set("BROWSER")) {
        // A list of commands separated by colons: the first is taken, split into words
        // at spaces (no shell), the file in place of "%s" or after the last word.
        const std::string browser = std::string(std::getenv("BROWSER"))
                                        .substr(0, std::string(std::getenv("BROWSER")).find(':'));
        std::vector<std::string> command;
        bool placed = false;
        for (std::size_t from = 0; from < browser.size();) {
            const std::size_t space = std::min(browser.find(' ', from), browser.size());
            std::string word = browser.substr(from, space - from);
            if (const std::size_t mark = word.find("%s"); mark != std::string::npos) {
                word.replace(mark, 2, path);
                placed = true;
            }
            if (!word.empty()) {
                command.push_back(word);
            }
            from = space + 1;
        }
        if (command.empty()) {
            return false;
        }
        if (!placed) {
            command.push_back(path);
        }
        // A browser keeps running while it shows the page: not waited for.
        return Run(command, false);
    }
    // xdg-open hands the file on and ends.
    return Run({"xdg-open", path}, true);
}
