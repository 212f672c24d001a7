// An output file is had before the runs and takes its place only whole.

#include <gtest/gtest.h>

#include <filesystem>

#include "TempFolder.h"
#include "commandline/OutputFile.h"

namespace {

namespace fs = std::filesystem;

class OutputFiles : public testing::Test {
  protected:
    TempFolder folder;
    std::string PathOf(const char* name) const { return (folder.Path() / name).string(); }
};

TEST_F(OutputFiles, CommittedTheWholeTextTakesItsPlaceAndNothingElseIsLeft) {
    OutputFile file(PathOf("t.svg"));
    std::string reason;
    ASSERT_TRUE(file.Open(reason)) << reason;
    EXPECT_FALSE(fs::exists(PathOf("t.svg")));  // not before the end
    ASSERT_TRUE(file.Commit("<svg/>", reason)) << reason;
    EXPECT_EQ(ReadBytes(PathOf("t.svg")), "<svg/>");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(OutputFiles, NeverCommittedLeavesNothing) {
    WriteBytes(PathOf("old.json"), "an older file");
    {
        OutputFile file(PathOf("old.json"));
        std::string reason;
        ASSERT_TRUE(file.Open(reason)) << reason;
    }  // the runs failed: the file is given up
    EXPECT_EQ(ReadBytes(PathOf("old.json")), "an older file");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(OutputFiles, OneThatCannotBeHadIsRefusedAtOnceWithAReason) {
    std::string reason;
    OutputFile missingFolder(PathOf("missing/t.svg"));
    EXPECT_FALSE(missingFolder.Open(reason));
    EXPECT_FALSE(reason.empty());
    fs::create_directory(PathOf("folder"));
    OutputFile aFolder(PathOf("folder"));
    EXPECT_FALSE(aFolder.Open(reason));
    EXPECT_TRUE(OutputFile("").Open(reason));  // none asked for
}

}  // namespace
