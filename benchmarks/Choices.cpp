/*
 * Turns a box's selected index into a task's term or size; Lookup's range check makes -1, the
 * index of an empty selection, give 0.
 */
#include "benchmarks/Choices.h"

#include <cassert>

namespace {

std::int32_t Lookup(const std::array<std::int32_t, 9>& table, int index) {
    if (index < 0 || index >= static_cast<int>(table.size())) {
        return 0;
    }
    return table[static_cast<std::size_t>(index)];
}

}  // namespace

std::int32_t TermFromChoice(const ChoiceSource& form, std::int32_t which) {
    assert(which >= 1 && which <= 3);
    return Lookup(TermChoices, form.ComboBoxItemIndex(which));
}

std::int32_t SizeFromChoice(const ChoiceSource& form, std::int32_t which) {
    assert(which >= 1 && which <= 2);
    // The size boxes follow the three term boxes, so which 1 reads box 4.
    return Lookup(SizeChoices, form.ComboBoxItemIndex(3 + which));
}
