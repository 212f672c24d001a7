/*
 * Creates the writer and reader threads by walking CreationOrder, and returns those that could be
 * created.
 */
#include "lockdemo/Threads.h"

#include <system_error>

#include "lockdemo/Readers.h"
#include "lockdemo/Writers.h"

DemonstrationThreads CreateDemonstrationThreads(const RunningThreadFactory& create) {
    DemonstrationThreads threads;
    std::size_t nextReader = 0;
    for (const Role role : CreationOrder) {
        try {
            if (role == Role::Writer) {
                threads.Writers.push_back(create(WriterLoop, nullptr));
            } else {
                // The index advances before creation, so a reader that fails to start uses up its
                // number and later readers keep theirs.
                void* id = const_cast<std::int32_t*>(&ReaderIds[nextReader++]);
                threads.Readers.push_back(create(ReaderTask, id));
            }
        } catch (const std::system_error&) {
        }
    }
    return threads;
}
