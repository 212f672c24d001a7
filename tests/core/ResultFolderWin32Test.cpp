/*
 * Checks the fixed Windows result path, including its trailing backslash.
 */
#include <gtest/gtest.h>

#include "platform/ResultFolder.h"

namespace {

TEST(ResultFolder, IsTheFixedFolderOnDriveC) {
    EXPECT_EQ(ResultFolder(), "C:\\users\\Watki\\");
}

}  // namespace
