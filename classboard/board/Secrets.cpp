/*
 * Makes the class code and the board token from the system's random bytes, brings a typed code to
 * its one form, and makes the digests and the comparison used to check secrets. Both makers draw
 * through Fill, which throws rather than return with bytes missing.
 */
#include "classboard/board/Secrets.h"

#include <nettle/sha2.h>
#include <sys/random.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace {

// getrandom may give fewer bytes than asked or be interrupted by a signal, so it is called until
// the buffer is full.
void Fill(unsigned char* bytes, std::size_t count) {
    std::size_t filled = 0;
    while (filled < count) {
        const ssize_t got = ::getrandom(bytes + filled, count - filled, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw std::runtime_error("system nie daje liczb losowych (getrandom)");
        }
        filled += static_cast<std::size_t>(got);
    }
}

std::string Hex(const unsigned char* bytes, std::size_t count) {
    constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += Digits[bytes[i] >> 4];
        text += Digits[bytes[i] & 15];
    }
    return text;
}

}  // namespace

std::string NewClassCode() {
    // Bytes past the largest multiple of 31 are drawn again, so every symbol is as likely.
    constexpr unsigned Fair = 256 - 256 % CodeAlphabet.size();
    std::string code;
    while (code.size() < CodeLength) {
        unsigned char byte = 0;
        Fill(&byte, 1);
        // 256 % 31 is 8, so Fair is 248: byte 250 is drawn again, while 40 gives index 9, the
        // symbol B.
        if (byte < Fair) {
            code += CodeAlphabet[byte % CodeAlphabet.size()];
        }
    }
    return code;
}

std::string ClassCodeFrom(std::string_view typed) {
    if (typed.size() != CodeLength) {
        return {};
    }
    std::string code;
    for (const char c : typed) {
        // toupper is undefined for negative values, which a char above 127 may be, hence the cast.
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (CodeAlphabet.find(upper) == std::string_view::npos) {
            return {};
        }
        code += upper;
    }
    return code;
}

std::string NewBoardToken() {
    std::array<unsigned char, 32> bytes{};
    Fill(bytes.data(), bytes.size());
    return Hex(bytes.data(), bytes.size());
}

bool SameSecret(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Differences are gathered without leaving early, so the time does not tell where the
        // first one lies.
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

std::string Sha256Hex(std::string_view bytes) {
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    std::array<unsigned char, SHA256_DIGEST_SIZE> digest{};
    sha256_digest(&context, digest.size(), digest.data());
    return Hex(digest.data(), digest.size());
}

// The prefix keeps the two kinds of digest apart: the same text as code and as token gives
// different results. Changing it would make digests already stored stop matching.
std::string ClassCodeDigest(std::string_view code) {
    return Sha256Hex("classboard class code " + std::string(code));
}

std::string BoardTokenDigest(std::string_view token) {
    return Sha256Hex("classboard board token " + std::string(token));
}
