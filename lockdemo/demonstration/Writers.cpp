#include "lockdemo/demonstration/Writers.h"

#include <thread>

std::atomic<double> SharedValue{0.0};
CriticalSection ValueLock;

namespace {

// An integer division by zero would end the process; before a writer's first failed
// attempt A is 0, and then the quotient counts as 0.
std::int32_t QuotientOrZero(std::int32_t dividend, std::int32_t divisor) {
    return divisor == 0 ? 0 : dividend / divisor;
}

}  // namespace

std::int32_t ChangeOf(std::int32_t S, std::int32_t B, std::int32_t A) {
    switch (S) {
        case 0:
            return B - A;
        case 1:
            return B * A - B;
        case 2:
            return QuotientOrZero((B * A) % 20, A) + A + B - 5 * A;
        default:
            return -(QuotientOrZero(B, A) + (B - A));
    }
}

std::uint32_t WriterLoop(void* /*parameter*/) {
    WriterState writer;
    for (;;) {
        WriterPass(writer, ValueLock, SharedValue, SystemCalendarSeconds);
    }
}

void CountingEnd::WaitForWriters() {
    for (std::size_t w = 0; w < WriterCount; ++w) {
        if (!running_[w].load()) {
            continue;
        }
        // A writer sees the end after its pass; one that waits for the processor is
        // given it.
        while (!finished_[w].load(std::memory_order_acquire)) {
            std::this_thread::yield();
        }
    }
}

std::uint32_t CountingWriterLoop(void* parameter) {
    auto& counts = *static_cast<WriterCounts*>(parameter);
    counts.End->Started(counts.Writer);
    WriterState writer;
    for (;;) {
        const std::uint32_t failed =
            WriterPass(writer, ValueLock, SharedValue, SystemCalendarSeconds);
        if (!counts.End->Seen(counts.Writer)) {
            counts.Add(failed);
        }
    }
}
