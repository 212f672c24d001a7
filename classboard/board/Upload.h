#pragma once

// What a student's machine posts to the board, checked before anything of it is kept:
// {"name": NAME, "run": RUN}, RUN being what comparebench --json or lockdemo --experiment
// --json wrote. The body is read with limits on its nesting and its count of values,
// a comparebench run passes the checks --compare makes on a saved file, an experiment
// the checks of ExperimentRun.h, and the name is 1 to 40 characters of UTF-8.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

inline constexpr std::size_t LongestName = 40;

struct CheckedRun {
    std::string Kind;  // "comparebench" or "lockdemo"
    std::string Name;
    // The run in one written form (its keys sorted, no spaces): the same run sent twice
    // is the same text, however its sender spaced it, and its digest is its identity.
    std::string Json;
    std::string Digest;
    std::optional<double> Guess;  // a comparebench run's guess, when it has one
};

// Why the upload was not taken: 400 with one Polish sentence.
struct UploadRefusal {
    int Status = 400;
    std::string Message;
};

std::variant<CheckedRun, UploadRefusal> CheckUpload(std::string_view body);
