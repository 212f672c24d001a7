#include "ReferenceFibonacci.h"

// The smallest recursive form that keeps every call, built the same way as the
// kernel (no inlining into itself, no sibling-call optimisation), so the two can be
// compared call for call.
#if defined(__GNUC__) && !defined(__clang__)
[[gnu::noipa]]
#else
[[gnu::noinline]]
#endif
unsigned
ReferenceFibonacci(unsigned n) {
    return n < 2 ? n : ReferenceFibonacci(n - 1) + ReferenceFibonacci(n - 2);
}
