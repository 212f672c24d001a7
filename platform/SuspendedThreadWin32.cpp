/*
 * Creates threads in the suspended state and lets each go at most once, either to run its routine
 * or to end at once. The new thread works on the Native block that the object owns, so the block
 * must live until the thread has ended; the destructor therefore cancels, joins and only then
 * closes the handle. Moving the object moves just the pointer, and the block keeps its address.
 */
#include <windows.h>

#include <atomic>
#include <cassert>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/SuspendedThread.h"

// A thread created with CREATE_SUSPENDED: the system holds it until ResumeThread.
struct SuspendedThread::Native {
    ThreadRoutine routine = nullptr;
    void* parameter = nullptr;
    std::function<void()> onRelease;
    // Set before the one ResumeThread of a cancelled thread, which then ends at once.
    std::atomic<bool> cancelled{false};
    bool resumed = false;  // only the creating thread reads and writes it
    HANDLE handle = nullptr;

    // Runs only after ResumeThread, so the cancelled flag is already decided when it is read here.
    static DWORD WINAPI Start(LPVOID self) {
        Native& native = *static_cast<Native*>(self);
        if (native.cancelled.load(std::memory_order_acquire)) {
            return 0;
        }
        if (native.onRelease) {
            native.onRelease();
        }
        return native.routine(native.parameter);
    }
};

SuspendedThread::SuspendedThread(ThreadRoutine routine, void* parameter,
                                 std::function<void()> onRelease)
    : native_(std::make_unique<Native>()) {
    native_->routine = routine;
    native_->parameter = parameter;
    native_->onRelease = std::move(onRelease);
    // The thread identifier is not needed, but the call wants a place for it.
    DWORD id = 0;
    native_->handle =
        ::CreateThread(nullptr, 0, &Native::Start, native_.get(), CREATE_SUSPENDED, &id);
    if (native_->handle == nullptr) {
        // Read before anything else can overwrite the thread's last error.
        const auto error = static_cast<int>(::GetLastError());
        native_.reset();
        throw std::system_error(error, std::system_category(), "CreateThread");
    }
}

SuspendedThread::SuspendedThread(SuspendedThread&&) noexcept = default;

SuspendedThread::~SuspendedThread() {
    if (native_) {
        Cancel();
        Join();
        ::CloseHandle(native_->handle);
    }
}

void SuspendedThread::Resume() {
    if (!native_->resumed) {
        native_->resumed = true;
        ::ResumeThread(native_->handle);
    }
}

// A suspended thread cannot end by itself, so cancelling must also resume it; otherwise Join would
// wait forever.
void SuspendedThread::Cancel() {
    if (!native_->resumed) {
        native_->cancelled.store(true, std::memory_order_release);
        Resume();
    }
}

// Needs an earlier Resume or Cancel, or it does not return.
void SuspendedThread::Join() {
    ::WaitForSingleObject(native_->handle, INFINITE);
}

// While the thread still runs, the system reports STILL_ACTIVE here instead of the routine's
// result.
std::uint32_t SuspendedThread::ExitCode() const {
    DWORD code = 0;
    ::GetExitCodeThread(native_->handle, &code);
    return code;
}

SuspendedThread CreateSuspendedThread(ThreadRoutine routine, void* parameter,
                                      std::function<void()> onRelease) {
    return SuspendedThread(routine, parameter, std::move(onRelease));
}

void WaitForAll(std::span<SuspendedThread> threads) {
    std::vector<HANDLE> handles;
    handles.reserve(threads.size());
    for (const SuspendedThread& thread : threads) {
        handles.push_back(thread.native_->handle);
    }
    assert(handles.size() <= MAXIMUM_WAIT_OBJECTS);
    if (!handles.empty()) {
        ::WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), TRUE,
                                 INFINITE);
    }
}
