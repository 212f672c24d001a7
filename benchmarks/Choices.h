#pragma once

// The choice tables behind the five boxes of a benchmark window. A value is always
// taken from a table by the box's selected index; the text in a box is never parsed.

#include <array>
#include <cstdint>

inline constexpr std::array<std::int32_t, 9> TermChoices{15, 25, 35, 40, 45, 46, 47, 48, 50};
inline constexpr std::array<std::int32_t, 9> SizeChoices{50, 60, 70, 90, 100, 150, 200, 300, 450};

// What a run needs of a benchmark window: the selected index of each choice box.
class ChoiceSource {
  public:
    virtual ~ChoiceSource() = default;

    // ItemIndex of ComboBox1..ComboBox5 at the moment of the call; -1 when the box
    // has no selected item.
    virtual int ComboBoxItemIndex(int comboBox) const = 0;
};

// which 1, 2, 3 reads ComboBox1..3; 0 for an index outside 0..8.
std::int32_t TermFromChoice(const ChoiceSource& form, std::int32_t which);
// which 1, 2 reads ComboBox4..5; 0 for an index outside 0..8.
std::int32_t SizeFromChoice(const ChoiceSource& form, std::int32_t which);
