/*
 * Orders runs and refused files by name, with digits compared as numbers. Both sorts go through
 * NaturallyBefore, which walks two names in step and lets DigitsAt consume whole runs of digits.
 * InClassOrder first takes the reference out of the sorted part.
 */
#include "comparebench/compare/ClassOrder.h"

#include <algorithm>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The run of digits from `at`: its value's digits without leading zeros, and how many
// zeros led.
struct DigitRun {
    // A view into the caller's text, valid only while that text lives.
    std::string_view Value;
    std::size_t Zeros = 0;
    std::size_t End = 0;
};

DigitRun DigitsAt(std::string_view text, std::size_t at) {
    DigitRun run;
    std::size_t end = at;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    std::size_t first = at;
    // Stops before the last digit, so "000" gives the value "0" with two leading zeros, not an
    // empty value.
    while (first + 1 < end && text[first] == '0') {
        ++first;
    }
    run.Value = text.substr(first, end - first);
    run.Zeros = first - at;
    run.End = end;
    return run;
}

}  // namespace

bool NaturallyBefore(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    // Where the names are equal as numbers, the fewer leading zeros first.
    int zerosOrder = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const DigitRun x = DigitsAt(a, i);
            const DigitRun y = DigitsAt(b, j);
            // Without leading zeros, more digits mean a larger number. Nothing is converted, so
            // long digit runs cannot overflow.
            if (x.Value.size() != y.Value.size()) {
                return x.Value.size() < y.Value.size();
            }
            if (x.Value != y.Value) {
                return x.Value < y.Value;
            }
            if (zerosOrder == 0 && x.Zeros != y.Zeros) {
                zerosOrder = x.Zeros < y.Zeros ? -1 : 1;
            }
            i = x.End;
            j = y.End;
            continue;
        }
        if (a[i] != b[j]) {
            // Compared unsigned, so bytes above 127 follow ASCII whether or not char is signed.
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        }
        ++i;
        ++j;
    }
    if ((a.size() - i) != (b.size() - j)) {
        return a.size() - i < b.size() - j;
    }
    // Equal names give false both ways, as sorting requires.
    return zerosOrder < 0;
}

std::vector<NamedRun> InClassOrder(std::vector<NamedRun> runs, std::size_t reference) {
    // Also covers an empty list, which has no begin() + 1 to sort from.
    if (reference >= runs.size()) {
        return runs;
    }
    // Moves the reference to the front and keeps the others' order, which the stable sort needs
    // for equal names.
    std::rotate(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(reference),
                runs.begin() + static_cast<std::ptrdiff_t>(reference) + 1);
    std::stable_sort(runs.begin() + 1, runs.end(), [](const NamedRun& a, const NamedRun& b) {
        return NaturallyBefore(a.File, b.File);
    });
    return runs;
}

void SortNaturally(std::vector<RefusedFile>& refused) {
    std::stable_sort(
        refused.begin(), refused.end(),
        [](const RefusedFile& a, const RefusedFile& b) { return NaturallyBefore(a.File, b.File); });
}
