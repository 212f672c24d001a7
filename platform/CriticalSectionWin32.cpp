/*
 * Backs the lock with a CRITICAL_SECTION that lives exactly as long as Native, which Initialize()
 * creates; the other calls dereference it unchecked.
 */
#include <windows.h>

#include "platform/CriticalSection.h"

struct CriticalSection::Native {
    Native() { ::InitializeCriticalSection(&section); }
    // Windows does not allow a critical section to be copied or moved.
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;
    ~Native() { ::DeleteCriticalSection(&section); }

    CRITICAL_SECTION section;
};

CriticalSection::CriticalSection() noexcept = default;
CriticalSection::~CriticalSection() = default;

void CriticalSection::Initialize() {
    native_ = std::make_unique<Native>();
}

bool CriticalSection::TryEnter() {
    return ::TryEnterCriticalSection(&native_->section) != 0;
}

void CriticalSection::Enter() {
    ::EnterCriticalSection(&native_->section);
}

void CriticalSection::Leave() {
    ::LeaveCriticalSection(&native_->section);
}
