// Six writers change one shared number under a try-lock; six readers print it one at
// a time under another; then the console waits for a key.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <system_error>
#include <vector>

#include "Console.h"
#include "Readers.h"
#include "RunningThread.h"
#include "SharedValue.h"

namespace {

enum class Role { Writer, Reader };

// Writers and readers interleaved; readers take their numbers in this order.
constexpr std::array<Role, 12> CreationOrder{
    Role::Writer, Role::Writer, Role::Reader, Role::Reader, Role::Writer, Role::Reader,
    Role::Writer, Role::Writer, Role::Reader, Role::Writer, Role::Reader, Role::Reader};

}  // namespace

int main() {
    KeepRunningWhenOutputCloses();
    PrintLock.Initialize();
    ValueLock.Initialize();

    std::vector<RunningThread> writers;
    std::vector<RunningThread> readers;
    std::size_t nextReader = 0;
    for (const Role role : CreationOrder) {
        try {
            if (role == Role::Writer) {
                writers.emplace_back(WriterLoop, nullptr);
            } else {
                void* id = const_cast<std::int32_t*>(&ReaderIds[nextReader++]);
                readers.emplace_back(ReaderTask, id);
            }
        } catch (const std::system_error&) {
            // A thread the system would not create simply takes no part.
        }
    }

    WaitForAll(readers);
    // The writers never end by themselves: their handles go, and they run on through
    // the pause.
    for (RunningThread& writer : writers) {
        writer.Release();
    }

    PauseForKeyPress();

    // The writers still run, so the process ends here: output flushed, and no static
    // destructor runs under a live writer.
    std::cout.flush();
    std::fflush(stdout);
    std::_Exit(0);
}
