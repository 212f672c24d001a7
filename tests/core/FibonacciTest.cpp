#include <gtest/gtest.h>

#include <string>

#include "core/Kernels.h"

namespace {

struct Term {
    std::int32_t n;
    std::int32_t value;
};

void PrintTo(const Term& t, std::ostream* os) {
    *os << "n=" << t.n;
}

class FibonacciTerms : public testing::TestWithParam<Term> {};

TEST_P(FibonacciTerms, GivesTheTermWrappedTo32Bits) {
    EXPECT_EQ(Fibonacci(GetParam().n), GetParam().value);
}

std::string TermName(const testing::TestParamInfo<Term>& info) {
    return "n" + std::to_string(info.param.n);
}

#ifndef WATKI_LARGE_TERMS
INSTANTIATE_TEST_SUITE_P(Table, FibonacciTerms,
                         testing::Values(Term{0, 0}, Term{1, 1}, Term{2, 1}, Term{15, 610},
                                         Term{25, 75025}, Term{35, 9227465}, Term{40, 102334155}),
                         TermName);
#else
// From 45 on each call takes seconds to a minute of real recursion; these run in their
// own, slow-labelled executable.
INSTANTIATE_TEST_SUITE_P(LargeTerms, FibonacciTerms,
                         testing::Values(Term{45, 1134903170},
                                         Term{46, 1836311903},  // the largest that fits
                                         Term{47, -1323752223}, Term{48, 512559680},
                                         Term{50, -298632863}),
                         TermName);
#endif

}  // namespace
