#pragma once

#include <memory>

// A Windows critical section: the demonstration only ever tries it (the callers spin or
// sleep between attempts themselves); lockdemo --experiment also waits on it.
// Initialize() makes it ready for use and must come before any thread uses it; the
// lock lives until the object goes.
class CriticalSection {
  public:
    CriticalSection() noexcept;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;
    ~CriticalSection();

    void Initialize();

    // True when the calling thread now holds the lock; false at once when another does.
    bool TryEnter();
    // Returns once the calling thread holds the lock, waiting for it as long as another
    // does (EnterCriticalSection; on Linux a mutex's lock).
    void Enter();
    // REQUIRES: the calling thread holds the lock.
    void Leave();

    struct Native;  // the system's lock

  private:
    std::unique_ptr<Native> native_;
};
