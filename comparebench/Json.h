#pragma once

// What the trace and the JSON file write: plain JSON texts and numbers.

#include <string>
#include <string_view>

// A JSON string: quoted, with quotes, backslashes and control characters escaped; UTF-8
// passes as it is.
std::string JsonString(std::string_view text);

// A JSON number with up to the given decimals, always with a full stop.
std::string JsonNumber(double value, int decimals = 6);

// The names the picture, the trace and the JSON file give the tasks and the runs.
std::string TaskName(int task, int term, int size);  // "1: Fibonacci 40", "4: sortowanie 450"
