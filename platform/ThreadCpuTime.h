#pragma once

// The processor time the calling thread has used so far, in seconds: the time it ran,
// not the time it waited for a processor (Linux: CLOCK_THREAD_CPUTIME_ID; Windows:
// GetThreadTimes, user and kernel time, in the system's clock ticks).
double ThreadCpuSeconds();
