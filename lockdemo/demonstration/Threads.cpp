/*
 * Starts the demonstration's threads in CreationOrder and picks the routine for each from what the
 * caller wants kept. A recording takes precedence, with its records pointing into the counters if
 * there are any; counters alone select the counting routines, and with neither the plain ones run.
 * Each entry is filled in before its thread is created, because the thread runs at once and reads
 * it.
 */
#include "lockdemo/demonstration/Threads.h"

#include <system_error>

#include "lockdemo/demonstration/Readers.h"
#include "lockdemo/demonstration/Recording.h"
#include "lockdemo/demonstration/Writers.h"

// The threads keep raw pointers into counters and recording. The writer loops never return, so
// both objects must outlive the writer threads, not just this call.
DemonstrationThreads CreateDemonstrationThreads(const RunningThreadFactory& create,
                                                LockCounters* counters, LockRecording* recording) {
    DemonstrationThreads threads;
    std::size_t nextWriter = 0;
    std::size_t nextReader = 0;
    for (const Role role : CreationOrder) {
        try {
            if (recording != nullptr) {
                if (role == Role::Writer) {
                    // The index is taken before creation, so a failed thread leaves its entry
                    // unused instead of shifting the others: if the third writer fails, entry 2
                    // stays at zero and the next writer gets entry 3.
                    const std::size_t w = nextWriter++;
                    WriterRecord& writer = recording->Writers[w];
                    // Null turns the counting off in Record. The counters' own End is not
                    // connected here: with a recording, counting stops at the recording's end.
                    writer.Counts = counters != nullptr ? &counters->Writers[w] : nullptr;
                    threads.Writers.push_back(create(RecordingWriterLoop, &writer));
                } else {
                    const std::size_t r = nextReader++;
                    ReaderRecord& reader = recording->Readers[r];
                    reader.Number = ReaderIds[r];
                    if (counters != nullptr) {
                        counters->Readers[r].Number = ReaderIds[r];
                        reader.Counting = &counters->Readers[r];
                    }
                    threads.Readers.push_back(create(RecordingReaderTask, &reader));
                }
            } else if (role == Role::Writer) {
                const std::size_t w = nextWriter++;
                if (counters == nullptr) {
                    threads.Writers.push_back(create(WriterLoop, nullptr));
                } else {
                    // CountingWriterLoop goes through End with this index as its first step, so
                    // both must be set before the thread exists.
                    counters->Writers[w].End = &counters->End;
                    counters->Writers[w].Writer = w;
                    threads.Writers.push_back(create(CountingWriterLoop, &counters->Writers[w]));
                }
            } else {
                const std::size_t r = nextReader++;
                if (counters == nullptr) {
                    // The cast only fits the routine's void* parameter; ReaderTask reads the
                    // number as const.
                    void* id = const_cast<std::int32_t*>(&ReaderIds[r]);
                    threads.Readers.push_back(create(ReaderTask, id));
                } else {
                    counters->Readers[r].Number = ReaderIds[r];
                    threads.Readers.push_back(create(CountingReaderTask, &counters->Readers[r]));
                }
            }
        } catch (const std::system_error&) {
        }
    }
    return threads;
}
