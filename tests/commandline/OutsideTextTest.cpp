#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reporting/Html.h"
#include "reporting/TerminalText.h"
#include "reporting/TextColumns.h"
#include "reporting/Utf8Text.h"

namespace {

struct Shown {
    const char* Name;
    std::string Text;
    std::string OnTerminal;
    std::string Valid;  // as the JSON file holds it
};

class OutsideTexts : public testing::TestWithParam<Shown> {};

TEST_P(OutsideTexts, ReachTheTerminalEscapedAndTheFileAsUtf8) {
    EXPECT_EQ(TerminalSafe(GetParam().Text), GetParam().OnTerminal);
    bool replaced = false;
    EXPECT_EQ(ValidUtf8(GetParam().Text, &replaced), GetParam().Valid);
    EXPECT_EQ(replaced, GetParam().Valid != GetParam().Text);
    EXPECT_TRUE(IsValidUtf8(ValidUtf8(GetParam().Text)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutsideTexts,
    testing::Values(Shown{"Polish", "Wątki zażółć", "Wątki zażółć", "Wątki zażółć"},
                    Shown{"LineEnds", "a\nb\r\tc", "a\\nb\\r\\tc", "a\nb\r\tc"},
                    Shown{"Escape", "\x1b[2J", "\\x1b[2J", "\x1b[2J"},
                    Shown{"Delete", "a\x7f", "a\\x7f", "a\x7f"},
                    Shown{"CsiAndOsc", "\u009b2J\u009d0;x", "\\x9b2J\\x9d0;x", "\u009b2J\u009d0;x"},
                    Shown{"Bidi", "plik\u202egpj.exe\u2066", "plik\\u202egpj.exe\\u2066",
                          "plik\u202egpj.exe\u2066"},
                    Shown{"LineSeparator", "a\u2028b", "a\\u2028b", "a\u2028b"},
                    Shown{"StrayByte", "bad\xff.json", "bad\\xff.json", "bad\uFFFD.json"},
                    Shown{"RawCsiByte", "\x9b", "\\x9b", "\uFFFD"},
                    Shown{"Overlong", "\xc0\xaf", "\\xc0\\xaf", "\uFFFD\uFFFD"},
                    Shown{"Surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80", "\uFFFD\uFFFD\uFFFD"},
                    Shown{"CutShort", "a\xe2\x80", "a\\xe2\\x80", "a\uFFFD\uFFFD"},
                    Shown{"PastTheLast", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80",
                          "\uFFFD\uFFFD\uFFFD\uFFFD"},
                    Shown{"FourBytes", "\U0001F600", "\U0001F600", "\U0001F600"}),
    [](const testing::TestParamInfo<Shown>& info) { return std::string(info.param.Name); });

// The fields a JSON file names as repaired: each once, in the order met, only those
// where a byte was replaced.
TEST(Utf8Repairs, NameEachRepairedFieldOnceInTheOrderMet) {
    Utf8Repairs repairs;
    EXPECT_EQ(repairs.Valid("zażółć", "program"), "zażółć");
    EXPECT_EQ(repairs.Valid("a\xff", "command"), "a\uFFFD");
    EXPECT_EQ(repairs.Valid("\xc0\xaf", "system"), "\uFFFD\uFFFD");
    EXPECT_EQ(repairs.Valid("b\xfe", "command"), "b\uFFFD");
    EXPECT_EQ(repairs.Valid("ok", "date"), "ok");
    EXPECT_EQ(repairs.Fields(), (std::vector<std::string>{"command", "system"}));
}

TEST(HtmlEscaped, ShowsWhatIsNotUtf8AsTheReplacementCharacterAndControlsEscaped) {
    EXPECT_EQ(HtmlEscaped("<a\xff>"), "&lt;a\uFFFD&gt;");
    EXPECT_EQ(HtmlEscaped("a\u202eb\u009b\x1b\nc\td"), "a\\u202eb\\x9b\\x1b\nc\td");
}

// A table's Polish words and signs take one column a character, however many bytes
// UTF-8 gives them: columns line up only when counted in code points.
TEST(TextColumns, CountCodePointsAndPadToTheWidth) {
    struct Case {
        const char* text;
        std::size_t columns;
        std::size_t width;
        std::size_t least;
        const char* left;
        const char* right;
    };
    const Case cases[] = {{"zadanie", 7, 9, 0, "zadanie  ", "  zadanie"},
                          {"pięć wątków", 11, 12, 0, "pięć wątków ", " pięć wątków"},
                          {"−300 ms", 7, 8, 0, "−300 ms ", " −300 ms"},
                          // As wide as the column already: no space, or the least asked for.
                          {"−300 ms", 7, 7, 0, "−300 ms", "−300 ms"},
                          {"2,42", 4, 3, 1, "2,42 ", " 2,42"},
                          {"", 0, 2, 0, "  ", "  "}};
    for (const Case& c : cases) {
        EXPECT_EQ(TextColumns(c.text), c.columns) << c.text;
        EXPECT_EQ(LeftAligned(c.text, c.width, c.least), c.left) << c.text;
        EXPECT_EQ(RightAligned(c.text, c.width, c.least), c.right) << c.text;
    }
}

}  // namespace
