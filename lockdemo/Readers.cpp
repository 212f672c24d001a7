/*
 * Runs a reader thread: it polls PrintLock, loads SharedValue once, prints it in one line and
 * keeps the lock for one more interval.
 */
#include "lockdemo/Readers.h"

#include <chrono>
#include <iostream>
#include <sstream>
#include <thread>

#include "lockdemo/Writers.h"

CriticalSection PrintLock;
const std::array<std::int32_t, 6> ReaderIds{1, 2, 3, 4, 5, 6};

namespace {
constexpr std::chrono::milliseconds PollInterval{5};
}

std::string ReaderLine(std::int32_t readerNumber, double value) {
    std::ostringstream line;
    // A new stream takes the global locale; the classic one keeps the decimal point and adds no
    // digit grouping.
    line.imbue(std::locale::classic());
    line << '\n'
         << "Jestem w sekcji krytycznej " << readerNumber << ", wartosc liczby to: " << value
         << '\n';
    return line.str();
}

std::uint32_t ReaderTask(void* parameter) {
    const std::int32_t readerNumber = *static_cast<const std::int32_t*>(parameter);
    while (!PrintLock.TryEnter()) {
        std::this_thread::sleep_for(PollInterval);
    }
    // No ValueLock: the writers run on, and this is the value at the moment of the load.
    const double value = SharedValue.load();
    std::cout << ReaderLine(readerNumber, value) << std::flush;
    // Still holding PrintLock, so the next reader's line comes at least one interval later.
    std::this_thread::sleep_for(PollInterval);
    PrintLock.Leave();
    return 0;
}
