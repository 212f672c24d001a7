// The width the console programs wrap to: COLUMNS where it holds a sensible width, else
// the terminal's, else 80 (output to a file or a pipe).

#include <gtest/gtest.h>

#include "platform/Console.h"

namespace {

TEST(ConsoleColumns, ComeFromColumnsThenTheTerminalThenEighty) {
    struct Case {
        const char* columns;  // COLUMNS, or null when unset
        int terminal;         // 0: no terminal
        int expected;
    };
    const Case cases[] = {
        {nullptr, 0, 80}, {nullptr, 132, 132}, {"60", 0, 60},     {"120", 100, 120},
        {"", 100, 100},   {"abc", 0, 80},      {"60x", 0, 80},    {"-80", 0, 80},
        {"5", 100, 100},  {"100000", 0, 80},   {nullptr, 10, 80}, {"20", 0, 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColumnsFrom(c.columns, c.terminal), c.expected)
            << (c.columns ? c.columns : "(unset)") << ", terminal " << c.terminal;
    }
}

}  // namespace
