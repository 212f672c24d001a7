// The faults of file output in their POSIX form: another writer's lock, a read-only
// file, a full device.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "WriteWholeFileFixture.h"
#include "platform/WriteWholeFile.h"

namespace {

namespace fs = std::filesystem;

TEST_F(WholeFileWrite, FileHeldByAnotherWriterIsLeftUnchanged) {
    WriteBytes(file, "held");
    const int holder = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    EXPECT_EQ(WriteWholeFile(file, "replacement"), FileWriteOutcome::NotCreated);
    ::close(holder);
    EXPECT_EQ(ReadBytes(file), "held");
    EXPECT_EQ(WriteWholeFile(file, "replacement"), FileWriteOutcome::Written);
}

// Root may write any file, so the write is tried by a child process that has given
// up root first. Returns the outcome the child saw.
FileWriteOutcome WriteAsUnprivileged(const fs::path& path, const std::string& text) {
    if (::geteuid() != 0) {
        return WriteWholeFile(path, text);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(100);
        }
        ::_exit(static_cast<int>(WriteWholeFile(path, text)));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 100) << "could not drop root";
    return static_cast<FileWriteOutcome>(WEXITSTATUS(status));
}

TEST_F(WholeFileWrite, ReadOnlyFileIsLeftUnchanged) {
    fs::permissions(folder.Path(), fs::perms::all, fs::perm_options::replace);
    WriteBytes(file, "read only");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::replace);
    EXPECT_EQ(WriteAsUnprivileged(file, "x"), FileWriteOutcome::NotCreated);
    EXPECT_EQ(ReadBytes(file), "read only");
}

TEST_F(WholeFileWrite, FullDeviceReportsAFailedWrite) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    EXPECT_EQ(WriteWholeFile("/dev/full", "x"), FileWriteOutcome::WriteFailed);
}

}  // namespace
