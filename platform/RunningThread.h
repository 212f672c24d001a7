#pragma once

#include <thread>

#include "ThreadRoutine.h"

// A thread that runs its routine from the moment it is created.
class RunningThread {
public:
    // Throws std::system_error when the system cannot create the thread.
    RunningThread(ThreadRoutine routine, void* parameter)
        : thread_([routine, parameter] { routine(parameter); }) {}
    RunningThread(RunningThread&&) noexcept = default;
    RunningThread& operator=(RunningThread&&) = delete;
    ~RunningThread() { Join(); }

    void Join() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    // Gives up the handle; the thread runs on and ends with the process at the latest.
    void Release() {
        if (thread_.joinable()) {
            thread_.detach();
        }
    }

private:
    std::thread thread_;
};
