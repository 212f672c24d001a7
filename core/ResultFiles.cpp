/*
 * Builds each task's result path and text and hands both to WriteWholeFile. An empty folder, or a
 * Fibonacci slot out of range, yields an empty path: WriteFibonacciResult stops there and returns
 * false, while WriteSortedArray passes the path on and relies on the outcome.
 */
#include "core/ResultFiles.h"

#include <charconv>

#include "platform/WriteWholeFile.h"

namespace {

void AppendDecimal(std::string& text, std::int32_t value) {
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    (void)error;  // 16 characters hold any 32-bit value
    text.append(digits, end);
}

}  // namespace

std::string ResultFileNames::Path(const char* kind, char slotDigit) const {
    if (folder_.empty()) {
        return {};
    }
    // Nothing is put between folder and prefix, so the folder must bring its own trailing
    // separator: "out/" and "a" with slot 2 give "out/awynik2.txt".
    std::string path = folder_ + prefix_ + kind;
    path.push_back(slotDigit);
    path.append(".txt");
    return path;
}

std::string ResultFileNames::FibonacciPath(std::int32_t slot) const {
    if (slot < 1 || slot > 3) {
        return {};
    }
    // The check above keeps the slot to one digit, so adding it to '0' gives '1' to '3'.
    return Path("wynik", static_cast<char>('0' + slot));
}

std::string ResultFileNames::ArrayPath(std::int32_t slot) const {
    return Path("tablica", slot == 1 ? '1' : '2');
}

std::string FibonacciResultText(std::int32_t term, std::int32_t value) {
    std::string text;
    AppendDecimal(text, term);
    text.append(" wyraz ciagu Fibonacciego to: ");
    AppendDecimal(text, value);
    return text;
}

std::string SortedArrayText(const std::int32_t* values, std::int32_t count) {
    std::string text = "Posortowana tablica: ";
    if (count > 0) {
        // 13 characters hold the longest entry: 11 for -2147483648 and 2 for " ,".
        text.reserve(text.size() + static_cast<std::size_t>(count) * 13);
    }
    for (std::int32_t i = 0; i < count; ++i) {
        AppendDecimal(text, values[i]);
        text.append(" ,");
    }
    return text;
}

bool WriteFibonacciResult(const ResultFileNames& names, std::int32_t term, std::int32_t value,
                          std::int32_t slot) {
    const std::string path = names.FibonacciPath(slot);
    if (path.empty()) {
        return false;
    }
    return WriteWholeFile(path, FibonacciResultText(term, value)) == FileWriteOutcome::Written;
}

bool WriteSortedArray(const ResultFileNames& names, const std::int32_t* values, std::int32_t count,
                      std::int32_t slot) {
    return WriteWholeFile(names.ArrayPath(slot), SortedArrayText(values, count)) ==
           FileWriteOutcome::Written;
}
