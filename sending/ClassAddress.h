#pragma once

// The class board's address as a student types it, ADDRESS/CODE: "192.168.1.20:8642/K7MQ2XPA",
// "[::1]:8642/K7MQ2XPA", "tablica.local/k7mq2xpa". ADDRESS is host[:port] (8642 when no
// port is given), optionally after "http://"; CODE is the class code, eight characters of
// ClassCodeAlphabet, typed in either case.

#include <string>
#include <string_view>
#include <variant>

inline constexpr int DefaultBoardPort = 8642;
// No 0/O, no 1/I/L: what is read off a projector is typed without a doubt.
inline constexpr std::string_view ClassCodeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr std::size_t ClassCodeLength = 8;
// The place the boards take runs at.
inline constexpr const char* BoardRunsPath = "/api/runs";

struct ClassAddress {
    std::string Host;  // lower case; an IPv6 address without its brackets
    int Port = DefaultBoardPort;
    std::string Code;  // upper case

    // "192.168.1.20:8642", "[::1]:8642": where the board is, as the lines show it.
    std::string Where() const;
    // Where() and the code, as typed again: "192.168.1.20:8642/K7MQ2XPA".
    std::string Typed() const;
};

// The address, or why it is none (one Polish phrase, for "zły adres tablicy klasy: ...").
std::variant<ClassAddress, std::string> ReadClassAddress(std::string_view text);
