/*
 * Checks the result texts byte for byte, the paths made from folder, prefix, kind and slot, and
 * the writers that put such texts at such paths. The texts and paths are computed as the parameter
 * tables are built, so the parameterized tests only compare strings. The writer tests work in a
 * temporary folder and read the files back whole.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "TempFolder.h"
#include "core/ResultFiles.h"

namespace {

namespace fs = std::filesystem;

struct TextCase {
    const char* name;
    std::string text;
    std::string bytes;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class ResultTexts : public testing::TestWithParam<TextCase> {};

TEST_P(ResultTexts, AreByteExact) {
    EXPECT_EQ(GetParam().text, GetParam().bytes);
    EXPECT_EQ(GetParam().text.size(), GetParam().bytes.size());
}

const std::int32_t Sorted[] = {7, 49, 128, 320, 447};
const std::int32_t Five[] = {5};
// The smallest value is written as a subtraction because the literal 2147483648 does not fit a
// 32-bit int, and the minus sign applies only after the literal has its type.
const std::int32_t Mixed[] = {-3, 0, 2147483647, -2147483647 - 1};

// The wrapped cases hold the true terms reduced to 32 bits: term 47 is 2971215073, and less
// 4294967296 that is -1323752223. The value is passed in ready-made, so these cases check how a
// negative number is printed, not how it is computed.
INSTANTIATE_TEST_SUITE_P(
    Examples, ResultTexts,
    testing::Values(
        TextCase{"term15", FibonacciResultText(15, 610), "15 wyraz ciagu Fibonacciego to: 610"},
        TextCase{"wrapped47", FibonacciResultText(47, -1323752223),
                 "47 wyraz ciagu Fibonacciego to: -1323752223"},
        TextCase{"wrapped50", FibonacciResultText(50, -298632863),
                 "50 wyraz ciagu Fibonacciego to: -298632863"},
        TextCase{"invalid_choice", FibonacciResultText(0, 0), "0 wyraz ciagu Fibonacciego to: 0"},
        TextCase{"sorted_five", SortedArrayText(Sorted, 5),
                 "Posortowana tablica: 7 ,49 ,128 ,320 ,447 ,"},
        TextCase{"empty_array", SortedArrayText(nullptr, 0), "Posortowana tablica: "},
        TextCase{"single_value", SortedArrayText(Five, 1), "Posortowana tablica: 5 ,"},
        TextCase{"extremes", SortedArrayText(Mixed, 4),
                 "Posortowana tablica: -3 ,0 ,2147483647 ,-2147483648 ,"}),
    [](const auto& c) { return c.param.name; });

TEST(ResultTexts, LargestArrayFitsItsKnownLength) {
    // The heading with its trailing space is 21 characters, and each value takes 5: three digits,
    // a space and a comma. For 450 values that makes 2271.
    const std::vector<std::int32_t> values(450, 499);
    EXPECT_EQ(SortedArrayText(values.data(), 450).size(), 21u + 450u * 5u);
}

struct NameCase {
    const char* name;
    std::string path;
    std::string expected;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class ResultNames : public testing::TestWithParam<NameCase> {};

TEST_P(ResultNames, FollowFolderPrefixKindSlot) {
    EXPECT_EQ(GetParam().path, GetParam().expected);
}

const ResultFileNames Multi("/r/", "WieleWat");
const ResultFileNames Solo("/r/", "Watek1");

// The two kinds treat an unexpected slot differently: a Fibonacci slot outside 1 to 3 gives an
// empty path, while an array slot other than 1 falls back to tablica2. An empty folder gives an
// empty path even for a valid slot.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultNames,
    testing::Values(NameCase{"multi_wynik1", Multi.FibonacciPath(1), "/r/WieleWatwynik1.txt"},
                    NameCase{"multi_wynik3", Multi.FibonacciPath(3), "/r/WieleWatwynik3.txt"},
                    NameCase{"multi_tablica1", Multi.ArrayPath(1), "/r/WieleWattablica1.txt"},
                    NameCase{"multi_tablica2", Multi.ArrayPath(2), "/r/WieleWattablica2.txt"},
                    NameCase{"solo_wynik2", Solo.FibonacciPath(2), "/r/Watek1wynik2.txt"},
                    NameCase{"solo_tablica1", Solo.ArrayPath(1), "/r/Watek1tablica1.txt"},
                    NameCase{"fibonacci_slot0", Multi.FibonacciPath(0), ""},
                    NameCase{"fibonacci_slot4", Multi.FibonacciPath(4), ""},
                    NameCase{"array_slot0", Multi.ArrayPath(0), "/r/WieleWattablica2.txt"},
                    NameCase{"array_slot7", Multi.ArrayPath(7), "/r/WieleWattablica2.txt"},
                    NameCase{"no_folder", ResultFileNames("", "Watek1").ArrayPath(1), ""}),
    [](const auto& c) { return c.param.name; });

class ResultWriters : public testing::Test {
  protected:
    // Must stay declared before names, whose initializer reads it; members are initialized in
    // order of declaration.
    TempFolder folder;
    ResultFileNames names{folder.WithSeparator(), "WieleWat"};

    // An empty optional equals no string, so a missing file fails a comparison instead of passing
    // as empty text.
    std::optional<std::string> Read(const char* name) const {
        return ReadBytes(folder.Path() / name);
    }
    std::size_t FileCount() const {
        // The empty braces become a default directory_iterator, which is the end iterator.
        // Subfolders count as entries too, but their contents do not.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder.Path()), {}));
    }
};

TEST_F(ResultWriters, WriteExactlyTheText) {
    WriteFibonacciResult(names, 15, 610, 1);
    WriteSortedArray(names, Sorted, 5, 2);
    EXPECT_EQ(Read("WieleWatwynik1.txt"), "15 wyraz ciagu Fibonacciego to: 610");
    EXPECT_EQ(Read("WieleWattablica2.txt"), "Posortowana tablica: 7 ,49 ,128 ,320 ,447 ,");
}

TEST_F(ResultWriters, CutALongerOlderFile) {
    // The old content is far longer than the new text, so a writer that did not truncate would
    // leave a tail of x that the whole-file comparison catches.
    WriteBytes(folder.Path() / "WieleWatwynik2.txt", std::string(5000, 'x'));
    WriteBytes(folder.Path() / "WieleWattablica1.txt", std::string(5000, 'x'));
    WriteFibonacciResult(names, 0, 0, 2);
    WriteSortedArray(names, nullptr, 0, 1);
    EXPECT_EQ(Read("WieleWatwynik2.txt"), "0 wyraz ciagu Fibonacciego to: 0");
    EXPECT_EQ(Read("WieleWattablica1.txt"), "Posortowana tablica: ");
}

TEST_F(ResultWriters, FibonacciSlotOutsideOneToThreeWritesNothing) {
    WriteFibonacciResult(names, 15, 610, 4);
    WriteFibonacciResult(names, 15, 610, 0);
    EXPECT_EQ(FileCount(), 0u);
}

TEST_F(ResultWriters, ArraySlotOtherThanOneWritesTablica2) {
    WriteSortedArray(names, Five, 1, 0);
    EXPECT_EQ(Read("WieleWattablica2.txt"), "Posortowana tablica: 5 ,");
    // Only the first element of Sorted is written, and it replaces the text from slot 0: both
    // slots lead to the same file, hence the count of one.
    WriteSortedArray(names, Sorted, 1, 7);
    EXPECT_EQ(Read("WieleWattablica2.txt"), "Posortowana tablica: 7 ,");
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(ResultWriters, MissingFolderGivesNoFileAndNoError) {
    // The subfolder is never created here, so the final count of zero also shows that the writers
    // did not create it.
    const ResultFileNames nowhere((folder.Path() / "missing").string() + "/", "WieleWat");
    EXPECT_NO_THROW(WriteFibonacciResult(nowhere, 15, 610, 1));
    EXPECT_NO_THROW(WriteSortedArray(nowhere, Sorted, 5, 1));
    EXPECT_EQ(FileCount(), 0u);
}

}  // namespace
