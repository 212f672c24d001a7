/*
 * Backs the lock with a std::mutex that exists only after Initialize(); the other calls
 * dereference it unchecked, so they must come later.
 */
#include <mutex>

#include "platform/CriticalSection.h"

struct CriticalSection::Native {
    std::mutex mutex;
};

CriticalSection::CriticalSection() noexcept = default;
CriticalSection::~CriticalSection() = default;

void CriticalSection::Initialize() {
    native_ = std::make_unique<Native>();
}

bool CriticalSection::TryEnter() {
    return native_->mutex.try_lock();
}

void CriticalSection::Enter() {
    native_->mutex.lock();
}

void CriticalSection::Leave() {
    native_->mutex.unlock();
}
