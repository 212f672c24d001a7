#pragma once

// Which store wrote the number, carried in the number itself. The writers' changes are
// whole numbers and the number starts at 0, so its fraction is never used; the writers
// of the unguarded ways put there who stored it: the writer (1 to 6; 0 is the starting
// value) and that writer's store count modulo a power of two. The whole part stays the
// number, exactly, while |whole| < 2^(52 - bits): the fraction then needs no bit of the
// integer's.

#include <bit>
#include <cmath>
#include <cstdint>

struct NumberTag {
    int Bits = 0;  // 3 for the writer, the rest for the store count's residue

    static constexpr int WriterBits = 3;
    int CountBits() const { return Bits - WriterBits; }
    std::uint64_t CountModulus() const { return std::uint64_t{1} << CountBits(); }
    // The largest whole number the tag leaves exact.
    double Limit() const { return std::ldexp(1.0, 52 - Bits); }

    double Tagged(double whole, std::uint32_t writer, std::uint64_t count) const {
        const std::uint64_t tag =
            (std::uint64_t{writer} << CountBits()) | (count & (CountModulus() - 1));
        return whole + std::ldexp(static_cast<double>(tag), -Bits);
    }
    std::uint32_t Writer(double tagged) const {
        return static_cast<std::uint32_t>(Tag(tagged) >> CountBits());
    }
    std::uint64_t CountResidue(double tagged) const { return Tag(tagged) & (CountModulus() - 1); }

  private:
    std::uint64_t Tag(double tagged) const {
        return static_cast<std::uint64_t>(std::ldexp(tagged - std::floor(tagged), Bits));
    }
};

// The number without its tag.
inline double WholePart(double tagged) {
    return std::floor(tagged);
}

inline std::uint64_t BitsOf(double value) {
    return std::bit_cast<std::uint64_t>(value);
}
inline double FromBits(std::uint64_t bits) {
    return std::bit_cast<double>(bits);
}
