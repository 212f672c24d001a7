#pragma once

// Wrong class codes counted per sending address: a few a minute are a student's typing,
// more are guessing, and are refused (429) until the minute is over. With 31^8 codes and
// five tries a minute, guessing one takes longer than any lesson.

#include <chrono>
#include <map>
#include <mutex>
#include <string>

class WrongCodes {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr int AllowedPerMinute = 5;
    static constexpr int WindowSeconds = 60;

    // Seconds until this address may try again; 0 when it may now.
    int SecondsToWait(const std::string& address, Clock::time_point now = Clock::now());
    void Count(const std::string& address, Clock::time_point now = Clock::now());

  private:
    struct Tries {
        Clock::time_point Since;
        int Count = 0;
    };
    void Forget(Clock::time_point now);
    std::mutex mutex_;
    std::map<std::string, Tries> tries_;
};
