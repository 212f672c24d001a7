#include "platform/Browser.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

// How long an opener has to say it failed. Openers that hand the page on (xdg-open, a
// $BROWSER script calling a running browser) end within it; a browser that keeps
// running to show the page is taken to show it.
constexpr int OpenerSecondsToAnswer = 5;

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

std::string Absolute(const std::string& path) {
    if (!path.empty() && path.front() == '/') {
        return path;
    }
    std::string folder(4096, '\0');
    while (::getcwd(folder.data(), folder.size()) == nullptr) {
        if (folder.size() > (1u << 20)) {
            return {};
        }
        folder.resize(folder.size() * 2);
    }
    folder.resize(folder.find('\0'));
    return folder + (folder.back() == '/' ? "" : "/") + path;
}

// Runs the command with its arguments, no shell. True when it ended with status 0, or
// still runs when its time to answer is over. The opener starts with SIGPIPE's default
// action, as from a shell: an ignored signal would stay ignored across the exec, and
// the programs ignore it for their own output (KeepRunningWhenOutputCloses).
bool Run(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& argument : command) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    if (::posix_spawnattr_init(&attributes) != 0) {
        return false;
    }
    sigset_t defaults;
    ::sigemptyset(&defaults);
    ::sigaddset(&defaults, SIGPIPE);
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, argv[0], nullptr, &attributes, argv.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        return false;
    }
    constexpr long StepNanoseconds = 20'000'000;
    for (long waited = 0; waited < OpenerSecondsToAnswer * 1'000'000'000L;
         waited += StepNanoseconds) {
        int status = 0;
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child) {
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        if (ended < 0) {
            return false;
        }
        const timespec step{0, StepNanoseconds};
        ::nanosleep(&step, nullptr);
    }
    return true;
}

// $BROWSER's first entry (a list separated by colons) split into words at spaces (no
// shell); its one "%s" replaced by the page, or the page after the last word; "%%" is a
// "%". None when a second "%s" asks for the page twice.
std::optional<std::vector<std::string>> BrowserCommand(const std::string& browser,
                                                       const std::string& page) {
    const std::string first = browser.substr(0, browser.find(':'));
    std::vector<std::string> command;
    bool placed = false;
    for (std::size_t from = 0; from < first.size();) {
        const std::size_t space = std::min(first.find(' ', from), first.size());
        const std::string word = first.substr(from, space - from);
        std::string made;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (word[i] == '%' && i + 1 < word.size() && word[i + 1] == 's') {
                if (placed) {
                    return std::nullopt;
                }
                made += page;
                placed = true;
                ++i;
            } else if (word[i] == '%' && i + 1 < word.size() && word[i + 1] == '%') {
                made += '%';
                ++i;
            } else {
                made += word[i];
            }
        }
        if (!made.empty()) {
            command.push_back(made);
        }
        from = space + 1;
    }
    if (command.empty()) {
        return std::nullopt;
    }
    if (!placed) {
        command.push_back(page);
    }
    return command;
}

}  // namespace

bool OpenInBrowser(const std::string& path) {
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        return false;
    }
    // Absolute, the page can never be read as an option of the opener.
    const std::string page = Absolute(path);
    if (page.empty()) {
        return false;
    }
    if (Set("BROWSER")) {
        const std::optional<std::vector<std::string>> command =
            BrowserCommand(std::getenv("BROWSER"), page);
        return command && Run(*command);
    }
    return Run({"xdg-open", page});
}
