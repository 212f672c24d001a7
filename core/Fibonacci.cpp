#include <cassert>

#include "core/Kernels.h"

// Compilers turn one of the two recursive calls into a loop (tail recursion with an
// accumulator) or inline the function into itself; either changes the number of
// calls the benchmark exists to time. The build also turns off sibling-call
// optimisation for this file.
#if defined(__GNUC__) && !defined(__clang__)
#define KEEP_EVERY_CALL [[gnu::noipa]]
#else
#define KEEP_EVERY_CALL [[gnu::noinline]]
#endif

namespace {

// The sum wraps silently in two's complement, as the benchmark's results record.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

KEEP_EVERY_CALL std::int32_t Fibonacci(std::int32_t n) {
    assert(n >= 0);
    // F(0) = 0 and F(1) = 1 in one comparison: the test runs on every one of the calls.
    if (n < 2) {
        return n;
    }
    const std::int32_t previous = Fibonacci(n - 1);
    return WrappingAdd(previous, Fibonacci(n - 2));
}
