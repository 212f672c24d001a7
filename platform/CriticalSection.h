#pragma once

#include <mutex>

// A lock that is only ever tried, never waited for: the callers spin or sleep between
// attempts themselves. Ready for use once constructed; constant-initialised, so a
// global one exists before any thread does.
class CriticalSection {
public:
    constexpr CriticalSection() noexcept = default;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    // True when the calling thread now holds the lock; false at once when another does.
    bool TryEnter() { return mutex_.try_lock(); }
    // REQUIRES: the calling thread holds the lock.
    void Leave() { mutex_.unlock(); }

private:
    std::mutex mutex_;
};
