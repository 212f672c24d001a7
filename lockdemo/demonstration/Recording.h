#pragma once

// What lockdemo --timeline and --trace draw: from the first thread's start until the
// last reader has printed, each reader's wait for PrintLock, its hold and the value it
// printed, exactly; and each writer's passes under ValueLock and failed attempts on it,
// counted per time slice. Writers make tens of thousands of passes, so a slice is
// counted, not each pass: 100 µs is finer than any reader's hold (5 ms and more) and a
// writer's pass under load, yet a run of half a second is only 5000 slices. Each writer
// writes only its own buffer, made before the threads start, with no lock and no
// allocation: a clock reading and a few stores a pass. The writers never stop, so the
// buffers are read only once every writer has seen that the recording ended.

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "lockdemo/WriterCount.h"
#include "lockdemo/demonstration/Readers.h"
#include "lockdemo/demonstration/Writers.h"

inline constexpr double SliceSeconds = 100e-6;
// 6.5 s of slices; a pass later than that is not recorded (Truncated), though --stats
// still counts it.
inline constexpr std::size_t SliceCapacity = 65536;
inline constexpr double RecordingReach = SliceCapacity * SliceSeconds;

struct WriterSlice {
    std::uint32_t Passes = 0;
    std::uint32_t FailedAttempts = 0;
};

class LockRecording;

// One writer's record. Written by its writer only, until the recording ends.
class WriterRecord {
  public:
    WriterRecord();

    // Called by its writer as it begins: from then on the end of the recording waits
    // for it to see the end.
    void Started();

    // After each pass: the pass and its failed attempts, in the slice of the counter's
    // reading `now` (PerformanceCounter: ticks, with no arithmetic in floating point).
    // REQUIRES: called by this record's writer only.
    void Record(std::int64_t now, std::uint32_t failedAttempts);

    // The slices, up to the last one with a pass or a failed attempt.
    // REQUIRES: the recording has ended (LockRecording::End).
    std::vector<WriterSlice> Slices() const;
    bool Truncated() const { return truncated_; }

    // lockdemo --stats counts, when asked for: kept in step with the slices, so that the
    // table and the picture tell the same totals.
    WriterCounts* Counts = nullptr;

  private:
    friend class LockRecording;
    LockRecording* recording_ = nullptr;
    std::vector<WriterSlice> slices_;
    std::size_t index_ = 0;  // of this writer in the recording
    std::size_t used_ = 0;   // slices up to the last one written
    bool truncated_ = false;
};

// One reader's record, written by its reader, read once it has ended.
struct ReaderRecord {
    std::int32_t Number = 0;
    double WaitBegan = 0;  // seconds from the start
    double Got = 0;
    double Left = 0;
    double Value = 0;
    CountingReader* Counting = nullptr;  // lockdemo --stats, when asked for
    const LockRecording* Recording = nullptr;
};

class LockRecording {
  public:
    // Makes every buffer, before the threads start.
    LockRecording();
    LockRecording(const LockRecording&) = delete;
    LockRecording& operator=(const LockRecording&) = delete;

    // The performance counter's reading at the start: every time recorded counts from
    // it. REQUIRES: before the threads start.
    void Begin(std::int64_t start);
    // Seconds from the start to the counter's reading.
    double SecondsTo(std::int64_t now) const;
    std::int64_t TicksPerSlice() const { return ticksPerSlice_; }
    std::int64_t StartTicks() const { return start_; }

    // Ends the recording now and returns once every writer that runs has seen it; from
    // then on the records do not change. Every pass recorded ended before the end's
    // reading of the counter, however late this thread gets a processor.
    void End();
    // Seconds from the start to the end.
    double Ended() const { return SecondsTo(ended_); }
    // Whether a writer ran past the recording's reach: its later passes are counted (with
    // --stats) but not recorded.
    bool Truncated() const;

    std::array<WriterRecord, WriterCount> Writers;
    std::array<ReaderRecord, 6> Readers;

  private:
    std::int64_t start_ = 0;
    std::int64_t frequency_ = 1;
    std::int64_t ticksPerSlice_ = 1;
    std::int64_t ended_ = 0;  // read once every writer has seen the end
    friend class WriterRecord;
    CountingEnd end_;
};

// The writer and reader routines that record, each given its own record.
std::uint32_t RecordingWriterLoop(void* parameter);
std::uint32_t RecordingReaderTask(void* parameter);
