#pragma once

// The trace of lockdemo --trace, in the Trace Event Format (Perfetto's viewer,
// chrome://tracing): a named thread for each writer and reader; the readers' waits for
// PrintLock and their holds as complete events, the value printed with the hold; each
// writer's changes and failed attempts per time slice as counter events. Times in
// microseconds from the first thread's start.

#include <string>

#include "lockdemo/demonstration/Recording.h"

std::string LockTraceJson(const LockRecording& recording);
