#pragma once

#include <array>
#include <stdexcept>

#include "benchmarks/Choices.h"

// Stands in for a benchmark window: the five boxes' selected indices, item 0 in each
// as when the window opens.
class FakeForm : public ChoiceSource {
  public:
    FakeForm() = default;
    explicit FakeForm(std::array<int, 5> indices) : indices_(indices) {}

    int ComboBoxItemIndex(int comboBox) const override {
        if (comboBox < 1 || comboBox > 5) {
            throw std::out_of_range("no such combo box");
        }
        return indices_[static_cast<std::size_t>(comboBox - 1)];
    }

  private:
    std::array<int, 5> indices_{0, 0, 0, 0, 0};
};
