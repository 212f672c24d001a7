#pragma once

// The number of the logical processor the calling thread runs on at this moment, or -1
// when the system cannot tell. Linux: sched_getcpu; Windows: GetCurrentProcessorNumber,
// numbered across processor groups.
int CurrentProcessor();
