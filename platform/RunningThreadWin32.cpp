/*
 * Runs the routine on a thread made with CreateThread and keeps its handle until Release or
 * destruction closes it. A null handle marks a released thread, which Join and WaitForAll then
 * skip.
 */
#include <windows.h>

#include <cassert>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/RunningThread.h"

namespace {

// What the new thread starts with; the thread owns it, so a handle released early
// takes nothing from under it.
struct StartBlock {
    ThreadRoutine routine;
    void* parameter;
};

DWORD WINAPI Start(LPVOID block) {
    // Copied and freed before the routine runs, so the block is gone however long the routine
    // takes.
    const StartBlock start = *static_cast<StartBlock*>(block);
    delete static_cast<StartBlock*>(block);
    return start.routine(start.parameter);
}

}  // namespace

struct RunningThread::Native {
    HANDLE handle = nullptr;  // null once released
};

RunningThread::RunningThread(ThreadRoutine routine, void* parameter)
    : native_(std::make_unique<Native>()) {
    auto block = std::make_unique<StartBlock>(StartBlock{routine, parameter});
    // No creation flags: the thread runs at once. Its identifier is not needed.
    DWORD id = 0;
    native_->handle = ::CreateThread(nullptr, 0, Start, block.get(), 0, &id);
    if (native_->handle == nullptr) {
        throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(),
                                "CreateThread");
    }
    // From here the new thread frees the block; had CreateThread failed, the throw above would
    // have freed it instead.
    block.release();
}

RunningThread::RunningThread(RunningThread&&) noexcept = default;

RunningThread::~RunningThread() {
    if (native_) {
        // Join comes first because Release clears the handle that the wait needs.
        Join();
        Release();
    }
}

void RunningThread::Join() {
    if (native_->handle != nullptr) {
        ::WaitForSingleObject(native_->handle, INFINITE);
    }
}

void RunningThread::Release() {
    if (native_->handle != nullptr) {
        ::CloseHandle(native_->handle);
        native_->handle = nullptr;
    }
}

void WaitForAll(std::span<RunningThread> threads) {
    std::vector<HANDLE> handles;
    for (const RunningThread& thread : threads) {
        if (thread.native_->handle != nullptr) {
            handles.push_back(thread.native_->handle);
        }
    }
    // One WaitForMultipleObjects call takes at most MAXIMUM_WAIT_OBJECTS handles, and it rejects a
    // count of zero.
    assert(handles.size() <= MAXIMUM_WAIT_OBJECTS);
    if (!handles.empty()) {
        ::WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), TRUE,
                                 INFINITE);
    }
}
