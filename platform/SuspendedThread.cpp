#include "SuspendedThread.h"

#include <utility>

SuspendedThread::SuspendedThread(ThreadRoutine routine, void* parameter,
                                 std::function<void()> onRelease)
    : control_(std::make_unique<Control>()) {
    Control* control = control_.get();
    thread_ = std::thread([control, routine, parameter, release = std::move(onRelease)] {
        if (!control->gate.Wait()) {
            return;
        }
        if (release) {
            release();
        }
        // Threads released together may outnumber the cores. Giving way once, right
        // after passing the gate, lets every released thread pass its own gate at
        // once instead of waiting a time slice behind one that already computes.
        std::this_thread::yield();
        control->exitCode = routine(parameter);
    });
}

SuspendedThread::~SuspendedThread() {
    if (control_) {
        Cancel();
        Join();
    }
}

void SuspendedThread::Resume() { control_->gate.Open(); }

void SuspendedThread::Cancel() { control_->gate.Cancel(); }

void SuspendedThread::Join() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

SuspendedThread CreateSuspendedThread(ThreadRoutine routine, void* parameter,
                                      std::function<void()> onRelease) {
    return SuspendedThread(routine, parameter, std::move(onRelease));
}

void WaitForAll(std::span<SuspendedThread> threads) {
    for (SuspendedThread& thread : threads) {
        thread.Join();
    }
}
