/*
 * Finds how wide the program's text may be, and flushes its output while remembering the first
 * failure of standard output. FlushText collects the error code, KeepStandardOutputFailure stores
 * it, and FirstStandardOutputFailure gives it back, 0 when there was none.
 */
#include "platform/Console.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/ConsoleFailure.h"

namespace {

// lockdemo's readers write from their own threads (one at a time).
std::atomic<int> firstFailure{0};

}  // namespace

int ColumnsFrom(const char* columnsVariable, int terminalColumns) {
    if (columnsVariable != nullptr) {
        const char* end = columnsVariable + std::strlen(columnsVariable);
        int columns = 0;
        const auto [at, error] = std::from_chars(columnsVariable, end, columns);
        // The whole value must be a number from 20 to 1000: "80" counts, while "80x" and "5" leave
        // the choice to the terminal's width.
        if (error == std::errc() && at == end && columns >= 20 && columns <= 1000) {
            return columns;
        }
    }
    return terminalColumns >= 20 ? terminalColumns : DefaultConsoleColumns;
}

int ConsoleColumns() {
    return ColumnsFrom(std::getenv("COLUMNS"), TerminalColumns());
}

void KeepStandardOutputFailure(bool failedBefore, int error) {
    // A stream already marked as failed tells nothing new, and errno would no longer belong to its
    // first failure.
    if (failedBefore || std::ferror(stdout) == 0) {
        return;
    }
    int none = 0;
    // Stored only while the value is still 0, so a later failure does not replace the first. EIO
    // stands in for a missing code, as 0 means no failure.
    firstFailure.compare_exchange_strong(none, error != 0 ? error : EIO);
}

int FirstStandardOutputFailure() {
    return firstFailure.load();
}

void FlushText(std::FILE* stream) {
    if (stream != stdout) {
        std::fflush(stream);
        return;
    }
    const bool failedBefore = std::ferror(stdout) != 0;
    // Successful calls do not reset errno, so an old value could pass for this flush's error.
    errno = 0;
    // std::cout writes through standard output's C stream; its flush is that stream's.
    std::cout.flush();
    // Saved before fflush can change it; that call's error counts only if this one left none.
    int error = errno;
    if (std::fflush(stdout) != 0 && error == 0) {
        error = errno;
    }
    KeepStandardOutputFailure(failedBefore, error);
}
