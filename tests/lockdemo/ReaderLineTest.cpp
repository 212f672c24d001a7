/*
 * Checks the exact text of a reader's line, line breaks included, for values on both sides of the
 * switch to exponent notation, and the list of reader numbers.
 */
#include <gtest/gtest.h>

#include "lockdemo/demonstration/Readers.h"

namespace {

struct LineCase {
    std::int32_t reader;
    double value;
    const char* printed;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.value;
}

class ReaderLines : public testing::TestWithParam<LineCase> {};

TEST_P(ReaderLines, ShowTheValueInTheStreamsDefaultFormat) {
    const LineCase c = GetParam();
    EXPECT_EQ(ReaderLine(c.reader, c.value), "\nJestem w sekcji krytycznej " +
                                                 std::to_string(c.reader) +
                                                 ", wartosc liczby to: " + c.printed + "\n");
}

// The default format keeps six significant digits: 999999 still prints whole, 1000000 becomes
// 1e+06, and 1234567 is rounded to 1.23457e+06. The sign takes none of the six, as -1000001 shows.
INSTANTIATE_TEST_SUITE_P(
    Table, ReaderLines,
    testing::Values(LineCase{1, 0.0, "0"}, LineCase{2, 1234.0, "1234"},
                    LineCase{6, -4521.0, "-4521"}, LineCase{4, 999999.0, "999999"},
                    LineCase{5, 1000000.0, "1e+06"}, LineCase{1, -1000001.0, "-1e+06"},
                    LineCase{3, 1234567.0, "1.23457e+06"}, LineCase{2, -25000000.0, "-2.5e+07"},
                    LineCase{6, 123456789.0, "1.23457e+08"}));

TEST(ReaderIds, HoldOneToSix) {
    EXPECT_EQ(ReaderIds, (std::array<std::int32_t, 6>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
