/*
 * Derives the pages' figures from records it only reads: run facts, counters summed over the
 * writers, reader lines sorted by Got, and a maximum. The functions are independent of each other
 * and keep no state.
 */
#include "lockdemo/presenting/PageFigures.h"

#include <algorithm>
#include <array>

#include "commandline/CommandLine.h"
#include "lockdemo/demonstration/Readers.h"
#include "platform/MachineDescription.h"

RunOrigin ThisRunsOrigin(std::vector<std::string> arguments) {
    if (!arguments.empty()) {
        // Without a slash or backslash find_last_of gives npos, and npos + 1 wraps to 0, so the
        // whole name stays; "bin/lockdemo" becomes "lockdemo".
        arguments.front() = arguments.front().substr(arguments.front().find_last_of("/\\") + 1);
    }
    return {ProcessorName(), SystemName(), ProgramVersion(), UtcNowIso8601(), std::move(arguments)};
}

WriterTotals TotalsOf(const LockCounters& counters) {
    WriterTotals totals;
    for (const WriterCounts& writer : counters.Writers) {
        totals.Changes += writer.Passes.load();
        totals.FailedAttempts += writer.FailedAttempts.load();
    }
    return totals;
}

std::vector<std::string> PrintedLines(const LockRecording& recording) {
    std::array<const ReaderRecord*, 6> printed{};
    for (std::size_t r = 0; r < printed.size(); ++r) {
        printed[r] = &recording.Readers[r];
    }
    std::sort(printed.begin(), printed.end(),
              [](const ReaderRecord* a, const ReaderRecord* b) { return a->Got < b->Got; });
    std::vector<std::string> lines;
    for (const ReaderRecord* reader : printed) {
        std::string line = ReaderLine(reader->Number, reader->Value);
        // A line of nothing but line ends gives npos here, and erase then empties it.
        line.erase(0, line.find_first_not_of('\n'));
        lines.push_back(std::move(line));
    }
    return lines;
}

double LongestGap(const WayOutcome& way) {
    double longest = 0;
    for (const WriterOutcome& writer : way.Writers) {
        longest = std::max(longest, writer.LongestGapSeconds);
    }
    return longest;
}
