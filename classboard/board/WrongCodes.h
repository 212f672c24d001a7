#pragma once

// Wrong class codes counted per sending address: a few a minute are a student's typing,
// more are guessing, and are refused (429) until the minute is over. With 31^8 codes and
// five tries a minute, guessing one takes longer than any lesson.
//
// Every code passes here, right or wrong, the same way: the look at what is left and the
// count of a wrong one are one step, so that wrong codes sent side by side cannot all pass
// the look before any of them is counted, and an address past its limit is refused
// whether its code was right or not, in the same time.

#include <chrono>
#include <map>
#include <mutex>
#include <string>

class WrongCodes {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr int AllowedPerMinute = 5;
    static constexpr int WindowSeconds = 60;

    // A code from `address` that was `wrong` or not: 0 when the address is within its
    // limit (a wrong code now counted), else the seconds until it is.
    int Tried(const std::string& address, bool wrong, Clock::time_point now = Clock::now());

  private:
    struct Tries {
        Clock::time_point Since;
        int Count = 0;
    };
    void Forget(Clock::time_point now);
    std::mutex mutex_;
    std::map<std::string, Tries> tries_;
};
