/*
 * Keeps a fixed table of paths that a console control handler deletes before it terminates the
 * process. The handler is installed with the first registration and removed with the last release.
 * It runs on another thread while slots may be filled or freed, so it reads a path only after
 * seeing that slot's Used flag set.
 */
#include "platform/Interruption.h"

#include <windows.h>

#include <array>
#include <atomic>
#include <cstring>
#include <iterator>

#include "platform/win32/Utf16.h"

namespace {

constexpr std::size_t Slots = 8;
constexpr std::size_t PathChars = 32768;

struct Slot {
    std::atomic<bool> Used{false};
    // The path as the caller gave it, for KeepIfInterrupted to compare; the handler does not touch
    // it.
    std::string Utf8;
    wchar_t Path[PathChars] = {};
};
std::array<Slot, Slots> registered;
int registeredCount = 0;  // changed by the main thread only

// Runs on a thread of its own that the system starts for the console's event.
BOOL WINAPI Interrupted(DWORD) {
    for (Slot& slot : registered) {
        if (slot.Used.load(std::memory_order_acquire)) {
            ::DeleteFileW(slot.Path);
        }
    }
    // Nothing here allocates: the line is at hand in both forms.
    static constexpr wchar_t Wide[] = L"Przerwano: pliki niedoko\u0144czone usuni\u0119to.\r\n";
    const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    DWORD written = 0;
    // GetConsoleMode fails for a file or a pipe, which then gets the UTF-8 bytes instead.
    if (::GetConsoleMode(error, &mode)) {
        ::WriteConsoleW(error, Wide, static_cast<DWORD>(std::size(Wide) - 1), &written, nullptr);
    } else {
        ::WriteFile(error, InterruptedText, static_cast<DWORD>(std::strlen(InterruptedText)),
                    &written, nullptr);
    }
    ::TerminateProcess(::GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
    return TRUE;
}

}  // namespace

bool RemoveIfInterrupted(const std::string& path) {
    const std::wstring wide = ToUtf16(path);
    // Counted in UTF-16 units, with one kept for the terminating zero: at most 32767 fit.
    if (wide.size() >= PathChars) {
        return false;
    }
    for (Slot& slot : registered) {
        if (!slot.Used.load(std::memory_order_relaxed)) {
            slot.Utf8 = path;
            std::memcpy(slot.Path, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
            // Published last, so that a handler that sees the flag also sees the whole path.
            slot.Used.store(true, std::memory_order_release);
            if (registeredCount++ == 0) {
                ::SetConsoleCtrlHandler(Interrupted, TRUE);
            }
            return true;
        }
    }
    return false;
}

void KeepIfInterrupted(const std::string& path) {
    for (Slot& slot : registered) {
        if (slot.Used.load(std::memory_order_relaxed) && slot.Utf8 == path) {
            // The flag falls before the handler is removed, so an interruption arriving in between
            // passes over this slot.
            slot.Used.store(false, std::memory_order_release);
            if (--registeredCount == 0) {
                ::SetConsoleCtrlHandler(Interrupted, FALSE);
            }
            return;
        }
    }
}
