/*
 * Runs the routine on a std::thread that destruction joins unless Release detached it first; the
 * routine's return value is dropped.
 */
#include <thread>

#include "platform/RunningThread.h"

struct RunningThread::Native {
    std::thread thread;
};

RunningThread::RunningThread(ThreadRoutine routine, void* parameter)
    : native_(std::make_unique<Native>()) {
    // Captured by value, so a detached thread needs nothing from Native.
    native_->thread = std::thread([routine, parameter] { routine(parameter); });
}

RunningThread::RunningThread(RunningThread&&) noexcept = default;

RunningThread::~RunningThread() {
    // Null once this object has been moved from.
    if (native_) {
        Join();
    }
}

void RunningThread::Join() {
    if (native_->thread.joinable()) {
        native_->thread.join();
    }
}

void RunningThread::Release() {
    if (native_->thread.joinable()) {
        native_->thread.detach();
    }
}

void WaitForAll(std::span<RunningThread> threads) {
    for (RunningThread& thread : threads) {
        thread.Join();
    }
}
