#pragma once

// Texts from outside the program (file names, command words, what the system names its
// processor, a saved file's fields) are bytes: nothing guarantees they are UTF-8. These
// read them as UTF-8 where they are, and say where they are not.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The code point that starts at `at`, and `at` moved past it; none for a byte that does
// not start a well-formed sequence (overlong forms, surrogates and values past U+10FFFF
// included), and `at` then moved past that one byte.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at);

bool IsValidUtf8(std::string_view text);

// The text with each byte that is not part of a well-formed sequence replaced by U+FFFD;
// `replaced`, when given, is set when there was one.
std::string ValidUtf8(std::string_view text, bool* replaced = nullptr);

// The code point as UTF-8.
std::string Utf8Of(char32_t codePoint);

// Outside texts on their way into a JSON file, which holds UTF-8 only: each made valid
// as ValidUtf8 does, and the fields where something was replaced named, each once in the
// order met, for the file to say so (its "replacedInvalidUtf8").
class Utf8Repairs {
  public:
    std::string Valid(std::string_view text, const char* field);
    // None when every text was valid.
    const std::vector<std::string>& Fields() const { return fields_; }

  private:
    std::vector<std::string> fields_;
};
