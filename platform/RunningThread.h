#pragma once

#include <memory>
#include <span>

#include "platform/ThreadRoutine.h"

// A thread that runs its routine from the moment it is created. Destruction waits for
// it to end, unless it was released.
class RunningThread {
  public:
    // Throws std::system_error when the system cannot create the thread.
    RunningThread(ThreadRoutine routine, void* parameter);
    RunningThread(RunningThread&&) noexcept;
    RunningThread& operator=(RunningThread&&) = delete;
    ~RunningThread();

    // Waits until the thread has ended; a no-op once released.
    void Join();

    // Gives up the handle; the thread runs on and ends with the process at the latest.
    void Release();

    struct Native;  // the system's thread handle

  private:
    friend void WaitForAll(std::span<RunningThread> threads);

    std::unique_ptr<Native> native_;
};

// Returns once every one of the threads that is not released has ended.
void WaitForAll(std::span<RunningThread> threads);
