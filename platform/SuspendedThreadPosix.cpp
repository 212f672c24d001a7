#include <thread>
#include <utility>

#include "platform/StartGate.h"
#include "platform/SuspendedThread.h"

// A std::thread that waits behind its own start gate.
struct SuspendedThread::Native {
    StartGate gate;
    std::uint32_t exitCode = 0;
    std::thread thread;
};

SuspendedThread::SuspendedThread(ThreadRoutine routine, void* parameter,
                                 std::function<void()> onRelease)
    : native_(std::make_unique<Native>()) {
    Native* native = native_.get();
    native->thread = std::thread([native, routine, parameter, release = std::move(onRelease)] {
        if (!native->gate.Wait()) {
            return;
        }
        if (release) {
            release();
        }
        // Threads released together may outnumber the cores. Giving way once, right
        // after passing the gate, lets every released thread pass its own gate at
        // once instead of waiting a time slice behind one that already computes.
        std::this_thread::yield();
        native->exitCode = routine(parameter);
    });
}

SuspendedThread::SuspendedThread(SuspendedThread&&) noexcept = default;

SuspendedThread::~SuspendedThread() {
    if (native_) {
        Cancel();
        Join();
    }
}

void SuspendedThread::Resume() {
    native_->gate.Open();
}

void SuspendedThread::Cancel() {
    native_->gate.Cancel();
}

void SuspendedThread::Join() {
    if (native_->thread.joinable()) {
        native_->thread.join();
    }
}

std::uint32_t SuspendedThread::ExitCode() const {
    return native_->exitCode;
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
