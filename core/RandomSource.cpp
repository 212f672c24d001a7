/*
 * Steps one per-thread word modulo 2^32; Seed uses up a step, so the first Draw returns the
 * second.
 */
#include "core/RandomSource.h"

thread_local std::uint32_t RandomSource::state_ = 1;

std::uint32_t RandomSource::Step() {
    state_ = state_ * Multiplier + Increment;
    return state_;
}

void RandomSource::Seed(std::uint32_t seed) {
    state_ = seed;
    Step();
}

std::int32_t RandomSource::Draw() {
    return static_cast<std::int32_t>((Step() >> 16) & 0x7FFF);
}
