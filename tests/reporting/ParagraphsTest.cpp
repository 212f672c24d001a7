// Paragraphs wrapped to a console's width: no line longer, continuation lines indented,
// signs kept with their figures, a word longer than a line cut rather than let run over.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reporting/Paragraphs.h"
#include "reporting/TextColumns.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

TEST(Wrapped, BreaksBetweenWordsWithinTheWidth) {
    struct Case {
        const char* paragraph;
        std::size_t width;
        const char* expected;
    };
    const Case cases[] = {
        {"krótki", 20, "krótki\n"},
        {"", 20, "\n"},
        // Polish letters are one column each, though two bytes.
        {"żółw żółw żółw żółw żółw", 14, "żółw żółw żółw\n  żółw żółw\n"},
        // The percent sign and the ellipsis stay with the figure before them.
        {"pewność 96,9 % (6 par)", 13, "pewność\n  96,9 % (6\n  par)\n"},
        {"przedział 1,20 … 1,40 tak", 16, "przedział 1,20 …\n  1,40 tak\n"},
        // Longer than a line: cut at the width.
        {"abcdefghijklmnopqrstuvwxyz", 10, "abcdefghij\n  klmnopqr\n  stuvwxyz\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Wrapped(c.paragraph, c.width), c.expected) << c.paragraph;
    }
}

TEST(Wrapped, NoLineLongerThanTheWidthWithEitherIndent) {
    const std::string paragraph =
        "granica maszyny: 2,00 razy = mniejsza z liczb: procesory do użytku 2 oraz praca "
        "160 ms / najdłuższe zadanie 53,6 ms (czasy zadań: ich własny czas, na procesorze + "
        "zablokowane, bez czekania na procesor zajęty przez inne programy)";
    for (const std::size_t width : {20u, 60u, 80u, 120u}) {
        const std::vector<std::string> lines = Lines(Wrapped(paragraph, width, "    ", "      "));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].rfind("    granica", 0), 0u);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(TextColumns(lines[i]), width) << lines[i];
            if (i > 0) {
                EXPECT_EQ(lines[i].rfind("      ", 0), 0u) << lines[i];
                EXPECT_NE(lines[i][6], ' ') << lines[i];
            }
        }
    }
}

}  // namespace
