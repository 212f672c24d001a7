/*
 * Keeps a fixed table of paths that a signal handler unlinks before the process dies of the
 * signal. RemoveIfInterrupted fills a slot and KeepIfInterrupted frees it; the first registration
 * installs the handlers, and the last release puts the previous actions back. The handler can run
 * between two steps of either, so a slot's Used flag alone decides whether its path counts.
 */
#include "platform/Interruption.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <iterator>

namespace {

constexpr std::size_t Slots = 8;
constexpr std::size_t PathBytes = 4096;

struct Slot {
    std::atomic<bool> Used{false};
    char Path[PathBytes] = {};
};
std::array<Slot, Slots> registered;
constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::size_t SignalCount = std::size(Signals);
// The actions found at the first registration, in the order of Signals, for the last release to
// restore.
struct sigaction previous[SignalCount] = {};
int registeredCount = 0;  // changed by the main thread only

// Only async-signal-safe calls.
void Interrupted(int signal) {
    for (Slot& slot : registered) {
        if (slot.Used.load(std::memory_order_acquire)) {
            ::unlink(slot.Path);
        }
    }
    const ssize_t ignored = ::write(STDERR_FILENO, InterruptedText, std::strlen(InterruptedText));
    static_cast<void>(ignored);
    // Die of the signal itself: with its default action back and the signal unblocked,
    // raising it again ends the process as the shell expects.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    sigset_t unblocked;
    ::sigemptyset(&unblocked);
    ::sigaddset(&unblocked, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &unblocked, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);  // not reached: the default action of these ends the process
}

}  // namespace

bool RemoveIfInterrupted(const std::string& path) {
    // The terminating zero needs a place too, so a path has at most 4095 bytes.
    if (path.size() >= PathBytes) {
        return false;
    }
    for (Slot& slot : registered) {
        if (!slot.Used.load(std::memory_order_relaxed)) {
            std::memcpy(slot.Path, path.c_str(), path.size() + 1);
            // Set only after the path is complete: the handler's acquire load pairs with this
            // release, so it does not unlink a half-written name.
            slot.Used.store(true, std::memory_order_release);
            // The slot is filled before the handlers are installed, so the first interruption they
            // catch already finds it.
            if (registeredCount++ == 0) {
                struct sigaction action {};
                action.sa_handler = Interrupted;
                ::sigemptyset(&action.sa_mask);
                for (std::size_t i = 0; i < SignalCount; ++i) {
                    ::sigaction(Signals[i], &action, &previous[i]);
                    // Ignored when the program started, it stays ignored.
                    if (previous[i].sa_handler == SIG_IGN) {
                        ::sigaction(Signals[i], &previous[i], nullptr);
                    }
                }
            }
            return true;
        }
    }
    return false;
}

void KeepIfInterrupted(const std::string& path) {
    for (Slot& slot : registered) {
        // One call frees one slot, so a path registered twice needs two calls. An unknown path
        // changes nothing.
        if (slot.Used.load(std::memory_order_relaxed) && path == slot.Path) {
            slot.Used.store(false, std::memory_order_release);
            if (--registeredCount == 0) {
                for (std::size_t i = 0; i < SignalCount; ++i) {
                    ::sigaction(Signals[i], &previous[i], nullptr);
                }
            }
            return;
        }
    }
}
