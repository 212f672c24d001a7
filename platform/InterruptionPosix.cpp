#include "platform/Interruption.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

namespace {

constexpr std::size_t Slots = 8;
constexpr std::size_t PathBytes = 4096;

struct Slot {
    std::atomic<bool> Used{false};
    char Path[PathBytes] = {};
};
std::array<Slot, Slots> registered;
constexpr int Signals[] = {SIGINT, SIGTERM};
struct sigaction previous[2] = {};
int registeredCount = 0;  // changed by the main thread only

void Interrupted(int) {
    for (Slot& slot : registered) {
        if (slot.Used.load(std::memory_order_acquire)) {
            ::unlink(slot.Path);
        }
    }
    const ssize_t ignored = ::write(STDERR_FILENO, InterruptedText, std::strlen(InterruptedText));
    static_cast<void>(ignored);
    ::_exit(130);
}

}  // namespace

bool RemoveIfInterrupted(const std::string& path) {
    if (path.size() >= PathBytes) {
        return false;
    }
    for (Slot& slot : registered) {
        if (!slot.Used.load(std::memory_order_relaxed)) {
            std::memcpy(slot.Path, path.c_str(), path.size() + 1);
            slot.Used.store(true, std::memory_order_release);
            if (registeredCount++ == 0) {
                struct sigaction action {};
                action.sa_handler = Interrupted;
                ::sigemptyset(&action.sa_mask);
                for (std::size_t i = 0; i < 2; ++i) {
                    ::sigaction(Signals[i], &action, &previous[i]);
                }
            }
            return true;
        }
    }
    return false;
}

void KeepIfInterrupted(const std::string& path) {
    for (Slot& slot : registered) {
        if (slot.Used.load(std::memory_order_relaxed) && path == slot.Path) {
            slot.Used.store(false, std::memory_order_release);
            if (--registeredCount == 0) {
                for (std::size_t i = 0; i < 2; ++i) {
                    ::sigaction(Signals[i], &previous[i], nullptr);
                }
            }
            return;
        }
    }
}
