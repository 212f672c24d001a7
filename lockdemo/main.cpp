// Six writers change one shared number under a try-lock; six readers print it one at
// a time under another; then the console waits for a key.

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "lockdemo/Readers.h"
#include "lockdemo/Threads.h"
#include "lockdemo/Writers.h"
#include "platform/Console.h"

int main() {
    KeepRunningWhenOutputCloses();
    PrintLock.Initialize();
    ValueLock.Initialize();

    DemonstrationThreads threads = CreateDemonstrationThreads(
        [](ThreadRoutine routine, void* parameter) { return RunningThread(routine, parameter); });

    WaitForAll(threads.Readers);
    // The writers never end by themselves: their handles go, and they run on through
    // the pause.
    for (RunningThread& writer : threads.Writers) {
        writer.Release();
    }

    PauseForKeyPress();

    // The writers still run, so the process ends here: output flushed, and no static
    // destructor runs under a live writer.
    std::cout.flush();
    std::fflush(stdout);
    std::_Exit(0);
}
