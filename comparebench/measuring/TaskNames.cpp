/*
 * Builds the Polish labels for single tasks, numbered from 1, and for a run's choices.
 */
#include "comparebench/measuring/TaskNames.h"

#include <algorithm>

std::string TaskName(int task, int term, int size) {
    return task <= 3 ? std::to_string(task) + ": Fibonacci " + std::to_string(term)
                     : std::to_string(task) + ": sortowanie " + std::to_string(size);
}

std::string TaskNameOf(const Choices& choices, int task) {
    // Both arrays are read whatever the task, so each index is clamped: task 5 reads Terms[2],
    // which goes unused, and Sizes[1].
    return TaskName(task, choices.Terms[static_cast<std::size_t>(std::min(task - 1, 2))],
                    choices.Sizes[static_cast<std::size_t>(std::max(task - 4, 0))]);
}

std::string ChoicesText(const Choices& choices) {
    return "wyrazy " + std::to_string(choices.Terms[0]) + " " + std::to_string(choices.Terms[1]) +
           " " + std::to_string(choices.Terms[2]) + ", tablice " +
           std::to_string(choices.Sizes[0]) + " " + std::to_string(choices.Sizes[1]);
}
