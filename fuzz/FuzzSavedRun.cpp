// comparebench --compare reads files from other people's machines: whatever bytes they
// hold, the reader either gives a saved run whose values are in their ranges and fit
// together, or a reason, and never reads out of bounds.

#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "comparebench/saved/SavedRun.h"
#include "comparebench/saved/SavedRunChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::variant<SavedRun, std::string> saved = ReadSavedRun(text);
    if (const SavedRun* run = std::get_if<SavedRun>(&saved)) {
        assert(run->Choices.Runs >= 1 && run->Choices.Runs <= 100);
        assert(run->Runs.Sequential.size() == static_cast<std::size_t>(run->Choices.Runs));
        assert(run->Runs.Threaded.size() == static_cast<std::size_t>(run->Choices.Runs));
        const Figures& shown = run->Shown;
        assert(std::isfinite(shown.Speedup) && std::isfinite(shown.Bound));
        assert(shown.PairsFaster <= run->Choices.Runs);
        for (const Summary* summary : {&shown.Sequential, &shown.Threaded}) {
            assert(summary->Count == run->Choices.Runs);
            assert(summary->Min <= summary->Median && summary->Median <= summary->Max);
        }
        for (const auto* repetitions : {&run->Runs.Sequential, &run->Runs.Threaded}) {
            for (const Repetition& repetition : *repetitions) {
                for (const TaskSpan& task : repetition.Tasks) {
                    assert(task.Start >= 0 && task.Start <= task.End);
                    assert(task.End <= repetition.Seconds * (1 + 1e-6) + 1e-9);
                }
            }
        }
        // The machine's counts fit, and the command to repeat is comparebench's.
        assert(run->Made.Where.Processors >= 1 &&
               run->Made.Where.Processors <= run->Made.Where.LogicalProcessors);
        assert(!run->Made.Command.empty());
        // What is shown is what the saved runs give.
        assert(!FirstFieldThatDoesNotFit(*run));
    } else {
        assert(!std::get<std::string>(saved).empty());
    }
    return 0;
}
