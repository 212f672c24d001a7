#pragma once

#include <atomic>

// A one-shot gate that a suspended thread waits behind. The creating thread either
// opens it (the thread goes on to its work) or cancels it (the thread ends at once).
class StartGate {
  public:
    // Blocks until the gate is opened or cancelled; true when opened.
    bool Wait() {
        State seen = state_.load(std::memory_order_acquire);
        while (seen == State::Closed) {
            state_.wait(seen, std::memory_order_acquire);
            seen = state_.load(std::memory_order_acquire);
        }
        return seen == State::Open;
    }

    void Open() { Settle(State::Open); }
    void Cancel() { Settle(State::Cancelled); }

  private:
    enum class State { Closed, Open, Cancelled };

    // The first decision stands: a gate once opened cannot be cancelled, and the reverse.
    void Settle(State decision) {
        State expected = State::Closed;
        if (state_.compare_exchange_strong(expected, decision, std::memory_order_release)) {
            state_.notify_one();
        }
    }

    std::atomic<State> state_{State::Closed};
};
