/*
 * Fills the array from the calling thread's generator and sorts it; equal clock readings and
 * counts give equal arrays on any thread.
 */
#include <functional>

#include "core/BubbleSort.h"
#include "core/Kernels.h"

namespace {
constexpr std::int32_t DrawLimit = 500;
}

void FillAndSort(std::int32_t* array, std::int32_t count, CalendarClock clock) {
    RandomSource::Seed(CalendarSeed(clock()));
    for (std::int32_t i = 0; i < count; ++i) {
        array[i] = RandomSource::Draw() % DrawLimit;
    }
    BubbleSort(array, count, std::greater<std::int32_t>{});
}
