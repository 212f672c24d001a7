// Six writers change one shared number under a try-lock; six readers print it one at
// a time under another; then the console waits for a key.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "commandline/CommandLine.h"
#include "core/Kernels.h"
#include "lockdemo/Readers.h"
#include "lockdemo/Statistics.h"
#include "lockdemo/Threads.h"
#include "lockdemo/Writers.h"
#include "platform/Console.h"

namespace {

const ProgramDescription Program{
    "lockdemo",
    "Sekcja krytyczna: szesc watkow piszacych zmienia wspolna liczbe pod jednym zamkiem,\n"
    "szesc czytajacych pokazuje ja po kolei pod drugim.",
    "Po szesciu wierszach program czeka na nacisniecie klawisza.\n"
    "  --stats    po szesciu wierszach pokazuje tez, co robily zamki\n",
    "[--stats | --help | --version]"};

}  // namespace

int main(int argc, char** argv) {
    const bool stats = argc == 2 && std::string_view(argv[1]) == "--stats";
    if (const CommandLineAnswer answer = ReadCommandLine(stats ? 1 : argc, argv, Program);
        answer.What != CommandLineAnswer::Action::Run) {
        std::fputs(answer.Text.c_str(),
                   answer.What == CommandLineAnswer::Action::Refuse ? stderr : stdout);
        return answer.ExitCode;
    }
    KeepRunningWhenOutputCloses();
    PrintLock.Initialize();
    ValueLock.Initialize();

    // Counted only when asked for; the counters live until the process ends, as the
    // writers do.
    static LockCounters counters;
    const double began = static_cast<double>(SecondsNow());
    DemonstrationThreads threads = CreateDemonstrationThreads(
        [](ThreadRoutine routine, void* parameter) { return RunningThread(routine, parameter); },
        stats ? &counters : nullptr);

    WaitForAll(threads.Readers);
    if (stats) {
        std::cout << LockStatisticsText(counters, static_cast<double>(SecondsNow()) - began)
                  << std::flush;
    }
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
