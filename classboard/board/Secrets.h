#pragma once

// The class code students type and the teacher's token, both drawn from the system's
// cryptographic source (getrandom), and what is kept of them.

#include <string>
#include <string_view>

// Without look-alikes (no 0/O, 1/I/L): 31 symbols, 8 of them ≈ 39.6 bits.
inline constexpr std::string_view CodeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr std::size_t CodeLength = 8;

std::string NewClassCode();

// A code as typed (any case) in its one written form; empty when it is not a code.
std::string ClassCodeFrom(std::string_view typed);

// 256 bits as 64 hexadecimal digits.
std::string NewBoardToken();

// Whether the two are equal, in a time that depends on their lengths only.
bool SameSecret(std::string_view a, std::string_view b);

// SHA-256 in hexadecimal.
std::string Sha256Hex(std::string_view bytes);

// What a store keeps of the class code (the class's name in it) and of the teacher's
// token (what every board on the store checks a token against): digests, each with a
// prefix of its own. The token is 256 random bits, so its digest alone cannot be
// turned back into it.
std::string ClassCodeDigest(std::string_view code);
std::string BoardTokenDigest(std::string_view token);
