#pragma once

// Where each benchmark task leaves its result, and what the file holds.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/ResultFolder.h"

// The names of one program's result files: folder, then the program's prefix, then
// "wynik" or "tablica", the slot digit and ".txt".
class ResultFileNames {
  public:
    ResultFileNames() = default;
    ResultFileNames(std::string folder, std::string prefix)
        : folder_(std::move(folder)), prefix_(std::move(prefix)) {}

    // Empty (no file) for a slot other than 1, 2 or 3.
    std::string FibonacciPath(std::int32_t slot) const;
    // Slot 1 names "tablica1"; every other slot names "tablica2".
    std::string ArrayPath(std::int32_t slot) const;

  private:
    std::string Path(const char* kind, char slotDigit) const;

    std::string folder_;
    std::string prefix_;
};

// "<term> wyraz ciagu Fibonacciego to: <value>", without a line end.
std::string FibonacciResultText(std::int32_t term, std::int32_t value);
// "Posortowana tablica: " and then every value followed by " ,".
std::string SortedArrayText(const std::int32_t* values, std::int32_t count);

// Each writer creates (or truncates) its file, writes the text in one piece and closes
// it; true when the whole text reached the file. A file that cannot be had is simply
// not written, and the run goes on.
bool WriteFibonacciResult(const ResultFileNames& names, std::int32_t term, std::int32_t value,
                          std::int32_t slot);
bool WriteSortedArray(const ResultFileNames& names, const std::int32_t* values, std::int32_t count,
                      std::int32_t slot);
