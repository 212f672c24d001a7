/*
 * Provides the reader routines, plain and timed, from the same steps: take PrintLock by polling,
 * print SharedValue while holding it, leave. The steps are separate functions so that a caller can
 * read a clock between them.
 */
#include "lockdemo/demonstration/Readers.h"

#include <chrono>
#include <iostream>
#include <sstream>
#include <thread>

#include "core/Kernels.h"
#include "lockdemo/demonstration/Writers.h"
#include "platform/Console.h"

CriticalSection PrintLock;
const std::array<std::int32_t, 6> ReaderIds{1, 2, 3, 4, 5, 6};

namespace {
constexpr std::chrono::milliseconds PollInterval{5};
}

std::string ReaderLine(std::int32_t readerNumber, double value) {
    std::ostringstream line;
    // The classic locale keeps the decimal point whatever global locale the stream would otherwise
    // take.
    line.imbue(std::locale::classic());
    line << '\n'
         << "Jestem w sekcji krytycznej " << readerNumber << ", wartosc liczby to: " << value
         << '\n';
    return line.str();
}

void TakePrintLock() {
    // There is no queue: whichever reader's poll first finds the lock free gets it, whatever its
    // number or time of arrival.
    while (!PrintLock.TryEnter()) {
        std::this_thread::sleep_for(PollInterval);
    }
}

// The caller must already hold PrintLock and must leave it afterwards. The returned value comes
// from the same load as the printed one, so a record cannot differ from the console.
double PrintWhileHolding(std::int32_t readerNumber) {
    // No ValueLock: the writers run on, and this is the value at the moment of the load.
    const double value = SharedValue.load();
    std::cout << ReaderLine(readerNumber, value);
    FlushText(stdout);
    std::this_thread::sleep_for(PollInterval);
    return value;
}

double PrintAndLeave(std::int32_t readerNumber) {
    const double value = PrintWhileHolding(readerNumber);
    PrintLock.Leave();
    return value;
}

std::uint32_t ReaderTask(void* parameter) {
    const std::int32_t readerNumber = *static_cast<const std::int32_t*>(parameter);
    TakePrintLock();
    PrintAndLeave(readerNumber);
    return 0;
}

std::uint32_t CountingReaderTask(void* parameter) {
    auto& reader = *static_cast<CountingReader*>(parameter);
    const double began = static_cast<double>(SecondsNow());
    TakePrintLock();
    // Read before printing, so the wait excludes this reader's own hold.
    reader.WaitedSeconds = static_cast<double>(SecondsNow()) - began;
    PrintAndLeave(reader.Number);
    return 0;
}
