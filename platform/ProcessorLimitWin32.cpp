#include "platform/ProcessorLimit.h"

#include <windows.h>

#include <bit>

#include "platform/ProcessorCount.h"

ProcessorLimit::ProcessorLimit(int count) {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (!::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system)) {
        refused_ = count >= 1;
        return;
    }
    if (count < 1 || count >= std::popcount(static_cast<unsigned long long>(process))) {
        // A mask holds the processors of one group: a count beyond it, below what the
        // process may use across groups, cannot be had this way.
        refused_ = count >= 1 && count < ProcessorsAvailable();
        return;
    }
    saved_[0] = process;
    DWORD_PTR limited = 0;
    int taken = 0;
    for (int bit = 0; bit < 64 && taken < count; ++bit) {
        const DWORD_PTR one = static_cast<DWORD_PTR>(1) << bit;
        if ((process & one) != 0) {
            limited |= one;
            ++taken;
        }
    }
    applied_ = ::SetProcessAffinityMask(::GetCurrentProcess(), limited) != 0;
    refused_ = !applied_;
}

ProcessorLimit::~ProcessorLimit() {
    if (applied_) {
        ::SetProcessAffinityMask(::GetCurrentProcess(), static_cast<DWORD_PTR>(saved_[0]));
    }
}
