/*
 * Records the demonstration as time slices for the writers and as single moments for the readers.
 * Begin fixes the start and the slice length before any thread runs; then each writer loop passes
 * every finished pass to its own record, and each reader fills in its own. All writers share one
 * CountingEnd, through which End stops the recording and waits until the buffers stand still.
 */
#include "lockdemo/demonstration/Recording.h"

#include <algorithm>

#include "platform/PerformanceCounter.h"

WriterRecord::WriterRecord() : slices_(SliceCapacity) {}

void WriterRecord::Started() {
    recording_->end_.Started(index_);
}

void WriterRecord::Record(std::int64_t now, std::uint32_t failedAttempts) {
    // Checked before anything is written, so the counts and the slices stop at the same pass.
    if (recording_->end_.Seen(index_)) {
        return;
    }
    // Counted ahead of the capacity check, so a pass beyond the last slice still reaches the
    // table.
    if (Counts != nullptr) {
        Counts->Add(failedAttempts);
    }
    // Readings before the start are clamped to 0, as a negative quotient would become a huge
    // index. With 1000 ticks per slice, a reading 2500 ticks after the start falls in slice 2, and
    // used_ becomes at least 3.
    const std::int64_t since = std::max<std::int64_t>(now - recording_->StartTicks(), 0);
    const auto slice = static_cast<std::size_t>(since / recording_->TicksPerSlice());
    if (slice >= slices_.size()) {
        truncated_ = true;
        return;
    }
    WriterSlice& counted = slices_[slice];
    ++counted.Passes;
    counted.FailedAttempts += failedAttempts;
    used_ = std::max(used_, slice + 1);
}

std::vector<WriterSlice> WriterRecord::Slices() const {
    return std::vector<WriterSlice>(slices_.begin(),
                                    slices_.begin() + static_cast<std::ptrdiff_t>(used_));
}

LockRecording::LockRecording() {
    // Each record points back to this object, and its index selects the writer's own flags in
    // end_.
    for (std::size_t w = 0; w < Writers.size(); ++w) {
        Writers[w].recording_ = this;
        Writers[w].index_ = w;
    }
    for (ReaderRecord& reader : Readers) {
        reader.Recording = this;
    }
}

void LockRecording::Begin(std::int64_t start) {
    start_ = start;
    frequency_ = PerformanceFrequency();
    // Rounded to the nearest tick: at 10,000,000 ticks per second a slice of 100 µs is 1000 ticks.
    // A slow counter still gets 1, since Record divides by this.
    ticksPerSlice_ = std::max<std::int64_t>(
        static_cast<std::int64_t>(static_cast<double>(frequency_) * SliceSeconds + 0.5), 1);
}

double LockRecording::SecondsTo(std::int64_t now) const {
    return static_cast<double>(now - start_) / static_cast<double>(frequency_);
}

void LockRecording::End() {
    // The end is read after it is made known: a pass a writer counts ended before the
    // writer saw the end, so before this reading.
    end_.Announce();
    ended_ = PerformanceCounter();
    // Until this returns, a writer may still be adding a pass to its slices, so they must not be
    // read earlier.
    end_.WaitForWriters();
}

bool LockRecording::Truncated() const {
    return std::any_of(Writers.begin(), Writers.end(),
                       [](const WriterRecord& writer) { return writer.Truncated(); });
}

std::uint32_t RecordingWriterLoop(void* parameter) {
    auto& record = *static_cast<WriterRecord*>(parameter);
    record.Started();
    WriterState writer;
    for (;;) {
        const std::uint32_t failed =
            WriterPass(writer, ValueLock, SharedValue, SystemCalendarSeconds);
        // The clock is read after the pass, so a pass belongs to the slice in which it ended, and
        // so do all its failed attempts, even those made in earlier slices.
        record.Record(PerformanceCounter(), failed);
    }
}

std::uint32_t RecordingReaderTask(void* parameter) {
    auto& record = *static_cast<ReaderRecord*>(parameter);
    const LockRecording& recording = *record.Recording;
    record.WaitBegan = recording.SecondsTo(PerformanceCounter());
    TakePrintLock();
    record.Got = recording.SecondsTo(PerformanceCounter());
    record.Value = PrintWhileHolding(record.Number);
    // The end of the hold is read while it holds: read after leaving, a reader stopped
    // in between would seem to hold PrintLock while the next one had it.
    record.Left = recording.SecondsTo(PerformanceCounter());
    PrintLock.Leave();
    // Done after leaving, so that this bookkeeping does not lengthen the hold.
    if (record.Counting != nullptr) {
        record.Counting->WaitedSeconds = record.Got - record.WaitBegan;
    }
    return 0;
}
