#pragma once

// The names the picture, the trace and the JSON file give the tasks.

#include <string>

#include "comparebench/measuring/Choices.h"

std::string TaskName(int task, int term, int size);  // "1: Fibonacci 40", "4: sortowanie 450"

// Task 1..5 with these choices' terms and sizes.
std::string TaskNameOf(const Choices& choices, int task);

// "wyrazy 40 40 40, tablice 450 450": the choices, as titles and reports name them.
std::string ChoicesText(const Choices& choices);
