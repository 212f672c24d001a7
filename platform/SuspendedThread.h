#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "platform/ThreadRoutine.h"

// A thread that exists but does not run its routine until Resume() lets it go.
// Destroying one that was never resumed cancels it, so it ends without running its
// routine; destruction always waits for the thread to end.
class SuspendedThread {
  public:
    // onRelease, when given, runs on the new thread right after it is let go and
    // before the routine; measurements and tests hook in there.
    // Throws std::system_error when the system cannot create the thread.
    SuspendedThread(ThreadRoutine routine, void* parameter, std::function<void()> onRelease = {});
    SuspendedThread(SuspendedThread&&) noexcept;
    SuspendedThread& operator=(SuspendedThread&&) = delete;
    ~SuspendedThread();

    void Resume();
    // The thread ends without running its routine; a no-op once resumed.
    void Cancel();
    // Waits until the thread has ended.
    void Join();

    // The routine's exit code; 0 for a cancelled thread. Valid after Join().
    std::uint32_t ExitCode() const;

    struct Native;  // the system's thread and what its start needs

  private:
    friend void WaitForAll(std::span<SuspendedThread> threads);

    std::unique_ptr<Native> native_;
};

using SuspendedThreadFactory =
    std::function<SuspendedThread(ThreadRoutine, void*, std::function<void()>)>;

// Creates the thread with the system's own facility.
SuspendedThread CreateSuspendedThread(ThreadRoutine routine, void* parameter,
                                      std::function<void()> onRelease);

// Returns once every one of the threads has ended.
void WaitForAll(std::span<SuspendedThread> threads);
