#pragma once

// The twelve threads of the demonstration: writers and readers interleaved, all running
// from their creation.

#include <array>
#include <functional>
#include <vector>

#include "lockdemo/WriterCount.h"
#include "lockdemo/demonstration/Readers.h"
#include "lockdemo/demonstration/Writers.h"
#include "platform/RunningThread.h"

enum class Role { Writer, Reader };

// The order of creation; the k-th reader created gets entry k of ReaderIds.
inline constexpr std::array<Role, 12> CreationOrder{
    Role::Writer, Role::Writer, Role::Reader, Role::Reader, Role::Writer, Role::Reader,
    Role::Writer, Role::Writer, Role::Reader, Role::Writer, Role::Reader, Role::Reader};

struct DemonstrationThreads {
    std::vector<RunningThread> Writers;  // each group in creation order
    std::vector<RunningThread> Readers;
};

// Makes a thread that runs at once; tests replace it to see what is created.
using RunningThreadFactory = std::function<RunningThread(ThreadRoutine, void*)>;

// What lockdemo --stats counts: one entry for each writer and reader, in creation order.
struct LockCounters {
    std::array<WriterCounts, WriterCount> Writers;
    std::array<CountingReader, 6> Readers;
    CountingEnd End;  // where the writers' counts stop, when nothing is recorded
};

class LockRecording;

// Creates the twelve threads in CreationOrder, one right after the other. A thread the
// system would not create simply takes no part. With counters, the counting routines
// run, each given its own entry; with a recording, the recording routines, which count
// too when there are counters.
DemonstrationThreads CreateDemonstrationThreads(const RunningThreadFactory& create,
                                                LockCounters* counters = nullptr,
                                                LockRecording* recording = nullptr);
