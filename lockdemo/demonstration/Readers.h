#pragma once

// The readers: each prints SharedValue once, one reader at a time.

#include <array>
#include <cstdint>
#include <string>

#include "platform/CriticalSection.h"

// Taken only by readers: one line on the console at a time.
extern CriticalSection PrintLock;

// The readers' numbers 1..6; each reader gets the address of its own entry.
extern const std::array<std::int32_t, 6> ReaderIds;

// "\nJestem w sekcji krytycznej N, wartosc liczby to: V\n", V in the standard stream's
// default format for a double (six significant digits, general notation).
std::string ReaderLine(std::int32_t readerNumber, double value);

// Polls PrintLock every 5 ms; holding it, prints the value once, flushes and sleeps
// 5 ms more before leaving. The parameter addresses the reader's entry in ReaderIds.
std::uint32_t ReaderTask(void* parameter);

// A reader's steps: polling PrintLock every 5 ms until it is had; then, holding it,
// printing the value once and staying 5 ms more, which returns the value printed; and
// leaving it. PrintAndLeave is the last two.
void TakePrintLock();
double PrintWhileHolding(std::int32_t readerNumber);
double PrintAndLeave(std::int32_t readerNumber);

// A reader of lockdemo --stats: its number, and how long it waited for PrintLock.
struct CountingReader {
    std::int32_t Number = 0;
    double WaitedSeconds = 0;  // written by the reader, read once it has ended
};

// ReaderTask's work for the CountingReader the parameter addresses.
std::uint32_t CountingReaderTask(void* parameter);
