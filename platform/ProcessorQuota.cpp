/*
 * Reads a cgroup's quota text and rounds it up to whole processors, apart from any system call.
 */
#include <charconv>
#include <cmath>

#include "platform/ProcessorCount.h"

std::optional<int> ProcessorsOfQuota(std::string_view cpuMax) {
    const std::size_t space = cpuMax.find(' ');
    if (space == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view quotaText = cpuMax.substr(0, space);
    std::string_view periodText = cpuMax.substr(space + 1);
    // The file's text ends with a line break, which would fail the test below that the whole
    // number was read.
    while (!periodText.empty() && (periodText.back() == '\n' || periodText.back() == ' ')) {
        periodText.remove_suffix(1);
    }
    long long quota = 0;
    long long period = 0;
    const auto quotaRead =
        std::from_chars(quotaText.data(), quotaText.data() + quotaText.size(), quota);
    const auto periodRead =
        std::from_chars(periodText.data(), periodText.data() + periodText.size(), period);
    // from_chars stops at the first character that is no digit, so the end is checked too:
    // "100000x" is refused.
    if (quotaRead.ec != std::errc() || quotaRead.ptr != quotaText.data() + quotaText.size() ||
        periodRead.ec != std::errc() || periodRead.ptr != periodText.data() + periodText.size() ||
        quota <= 0 || period <= 0) {
        return std::nullopt;  // "max", or not a quota
    }
    // Rounds up: "250000 100000" gives 349999 / 100000, which is 3.
    return static_cast<int>((quota + period - 1) / period);
}
