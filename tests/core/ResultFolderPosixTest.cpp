/*
 * Checks that ResultFolder follows HOME as it stands at each call and adds no second slash when
 * HOME is the root.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/ResultFolder.h"

namespace {

TEST(ResultFolder, IsWatkiInTheHomeFolder) {
    const char* saved = std::getenv("HOME");
    // Copied because setenv may invalidate the string that getenv returned; afterwards saved
    // serves only as a null check.
    const std::string restore = saved != nullptr ? saved : "";
    ::setenv("HOME", "/home/ala", 1);
    EXPECT_EQ(ResultFolder(), "/home/ala/Watki/");
    ::setenv("HOME", "/", 1);
    EXPECT_EQ(ResultFolder(), "/Watki/");
    if (saved != nullptr) {
        ::setenv("HOME", restore.c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
}

}  // namespace
