#pragma once

#include <memory>

// A lock that is only ever tried, never waited for: the callers spin or sleep between
// attempts themselves. Initialize() makes it ready for use and must come before any
// thread uses it; the lock lives until the object goes.
class CriticalSection {
  public:
    CriticalSection() noexcept;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;
    ~CriticalSection();

    void Initialize();

    // True when the calling thread now holds the lock; false at once when another does.
    bool TryEnter();
    // REQUIRES: the calling thread holds the lock.
    void Leave();

    struct Native;  // the system's lock

  private:
    std::unique_ptr<Native> native_;
};
