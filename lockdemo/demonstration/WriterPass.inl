#pragma once

#include "core/RandomSource.h"

template <class Lock>
std::uint32_t WriterPass(WriterState& writer, Lock& lock, std::atomic<double>& value,
                         CalendarClock clock) {
    RandomSource::Seed(CalendarSeed(clock()));
    // B (the base), S (the selector) and A (the retry draw) keep the one-letter names
    // the writers' formula gives them.
    const std::int32_t B = RandomSource::Draw() % 1000;
    const std::int32_t S = RandomSource::Draw() % 4;
    std::uint32_t failed = 0;
    while (!lock.TryEnter()) {
        writer.A = RandomSource::Draw() % 100;
        ++failed;
    }
    // Only writers store, and only under the lock: a plain load and store make the
    // change exclusive; the store itself is what readers may see.
    const double changed =
        value.load(std::memory_order_relaxed) + static_cast<double>(ChangeOf(S, B, writer.A));
    value.store(changed, std::memory_order_relaxed);
    lock.Leave();
    return failed;
}
