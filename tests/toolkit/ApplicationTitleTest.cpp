/*
 * Checks how a title is made from a program's path: the part after the last slash of either kind,
 * cut at its first dot, with the first character kept and the rest in lower case.
 */
#include <gtest/gtest.h>

#include "toolkit/ApplicationTitle.h"

namespace {

struct TitleCase {
    const char* path;
    const char* title;
};

class Title : public testing::TestWithParam<TitleCase> {};

TEST_P(Title, ComesFromTheExecutablesName) {
    EXPECT_EQ(ApplicationTitleFor(GetParam().path), GetParam().title);
}

// "C:/x/Multi.Bench.exe" gives "Multi", and ".hidden" gives nothing, since its first dot is at the
// start.
INSTANTIATE_TEST_SUITE_P(
    Cases, Title,
    testing::Values(
        TitleCase{"/usr/bin/multibench", "multibench"}, TitleCase{"/opt/SoloBench", "Solobench"},
        TitleCase{"C:\\Program Files\\multibench.exe", "multibench"},
        TitleCase{"D:\\x\\SoloBench.EXE", "Solobench"}, TitleCase{"C:/x/Multi.Bench.exe", "Multi"},
        TitleCase{"C:\\x\\MultiBench.Test.exe", "Multibench"}, TitleCase{"C:\\x\\ŁÓDŹ.exe", "Łódź"},
        TitleCase{"/x/ŻÓŁW", "Żółw"}, TitleCase{"/x/ÉCOLE.ΣΟΦΙΑ", "École"}, TitleCase{"X", "X"},
        TitleCase{"/x/.hidden", ""}, TitleCase{"", ""}));

TEST(LowerCase, KnowsThePolishLettersAndLeavesTheRestAlone) {
    EXPECT_EQ(LowerCase("ĄĆĘŁŃÓŚŹŻ"), "ąćęłńóśźż");
    // Cyrillic and Greek capitals are lowered too, not just Polish ones.
    EXPECT_EQ(LowerCase("ПРИВЕТ ΣΟΦΙΑ"), "привет σοφια");
    EXPECT_EQ(LowerCase("ß 42 ąb"), "ß 42 ąb");
    // A byte that starts no character is kept as it is.
    EXPECT_EQ(LowerCase("A\xC5"), "a\xC5");
}

}  // namespace
