/*
 * Returns the answer of sched_getcpu unchanged, its -1 on failure included.
 */
#include <sched.h>

#include "platform/CurrentProcessor.h"

int CurrentProcessor() {
    return ::sched_getcpu();
}
