/*
 * Holds the steps around a run's tasks: setting up the shared RunState before them and turning it
 * into a result and a message after them. ReadChoices must come before AllocateArrays, which takes
 * the lengths from Sizes. ResultOf must wait until the tasks have ended, since it counts the
 * Written entries they set.
 */
#include "benchmarks/RunState.h"

#include <algorithm>

#include "benchmarks/FloatToText.h"
#include "platform/ResultFolder.h"

void ReadChoices(RunState& state, const ChoiceSource& form) {
    for (std::int32_t which = 1; which <= 3; ++which) {
        state.Terms[static_cast<std::size_t>(which - 1)] = TermFromChoice(form, which);
    }
    for (std::int32_t which = 1; which <= 2; ++which) {
        state.Sizes[static_cast<std::size_t>(which - 1)] = SizeFromChoice(form, which);
    }
}

void AllocateArrays(RunState& state) {
    for (std::size_t j = 0; j < state.Arrays.size(); ++j) {
        // A size of 0 still gives a valid, empty array.
        state.Arrays[j] = std::make_unique_for_overwrite<std::int32_t[]>(
            static_cast<std::size_t>(std::max(state.Sizes[j], 0)));
    }
}

void PrepareResultFiles(RunState& state, const std::string& folder, const char* prefix) {
    MakeResultFolder(folder);
    state.Files = ResultFileNames(folder, prefix);
    // Cleared for each run, so a success left from the run before cannot hide a failed write.
    state.Written = {};
}

RunResult ResultOf(const RunState& state, double start, double end) {
    RunResult result{end - start, 0, start};
    for (const bool written : state.Written) {
        result.FilesNotWritten += written ? 0 : 1;
    }
    return result;
}

std::string ElapsedMessage(const char* opening, const RunResult& result,
                           const RunSettings& settings) {
    std::string message =
        opening + FloatToText(static_cast<long double>(result.Seconds), settings.DecimalSeparator) +
        " sekund";
    if (result.FilesNotWritten > 0) {
        // Polish wants pliku after 1 and plików after 2 to 5, the largest count Written allows.
        message += "\nNie zapisano " + std::to_string(result.FilesNotWritten) +
                   (result.FilesNotWritten == 1 ? " pliku" : " plików") +
                   " z wynikami w folderze: " + settings.ResultFolder;
    }
    return message;
}
