/*
 * Builds the whole trace in memory as one array of events and returns it as text; the recording is
 * only read. The process's name comes first, then each writer's track with its counter events,
 * then the readers' tracks, and a marker at the end if the recording was cut short. Small helpers
 * make the event objects, and times given in seconds become microseconds as they are put into an
 * event.
 */
#include "lockdemo/presenting/Trace.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// The same pid in every event puts all the threads under one process in the viewer.
constexpr int Process = 1;

double Microseconds(double seconds) {
    return seconds * 1e6;
}

// A metadata event ("M") that names the track of this tid; the name reaches the thread's other
// events through the same pid and tid. The JSON library turns a braced list of pairs, each
// beginning with a string, into an object.
Json ThreadName(int thread, const std::string& name) {
    return {{"name", "thread_name"},
            {"ph", "M"},
            {"pid", Process},
            {"tid", thread},
            {"args", {{"name", name}}}};
}

// Both times are in seconds from the same start, and `to` must not be before `from`, as the length
// is their difference: 0.002 to 0.005 gives ts 2000 and dur 3000.
Json Complete(int thread, const std::string& name, double from, double to, Json args) {
    return {{"name", name},
            {"cat", "PrintLock"},
            {"ph", "X"},
            {"pid", Process},
            {"tid", thread},
            {"ts", Microseconds(from)},
            {"dur", Microseconds(to - from)},
            {"args", std::move(args)}};
}

}  // namespace

std::string LockTraceJson(const LockRecording& recording) {
    Json events = Json::array();
    events.push_back({{"name", "process_name"},
                      {"ph", "M"},
                      {"pid", Process},
                      {"tid", 0},
                      {"args", {{"name", "lockdemo"}}}});
    for (std::size_t w = 0; w < recording.Writers.size(); ++w) {
        // Tid 0 is left to the events of the process as a whole, so the writers count from 1.
        const int thread = static_cast<int>(w) + 1;
        const std::string name = "pisarz " + std::to_string(thread);
        events.push_back(ThreadName(thread, name));
        // A counter holds its value until the next event: one event where the counts
        // change, and one at the end.
        const std::vector<WriterSlice> slices = recording.Writers[w].Slices();
        // Counts no real slice is expected to have, so that the first slice gets its event even
        // when both its counts are zero.
        WriterSlice last{~0u, ~0u};
        // Goes one step past the last slice, where a default slice closes the counter. With passes
        // 3, 3, 5 and no failed attempts, events come at s = 0, 2 and 3; if the last slice is
        // already zero, the closing one is left out as unchanged.
        for (std::size_t s = 0; s <= slices.size(); ++s) {
            const WriterSlice slice = s < slices.size() ? slices[s] : WriterSlice{};
            if (slice.Passes == last.Passes && slice.FailedAttempts == last.FailedAttempts) {
                continue;
            }
            last = slice;
            events.push_back(
                {{"name", name + ": ValueLock"},
                 {"ph", "C"},
                 {"pid", Process},
                 {"tid", thread},
                 // The closing zero no later than the end.
                 {"ts",
                  Microseconds(std::min(static_cast<double>(s) * SliceSeconds, recording.Ended()))},
                 {"args", {{"zmiany", slice.Passes}, {"nieudane próby", slice.FailedAttempts}}}});
        }
    }
    for (std::size_t r = 0; r < recording.Readers.size(); ++r) {
        const ReaderRecord& reader = recording.Readers[r];
        // Readers' tids start at 7 and so stay apart from the writers' as long as there are at
        // most six writers. The tid follows the position in the list, while the name shows the
        // reader's own number.
        const int thread = 7 + static_cast<int>(r);
        events.push_back(ThreadName(thread, "czytelnik " + std::to_string(reader.Number)));
        // The wait ends at Got, where the hold begins, so the two bars meet on the track without a
        // gap.
        events.push_back(
            Complete(thread, "czeka na PrintLock", reader.WaitBegan, reader.Got, Json::object()));
        events.push_back(Complete(thread, "trzyma PrintLock", reader.Got, reader.Left,
                                  {{"wartość", reader.Value}}));
    }
    Json otherData = {{"sliceMicroseconds", Microseconds(SliceSeconds)},
                      {"endMicroseconds", Microseconds(recording.Ended())}};
    if (recording.Truncated()) {
        // Past its reach the writers' passes were counted (--stats) but not recorded.
        otherData["truncatedAtMicroseconds"] = Microseconds(RecordingReach);
        // An instant event with global scope ("s": "g"), which the viewer draws across all tracks
        // and not just on tid 0.
        events.push_back({{"name", "nagranie pisarzy urwane"},
                          {"ph", "i"},
                          {"s", "g"},
                          {"pid", Process},
                          {"tid", 0},
                          {"ts", Microseconds(RecordingReach)}});
    }
    // The events and otherData are moved from here, so anything to be added to them has to be
    // added above.
    const Json trace = {{"displayTimeUnit", "ms"},
                        {"otherData", std::move(otherData)},
                        {"traceEvents", std::move(events)}};
    return trace.dump(1) + "\n";
}
