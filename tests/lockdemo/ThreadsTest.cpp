/*
 * Checks which threads the demonstration creates, in what order and with what parameters, and how
 * far apart its readers print. The first test hands CreateDemonstrationThreads a callback that
 * records each request and returns a thread running Nothing, so no real writer or reader starts
 * there. The second runs ReaderTask on real threads while std::cout writes to a buffer that stamps
 * each flush, then compares the stamps once all have ended.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <mutex>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "lockdemo/demonstration/Readers.h"
#include "lockdemo/demonstration/Threads.h"
#include "lockdemo/demonstration/Writers.h"

namespace {

std::uint32_t Nothing(void*) {
    return 0;
}

TEST(DemonstrationThreads, AreCreatedInTheirOrderAndReaderKGetsEntryK) {
    std::vector<Role> created;
    std::vector<const std::int32_t*> readerEntries;
    const DemonstrationThreads threads =
        CreateDemonstrationThreads([&](ThreadRoutine routine, void* parameter) {
            if (routine == WriterLoop) {
                created.push_back(Role::Writer);
                EXPECT_EQ(parameter, nullptr);
            } else {
                EXPECT_EQ(routine, ReaderTask);
                created.push_back(Role::Reader);
                readerEntries.push_back(static_cast<const std::int32_t*>(parameter));
            }
            return RunningThread(Nothing, nullptr);
        });

    using enum Role;
    EXPECT_EQ(created, (std::vector<Role>{Writer, Writer, Reader, Reader, Writer, Reader, Writer,
                                          Writer, Reader, Writer, Reader, Reader}));
    ASSERT_EQ(readerEntries.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k) {
        // Addresses are compared, so a pointer to a copy of the id would fail; entry k holds k +
        // 1, giving ids 1 to 6.
        EXPECT_EQ(readerEntries[k], &ReaderIds[k]);
        EXPECT_EQ(*readerEntries[k], static_cast<std::int32_t>(k + 1));
    }
    EXPECT_EQ(threads.Writers.size(), 6u);
    EXPECT_EQ(threads.Readers.size(), 6u);
}

// Standard output that notes when each flushed line arrives.
class TimedLines : public std::stringbuf {
  public:
    using Clock = std::chrono::steady_clock;
    std::vector<std::pair<Clock::time_point, std::string>> lines;

  protected:
    // Runs on each flush of the stream. Emptying the buffer afterwards makes the next entry hold
    // only text written since this flush.
    int sync() override {
        std::lock_guard lock(mutex_);
        lines.emplace_back(Clock::now(), str());
        str("");
        return 0;
    }

  private:
    std::mutex mutex_;
};

// A reader keeps PrintLock through its sleep after the line: the next line comes at
// least 5 ms after the one before.
TEST(Readers, PrintOneAtATimeAtLeastFiveMillisecondsApart) {
    PrintLock.Initialize();
    TimedLines output;
    std::streambuf* const saved = std::cout.rdbuf(&output);
    {
        std::vector<RunningThread> readers;
        for (const std::int32_t& id : ReaderIds) {
            readers.emplace_back(ReaderTask, const_cast<std::int32_t*>(&id));
        }
        WaitForAll(readers);
    }
    // Restored before the assertions: a failed ASSERT returns at once and would leave std::cout
    // pointing at the destroyed local buffer.
    std::cout.rdbuf(saved);

    ASSERT_EQ(output.lines.size(), 6u);
    // Starts at 1 because each line is measured against its predecessor: six lines give five gaps.
    for (std::size_t i = 1; i < output.lines.size(); ++i) {
        EXPECT_GE(output.lines[i].first - output.lines[i - 1].first, std::chrono::milliseconds(5))
            << "line " << i + 1;
    }
    for (const auto& [when, text] : output.lines) {
        EXPECT_EQ(text.rfind("\nJestem w sekcji krytycznej ", 0), 0u) << text;
    }
}

}  // namespace
