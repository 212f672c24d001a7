// Calls Fibonacci once with the term given on the command line, so that a call
// counter (callgrind) can see how many calls the compiled kernel makes.
#include <cstdio>
#include <cstdlib>

#include "core/Kernels.h"

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 20;
    std::printf("%d\n", Fibonacci(n));
    return 0;
}
