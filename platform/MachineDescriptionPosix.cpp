/*
 * Takes what describes the machine from /proc/cpuinfo, uname, sysconf and the clock, and the
 * report folder from the program's own folder functions. The functions share no state and need no
 * order. An unread processor name gives an empty text, an unknown memory size gives 0, and a
 * failed uname gives a bare "Linux".
 */
#include "platform/MachineDescription.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <ctime>
#include <fstream>

#include "platform/ResultFolder.h"

std::string ProcessorName() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("model name", 0) == 0) {
            const std::size_t colon = line.find(':');
            if (colon != std::string::npos) {
                // Steps over blanks after the colon: "model name : AMD EPYC" gives "AMD EPYC".
                const std::size_t start = line.find_first_not_of(' ', colon + 1);
                return start == std::string::npos ? std::string() : line.substr(start);
            }
        }
    }
    return {};
}

std::string SystemName() {
    utsname name{};
    if (::uname(&name) != 0) {
        return "Linux";
    }
    return std::string(name.sysname) + " " + name.release;
}

std::uint64_t MemoryBytes() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long size = ::sysconf(_SC_PAGESIZE);
    // sysconf answers -1 for what it does not know, so both are checked before becoming unsigned.
    return pages > 0 && size > 0
               ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(size)
               : 0;
}

std::string UtcNowIso8601() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string UserReportFolder() {
    const std::string folder = ResultFolder();
    MakeResultFolder(folder);
    return folder;
}
