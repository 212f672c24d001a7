#pragma once

// Class codes tried per sending address: a few wrong ones a minute are a student's typing,
// more are guessing, and are refused (429) until the minute is over. With 31^8 codes and
// five tries a minute, guessing one takes longer than any lesson.
//
// Every code, right or wrong, takes a try before it is compared, in one step with the
// look at what is left, and a right code gives its try back: requests sent side by side
// cannot all pass the look before any of them is counted.

#include <chrono>
#include <map>
#include <mutex>
#include <string>

class WrongCodes {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr int AllowedPerMinute = 5;
    static constexpr int WindowSeconds = 60;

    // One try taken for a code about to be compared: 0 when the address had one left,
    // else the seconds until it has (and nothing is taken).
    int Take(const std::string& address, Clock::time_point now = Clock::now());
    // The try of a code that was right.
    void GiveBack(const std::string& address);

  private:
    struct Tries {
        Clock::time_point Since;
        int Count = 0;
    };
    void Forget(Clock::time_point now);
    std::mutex mutex_;
    std::map<std::string, Tries> tries_;
};
