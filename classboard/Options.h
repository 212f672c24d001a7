#pragma once

// What classboard is asked to do, read from its command line.

#include <cstdint>
#include <optional>
#include <string>

inline constexpr std::uint16_t DefaultPort = 8642;

struct ClassboardOptions {
    std::string Database;       // empty: ~/Watki/klasa.sqlite; or postgresql://…
    std::string ListenAddress;  // empty: every address, IPv4 and IPv6
    std::uint16_t Port = DefaultPort;
    std::string Code;  // empty: a new class code
    bool RemoteBoard = false;
    // On a shared store (PostgreSQL): a new teacher's token for the class, which every
    // board then checks instead of the one the class had.
    bool NewToken = false;
    std::int64_t LargestStoreBytes = 0;  // 0: as large as the disk allows
};

// Options to run with, or a text to print and the exit code to end with.
struct ClassboardVerdict {
    std::optional<ClassboardOptions> Run;
    std::string Text;
    int ExitCode = 0;
};

ClassboardVerdict ReadClassboardOptions(int argc, const char* const* argv);
std::string ClassboardHelp();
