// comparebench --compare reads files from other people's machines: whatever bytes they
// hold, the reader either gives a saved run whose values are in their ranges, or a
// reason, and never reads out of bounds.

#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "comparebench/SavedRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::variant<SavedRun, std::string> saved = ReadSavedRun(text);
    if (const SavedRun* run = std::get_if<SavedRun>(&saved)) {
        assert(run->Choices.Runs >= 1 && run->Choices.Runs <= 100);
        assert(run->Runs.Sequential.size() == static_cast<std::size_t>(run->Choices.Runs));
        assert(run->Runs.Threaded.size() == static_cast<std::size_t>(run->Choices.Runs));
        assert(std::isfinite(run->Shown.Speedup) && std::isfinite(run->Shown.Bound));
    } else {
        assert(!std::get<std::string>(saved).empty());
    }
    return 0;
}
