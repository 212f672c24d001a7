/*
 * Checks WriteWholeFile by the outcome it returns and by what is then on disk, within the
 * fixture's own folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "WriteWholeFileFixture.h"
#include "platform/WriteWholeFile.h"

namespace {

namespace fs = std::filesystem;

TEST_F(WholeFileWrite, CreatesWritesAndTruncates) {
    EXPECT_EQ(WriteWholeFile(file.string(), "a much longer first text"), FileWriteOutcome::Written);
    EXPECT_EQ(ReadBytes(file), "a much longer first text");
    // The texts get shorter from step to step, so bytes left over from the longer one would show
    // up in the comparison.
    EXPECT_EQ(WriteWholeFile(file.string(), "short"), FileWriteOutcome::Written);
    EXPECT_EQ(ReadBytes(file), "short");
    EXPECT_EQ(WriteWholeFile(file.string(), ""), FileWriteOutcome::Written);
    EXPECT_EQ(ReadBytes(file), "");
}

TEST_F(WholeFileWrite, MissingFolderOrEmptyPathCreatesNothing) {
    EXPECT_EQ(WriteWholeFile((folder.Path() / "missing" / "out.txt").string(), "x"),
              FileWriteOutcome::NotCreated);
    // The missing parent must not be made on the way to a failed write.
    EXPECT_FALSE(fs::exists(folder.Path() / "missing"));
    EXPECT_EQ(WriteWholeFile("", "x"), FileWriteOutcome::NotCreated);
}

TEST_F(WholeFileWrite, AFolderOfThatNameIsLeftAlone) {
    fs::create_directory(file);
    EXPECT_EQ(WriteWholeFile(file.string(), "x"), FileWriteOutcome::NotCreated);
    EXPECT_TRUE(fs::is_directory(file));
}

}  // namespace
