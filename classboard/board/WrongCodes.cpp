#include "classboard/board/WrongCodes.h"

namespace {

constexpr std::chrono::seconds Window{WrongCodes::WindowSeconds};
// Addresses kept at most: past it, those whose minute is over are forgotten first.
constexpr std::size_t MostAddresses = 100000;

}  // namespace

int WrongCodes::Tried(const std::string& address, bool wrong, Clock::time_point now) {
    const std::lock_guard<std::mutex> hold(mutex_);
    const auto found = tries_.find(address);
    if (found != tries_.end() && now - found->second.Since < Window &&
        found->second.Count >= AllowedPerMinute) {
        const auto left =
            std::chrono::duration_cast<std::chrono::seconds>(Window - (now - found->second.Since));
        return static_cast<int>(left.count()) + 1;
    }
    if (!wrong) {
        return 0;
    }
    if (tries_.size() >= MostAddresses) {
        Forget(now);
    }
    Tries& tries = tries_[address];
    if (tries.Count == 0 || now - tries.Since >= Window) {
        tries = {now, 0};
    }
    ++tries.Count;
    return 0;
}

void WrongCodes::Forget(Clock::time_point now) {
    for (auto it = tries_.begin(); it != tries_.end();) {
        it = now - it->second.Since >= Window ? tries_.erase(it) : std::next(it);
    }
    // Every address still within its minute: all are forgotten, so that the count's
    // memory stays bounded whatever number of addresses sends.
    if (tries_.size() >= MostAddresses) {
        tries_.clear();
    }
}
