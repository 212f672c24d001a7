#pragma once

// What the error display shows, the same in both backends: texts in UTF-8.

#include <exception>
#include <string>

// The text of whatever escaped a handler: an Exception by the standard exception
// display's rule, a lack of memory and any other error by a text of their own.
std::string ErrorText(std::exception_ptr error);

// What escaped the start-up: an Exception by the standard exception display's rule,
// anything else as an empty message.
std::string StartUpErrorText(std::exception_ptr error);

// The standard exception display's text: a full stop is added to a message whose last
// character sorts after the full stop.
std::string ExceptionDisplayText(const std::string& message);
