#pragma once

#include <cstdint>
#include <utility>

// Ascending bubble sort without an early exit: always count*(count-1)/2 comparisons,
// whatever the order of the data. Neighbours are exchanged only when the left one is
// strictly greater, so equal values keep their places.
template <class Greater>
void BubbleSort(std::int32_t* values, std::int32_t count, Greater greater) {
    for (std::int32_t i = 1; i < count; ++i) {
        for (std::int32_t j = count - 1; j >= i; --j) {
            if (greater(values[j - 1], values[j])) {
                std::swap(values[j - 1], values[j]);
            }
        }
    }
}
