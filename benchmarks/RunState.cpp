#include "RunState.h"

#include <algorithm>

#include "FloatToText.h"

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
        state.Arrays[j] = std::make_unique_for_overwrite<std::int32_t[]>(
            static_cast<std::size_t>(std::max(state.Sizes[j], 0)));
    }
}

std::string ElapsedMessage(const char* opening, double elapsed, char decimalSeparator) {
    return opening + FloatToText(static_cast<long double>(elapsed), decimalSeparator) + " sekund";
}
