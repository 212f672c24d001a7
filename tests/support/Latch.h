#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

// A single-use count-down latch on a mutex and a condition variable. The tests use it in
// place of std::latch, whose wait in the mingw-w64 C++ library now and then misses its
// wake-up under wine and hangs the test.
class Latch {
  public:
    explicit Latch(std::ptrdiff_t count) : count_(count) {}
    Latch(const Latch&) = delete;
    Latch& operator=(const Latch&) = delete;

    void count_down(std::ptrdiff_t n = 1) {
        std::lock_guard lock(mutex_);
        count_ -= n;
        if (count_ <= 0) {
            reached_.notify_all();
        }
    }

    void wait() {
        std::unique_lock lock(mutex_);
        reached_.wait(lock, [this] { return count_ <= 0; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable reached_;
    std::ptrdiff_t count_;
};
