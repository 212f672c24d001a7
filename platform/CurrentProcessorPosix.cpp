#include <sched.h>

#include <thread>

#include "platform/CurrentProcessor.h"

int CurrentProcessor() {
    return ::sched_getcpu();
}

int LogicalProcessors() {
    const unsigned count = std::thread::hardware_concurrency();
    return count > 0 ? static_cast<int>(count) : 1;
}
