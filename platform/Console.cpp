#include "platform/Console.h"

#include <atomic>
#include <cerrno>
#include <iostream>

#include "platform/ConsoleFailure.h"

namespace {

// lockdemo's readers write from their own threads (one at a time).
std::atomic<int> firstFailure{0};

}  // namespace

void KeepStandardOutputFailure(bool failedBefore, int error) {
    if (failedBefore || std::ferror(stdout) == 0) {
        return;
    }
    int none = 0;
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
    errno = 0;
    // std::cout writes through standard output's C stream; its flush is that stream's.
    std::cout.flush();
    int error = errno;
    if (std::fflush(stdout) != 0 && error == 0) {
        error = errno;
    }
    KeepStandardOutputFailure(failedBefore, error);
}
