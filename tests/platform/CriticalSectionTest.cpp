/*
 * Checks from a second thread that a held CriticalSection refuses entry and admits it after Leave.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/CriticalSection.h"

namespace {

// Joining before the return makes the plain bool safe to read; a lock gained here is left on the
// same thread.
bool TryFromAnotherThread(CriticalSection& lock) {
    bool entered = false;
    std::thread([&] {
        entered = lock.TryEnter();
        if (entered) {
            lock.Leave();
        }
    }).join();
    return entered;
}

TEST(CriticalSection, IsRefusedToOthersWhileHeldAndFreeAfterLeave) {
    CriticalSection lock;
    lock.Initialize();
    ASSERT_TRUE(lock.TryEnter());
    EXPECT_FALSE(TryFromAnotherThread(lock));
    lock.Leave();
    EXPECT_TRUE(TryFromAnotherThread(lock));
    EXPECT_TRUE(lock.TryEnter());
    lock.Leave();
}

}  // namespace
