#pragma once

#include <cstdint>

// A linear congruential generator with one state word per thread. A thread's word is
// 1 until the thread seeds it, so seeding on one thread never changes what another
// thread draws.
class RandomSource {
  public:
    static constexpr std::uint32_t Multiplier = 22695477;
    static constexpr std::uint32_t Increment = 1;

    // Sets the calling thread's state to seed and advances it by one step.
    static void Seed(std::uint32_t seed);
    // Advances the calling thread's state; bits 16..30 of the new state, 0..32767.
    static std::int32_t Draw();

  private:
    static std::uint32_t Step();

    static thread_local std::uint32_t state_;
};

// The seed both the sort tasks and the lock demonstration's writers take from the
// calendar: the whole seconds times 1000, kept to the low 32 bits.
constexpr std::uint32_t CalendarSeed(std::int64_t seconds) {
    return static_cast<std::uint32_t>(seconds) * 1000u;
}
