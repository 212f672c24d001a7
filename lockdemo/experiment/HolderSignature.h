#pragma once

// Who held the lock when a try of lockdemo --experiment failed. Each taker signs the
// lock as it takes it: the taking's serial (from 1) above the writer (1 to 6); 0 before
// any taking. A failing writer reads the signature just before its try and just after.
//
// The try met one of the holdings from the taking signed before it to the one signed
// after it. A holding lasts a few tens of nanoseconds, less than it takes another
// processor to see a store, so a holder that signed only while holding would be gone by
// the time the failing writer looked: the taker's signature stays until the next
// taking. The holder is known where those holdings are one writer's (not the failing
// writer's own): the same taking, or two in a row. Where the failing writer's own taking
// was signed before the try, its holding had ended, so the try met the taking after it:
// known when that is the one signed after the try. Otherwise the lock changed hands
// between other writers around the try, and which of their holdings it met is not
// known. A taker that has taken the lock but not yet signed leaves its try to the one
// before it.

#include <cstdint>

inline constexpr int HolderWriterBits = 3;

inline std::uint64_t HolderSignature(std::uint64_t taking, std::uint32_t writer) {
    return taking << HolderWriterBits | writer;
}

// The writer (1 to 6) whose holding a failed try of `trier` met, or 0 when not known.
inline std::uint32_t HolderMet(std::uint32_t trier, std::uint64_t before, std::uint64_t after) {
    constexpr std::uint64_t WriterMask = (std::uint64_t{1} << HolderWriterBits) - 1;
    const auto writerBefore = static_cast<std::uint32_t>(before & WriterMask);
    const auto writerAfter = static_cast<std::uint32_t>(after & WriterMask);
    const std::uint64_t takings = (after >> HolderWriterBits) - (before >> HolderWriterBits);
    if (before != 0 && writerBefore != trier) {
        return takings == 0 || (takings == 1 && writerAfter == writerBefore) ? writerBefore : 0;
    }
    return takings == 1 && writerAfter != trier ? writerAfter : 0;
}
