#pragma once

#include <stdexcept>
#include <string>

// The error kind that the programs' own code raises and that the window programs show
// in their standard exception display. Anything else that escapes is an unknown error.
class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}

    std::string Message() const { return what(); }
};
