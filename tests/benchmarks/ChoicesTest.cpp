#include <gtest/gtest.h>

#include "FakeForm.h"

namespace {

struct Choice {
    int index;
    std::int32_t term;
    std::int32_t size;
};

void PrintTo(const Choice& t, std::ostream* os) {
    *os << "index " << t.index;
}

class ChoiceLookups : public testing::TestWithParam<Choice> {};

// Every box of a kind maps the same index to the same value, and only its own index
// counts: the other boxes hold an index that would give something else.
TEST_P(ChoiceLookups, MapTheSelectedIndexThroughTheTables) {
    const Choice c = GetParam();
    for (int box = 1; box <= 5; ++box) {
        std::array<int, 5> indices{3, 3, 3, 3, 3};
        indices[static_cast<std::size_t>(box - 1)] = c.index;
        const FakeForm form(indices);
        if (box <= 3) {
            EXPECT_EQ(TermFromChoice(form, box), c.term) << "ComboBox" << box;
        } else {
            EXPECT_EQ(SizeFromChoice(form, box - 3), c.size) << "ComboBox" << box;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ChoiceLookups,
                         testing::Values(Choice{0, 15, 50}, Choice{1, 25, 60}, Choice{2, 35, 70},
                                         Choice{3, 40, 90}, Choice{4, 45, 100}, Choice{5, 46, 150},
                                         Choice{6, 47, 200}, Choice{7, 48, 300}, Choice{8, 50, 450},
                                         // No valid selection gives 0, which the run uses as it is.
                                         Choice{-1, 0, 0}, Choice{9, 0, 0}, Choice{-100, 0, 0},
                                         Choice{1000, 0, 0}),
                         [](const auto& c) {
                             return c.param.index < 0 ? "minus" + std::to_string(-c.param.index)
                                                      : "index" + std::to_string(c.param.index);
                         });

}  // namespace
