#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "FakeForm.h"
#include "TempFolder.h"
#include "benchmarks/RunState.h"

// A result folder of its own for every test, and reading back what a run left there.
class RunFixture : public testing::Test {
  protected:
    TempFolder folder;

    RunSettings Settings(char separator = ',') const { return {folder.WithSeparator(), separator}; }

    std::optional<std::string> Read(const std::string& name) const {
        return ReadBytes(folder.Path() / name);
    }

    static std::string Fifteen() { return "15 wyraz ciagu Fibonacciego to: 610"; }

    // The sorted-array text of n values: the heading, then n values in 0..499 in
    // ascending order, each followed by " ,".
    static ::testing::AssertionResult IsSortedArrayOf(const std::optional<std::string>& text,
                                                      int n) {
        if (!text) {
            return ::testing::AssertionFailure() << "no file";
        }
        const std::string heading = "Posortowana tablica: ";
        if (text->rfind(heading, 0) != 0) {
            return ::testing::AssertionFailure() << "heading missing in " << *text;
        }
        int count = 0;
        int previous = -1;
        std::size_t at = heading.size();
        for (std::size_t end; (end = text->find(" ,", at)) != std::string::npos; at = end + 2) {
            const int value = std::stoi(text->substr(at, end - at));
            if (value < previous || value > 499) {
                return ::testing::AssertionFailure() << "out of order or range: " << *text;
            }
            previous = value;
            ++count;
        }
        if (at != text->size()) {
            return ::testing::AssertionFailure() << "trailing text in " << *text;
        }
        if (count != n) {
            return ::testing::AssertionFailure() << count << " values in " << *text;
        }
        return ::testing::AssertionSuccess();
    }
};

inline bool IsElapsedMessage(const std::string& message, const std::string& opening,
                             char separator) {
    const std::string sep = separator == '.' ? "\\." : std::string(1, separator);
    // A run never lasts a whole number of seconds: its number always shows the separator.
    const std::regex shape(opening + "[0-9]+" + sep + "[0-9]+(E-?[0-9]+)? sekund");
    return std::regex_match(message, shape);
}
