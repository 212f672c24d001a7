// An output file is had before the runs and takes its place only whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <system_error>
#include <vector>

#include "TempFolder.h"
#include "commandline/OutputFile.h"
#include "platform/NamedFiles.h"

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

// A part file whose path is longer than the interruption's handler keeps (4096 bytes and
// more here, 32768 characters on Windows) would outlive an interruption: refused before
// it exists, saying why in Polish, with nothing made.
#if defined(_WIN32)
constexpr std::size_t KeptForInterruption = 32768;
#else
constexpr std::size_t KeptForInterruption = 4096;
#endif

TEST_F(OutputFiles, OneTooLongToRemoveIfInterruptedIsRefusedUpFront) {
    std::string reason;
    for (const std::size_t bytes : {KeptForInterruption, KeptForInterruption + 1000}) {
        const std::string name = PathOf("") + std::string(bytes, 'd') + ".json";
        OutputFile file(name);
        EXPECT_FALSE(file.Open(reason)) << bytes;
        EXPECT_EQ(reason,
                  "ścieżka jest za długa: niedokończonego pliku nie dałoby się usunąć, gdyby "
                  "program przerwano")
            << bytes;
        EXPECT_TRUE(fs::is_empty(folder.Path())) << bytes;
    }
}

// Just below, in folders of 200 bytes a name, to about 3900 bytes: its part file is
// registered and made, and the file takes its place.
TEST_F(OutputFiles, OneLongButKeptIsTaken) {
#if defined(_WIN32)
    GTEST_SKIP() << "a path of 3900 characters needs Windows' long paths, which this "
                    "test's system need not allow";
#endif
    std::string reason;
    std::string deep = folder.Path().string();
    while (deep.size() < 3700) {
        deep += "/" + std::string(200, 'f');
        fs::create_directory(deep);
    }
    OutputFile file(deep + "/w.json");
    ASSERT_TRUE(file.Open(reason)) << reason;
    ASSERT_TRUE(file.Commit("{}", reason)) << reason;
    EXPECT_EQ(ReadBytes(deep + "/w.json"), "{}");
}

// Two runs given one path: each writes its own part file, and the path ends with one
// whole file, the last committed, with nothing else beside it.
TEST_F(OutputFiles, TwoOnOnePathEndWithOneWholeFileAndNoDebris) {
    OutputFile first(PathOf("f.json"));
    OutputFile second(PathOf("f.json"));
    std::string reason;
    ASSERT_TRUE(first.Open(reason)) << reason;
    ASSERT_TRUE(second.Open(reason)) << reason;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 2);
    ASSERT_TRUE(first.Commit("first, whole", reason)) << reason;
    ASSERT_TRUE(second.Commit("second, whole", reason)) << reason;
    EXPECT_EQ(ReadBytes(PathOf("f.json")), "second, whole");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);
}

// Part files a killed run of this process number left (it could not remove them) are
// passed by, neither written into nor removed.
TEST_F(OutputFiles, PartFilesLeftByAnotherRunAreLeftAlone) {
    const std::string prefix = PathOf("x.svg") + "." + std::to_string(ProcessNumber()) + "-";
    for (int n = 0; n < 40; ++n) {
        WriteBytes(prefix + std::to_string(n) + ".part", "left");
    }
    OutputFile file(PathOf("x.svg"));
    std::string reason;
    ASSERT_TRUE(file.Open(reason)) << reason;
    ASSERT_TRUE(file.Commit("new", reason)) << reason;
    EXPECT_EQ(ReadBytes(PathOf("x.svg")), "new");
    for (int n = 0; n < 40; ++n) {
        EXPECT_EQ(ReadBytes(prefix + std::to_string(n) + ".part"), "left") << n;
    }
}

struct TwiceCase {
    const char* name;
    const char* first;
    const char* second;
    bool same;
};

void PrintTo(const TwiceCase& c, std::ostream* os) {
    *os << c.name;
}

class NamedTwice : public testing::TestWithParam<TwiceCase> {
  protected:
    TempFolder folder;
};

// In the folder: a/ (a folder), old.json (a file), link.json -> old.json (a symbolic
// link), hard.json (a hard link of old.json), other.json.
TEST_P(NamedTwice, IsOneFileHoweverItIsSpelt) {
    const TwiceCase& c = GetParam();
    const fs::path root = folder.Path();
    fs::create_directory(root / "a");
    WriteBytes(root / "old.json", "old");
    WriteBytes(root / "other.json", "other");
    // Windows lets only some users make symbolic links, and not every file system
    // takes hard links: a case that needs one the system refused is skipped.
    std::error_code noSymbolicLink;
    std::error_code noHardLink;
    fs::create_symlink(root / "old.json", root / "link.json", noSymbolicLink);
    fs::create_hard_link(root / "old.json", root / "hard.json", noHardLink);
    const std::string both = std::string(c.first) + " " + c.second;
    if ((noSymbolicLink && both.find("link.json") != std::string::npos) ||
        (noHardLink && both.find("hard.json") != std::string::npos)) {
        GTEST_SKIP() << "the system made no link: " << noSymbolicLink.message() << " "
                     << noHardLink.message();
    }
    const std::string first = (root / c.first).string();
    const std::string second = (root / c.second).string();
    const std::optional<std::string> twice = FileNamedTwice({first, "", second});
    EXPECT_EQ(twice.has_value(), c.same);
    if (c.same) {
        EXPECT_EQ(*twice, second);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NamedTwice,
    testing::Values(TwiceCase{"dot", "x.svg", "./x.svg", true},
                    TwiceCase{"up_and_back", "x.svg", "a/../x.svg", true},
                    TwiceCase{"existing_with_dot", "old.json", "a/../old.json", true},
                    TwiceCase{"symbolic_link", "old.json", "link.json", true},
                    TwiceCase{"hard_link", "hard.json", "old.json", true},
                    TwiceCase{"two_files", "old.json", "other.json", false},
                    TwiceCase{"two_new_names", "x.svg", "x.json", false},
                    TwiceCase{"same_name_in_another_folder", "x.svg", "a/x.svg", false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
