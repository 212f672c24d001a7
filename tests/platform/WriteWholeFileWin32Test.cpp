// The faults of file output in their Windows form: a file another program holds open
// without sharing, and a read-only file. Either is left exactly as it was.

#include <windows.h>

#include <gtest/gtest.h>

#include "WriteWholeFileFixture.h"
#include "platform/WriteWholeFile.h"

namespace {

TEST_F(WholeFileWrite, FileHeldWithoutSharingIsLeftUnchanged) {
    WriteBytes(file, "held");
    const HANDLE holder = ::CreateFileW(file.wstring().c_str(), GENERIC_READ, 0, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(WriteWholeFile(file.string(), "replacement"), FileWriteOutcome::NotCreated);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    ::CloseHandle(holder);
    EXPECT_EQ(ReadBytes(file), "held");
    EXPECT_EQ(WriteWholeFile(file.string(), "replacement"), FileWriteOutcome::Written);
    EXPECT_EQ(ReadBytes(file), "replacement");
}

TEST_F(WholeFileWrite, WhileWritingNobodyElseMayOpenTheFile) {
    // Share mode 0 bars a second writer for as long as the first holds the file; the
    // second of two writes into one file therefore either fails whole or comes after.
    WriteBytes(file, "first");
    const HANDLE holder = ::CreateFileW(file.wstring().c_str(), GENERIC_WRITE, 0, nullptr,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(WriteWholeFile(file.string(), "second"), FileWriteOutcome::NotCreated);
    ::CloseHandle(holder);
}

TEST_F(WholeFileWrite, ReadOnlyFileIsLeftUnchanged) {
    WriteBytes(file, "read only");
    ASSERT_TRUE(::SetFileAttributesW(file.wstring().c_str(), FILE_ATTRIBUTE_READONLY));
    const HANDLE probe = ::CreateFileW(file.wstring().c_str(), GENERIC_WRITE, 0, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        // wine run by root: the attribute becomes Unix permissions, which root passes.
        ::CloseHandle(probe);
        ::SetFileAttributesW(file.wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
        GTEST_SKIP() << "this system lets a read-only file be opened for writing";
    }
    EXPECT_EQ(WriteWholeFile(file.string(), "x"), FileWriteOutcome::NotCreated);
    EXPECT_EQ(ReadBytes(file), "read only");
    ::SetFileAttributesW(file.wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
