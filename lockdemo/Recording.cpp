/*
 * Records what the writer and reader threads do with their locks, on the time scale that Begin
 * sets. Each writer loop hands every finished pass to its own WriterRecord, which adds it to a
 * time slice, while each reader stores the moments around its wait and its print. Begin has to
 * come first, because the slice length and the conversion to seconds depend on it. End raises a
 * flag the writers check after each pass and waits for those running, since their loops never
 * return.
 */
#include "lockdemo/Recording.h"

#include <algorithm>
#include <thread>

#include "platform/PerformanceCounter.h"

WriterRecord::WriterRecord() : slices_(SliceCapacity) {}

void WriterRecord::Record(std::int64_t now, std::uint32_t failedAttempts) {
    // The end and this writer's start are ordered by the sequentially consistent
    // atomics: a writer that starts as the recording ends either is waited for or sees
    // the end before it writes anything.
    if (recording_->Ending()) {
        if (!finished_.load(std::memory_order_relaxed)) {
            // The release store pairs with the acquire load in End: once End sees it, this
            // writer's earlier slice writes are visible to the ending thread.
            finished_.store(true, std::memory_order_release);
        }
        return;
    }
    // A pass read after the end tick is dropped even when the ending flag was not yet visible
    // above.
    if (now > recording_->EndedTicks()) {
        return;
    }
    // A reading before the start counts as the start; a negative quotient would turn into a huge
    // index.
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
    // Reached only by a pass that got a slice, so these counts and the slices agree. A separate
    // load and store is enough because one thread alone writes them.
    if (Counts != nullptr) {
        Counts->FailedAttempts.store(
            Counts->FailedAttempts.load(std::memory_order_relaxed) + failedAttempts,
            std::memory_order_relaxed);
        Counts->Passes.store(Counts->Passes.load(std::memory_order_relaxed) + 1,
                             std::memory_order_relaxed);
    }
}

std::vector<WriterSlice> WriterRecord::Slices() const {
    return std::vector<WriterSlice>(slices_.begin(),
                                    slices_.begin() + static_cast<std::ptrdiff_t>(used_));
}

LockRecording::LockRecording() {
    for (WriterRecord& writer : Writers) {
        writer.recording_ = this;
    }
    for (ReaderRecord& reader : Readers) {
        reader.Recording = this;
    }
}

void LockRecording::Begin(std::int64_t start) {
    start_ = start;
    frequency_ = PerformanceFrequency();
    // Adding 0.5 before the cast rounds to the nearest tick. The minimum of 1 keeps the division
    // in Record from dividing by zero.
    ticksPerSlice_ = std::max<std::int64_t>(
        static_cast<std::int64_t>(static_cast<double>(frequency_) * SliceSeconds + 0.5), 1);
}

double LockRecording::SecondsTo(std::int64_t now) const {
    return static_cast<double>(now - start_) / static_cast<double>(frequency_);
}

void LockRecording::End(std::int64_t now) {
    ended_.store(now);
    ending_.store(true);
    for (WriterRecord& writer : Writers) {
        // A record whose writer never ran gets no finished_ store, so waiting for it would never
        // end.
        if (!writer.running_.load()) {
            continue;
        }
        // A writer sees the end after its pass; one that waits for the processor is
        // given it.
        while (!writer.finished_.load(std::memory_order_acquire)) {
            std::this_thread::yield();
        }
    }
}

std::uint32_t RecordingWriterLoop(void* parameter) {
    auto& record = *static_cast<WriterRecord*>(parameter);
    record.Started();
    WriterState writer;
    for (;;) {
        const std::uint32_t failed =
            WriterPass(writer, ValueLock, SharedValue, SystemCalendarSeconds);
        record.Record(PerformanceCounter(), failed);
    }
}

std::uint32_t RecordingReaderTask(void* parameter) {
    auto& record = *static_cast<ReaderRecord*>(parameter);
    const LockRecording& recording = *record.Recording;
    record.WaitBegan = recording.SecondsTo(PerformanceCounter());
    TakePrintLock();
    record.Got = recording.SecondsTo(PerformanceCounter());
    record.Value = PrintAndLeave(record.Number);
    record.Left = recording.SecondsTo(PerformanceCounter());
    if (record.Counting != nullptr) {
        record.Counting->WaitedSeconds = record.Got - record.WaitBegan;
    }
    return 0;
}
