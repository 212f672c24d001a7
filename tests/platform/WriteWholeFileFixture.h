#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "TempFolder.h"

// A file name in a fresh folder of its own.
class WholeFileWrite : public testing::Test {
  protected:
    TempFolder folder;
    std::filesystem::path file = folder.Path() / "out.txt";
};
