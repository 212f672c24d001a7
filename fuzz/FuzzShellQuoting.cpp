// The command that repeats a run: whatever bytes its words hold, quoted for bash, zsh and
// ksh and split again as those shells split a line (single quotes, $'…' with its escapes,
// backslashes, double quotes), it gives back the very words, and the line holds nothing
// a terminal acts on.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commandline/ShellQuoting.h"
#include "reporting/TerminalText.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The escape of $'…' at line[i], just after its backslash, added to the word; i moves past
// it. False for an escape these lines never hold.
bool AddEscape(const std::string& line, std::size_t& i, std::string& word) {
    const char escape = line[i++];
    if (escape == 'n') {
        word += '\n';
    } else if (escape == 't') {
        word += '\t';
    } else if (escape == 'r') {
        word += '\r';
    } else if (escape == '\\' || escape == '\'') {
        word += escape;
    } else if (escape == 'x') {
        int value = 0;
        int digits = 0;
        while (digits < 2 && i < line.size() && HexDigit(line[i]) >= 0) {
            value = value * 16 + HexDigit(line[i++]);
            ++digits;
        }
        if (digits == 0) {
            return false;
        }
        word += static_cast<char>(value);
    } else {
        return false;
    }
    return true;
}

// The inside of $'…' from line[i], just after its opening quote, added to the word; i moves
// past its closing quote. False when it does not end or holds an escape not known.
bool AddAnsiQuoted(const std::string& line, std::size_t& i, std::string& word) {
    for (;;) {
        if (i >= line.size()) {
            return false;
        }
        if (line[i] == '\'') {
            ++i;
            return true;
        }
        if (line[i] != '\\') {
            word += line[i++];
            continue;
        }
        if (i + 1 >= line.size()) {
            return false;
        }
        ++i;
        if (!AddEscape(line, i, word)) {
            return false;
        }
    }
}

// bash's, zsh's and ksh's splitting of one line into words, with no expansion: anything the
// shell would expand or run makes the line unsplittable (none).
std::optional<std::vector<std::string>> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < line.size();) {
        const char c = line[i];
        if (c == ' ' || c == '\t') {
            if (inWord) {
                words.push_back(word);
                word.clear();
                inWord = false;
            }
            ++i;
        } else if (c == '\'') {
            const std::size_t end = line.find('\'', i + 1);
            if (end == std::string::npos) {
                return std::nullopt;
            }
            word += line.substr(i + 1, end - i - 1);
            inWord = true;
            i = end + 1;
        } else if (c == '$' && i + 1 < line.size() && line[i + 1] == '\'') {
            i += 2;
            if (!AddAnsiQuoted(line, i, word)) {
                return std::nullopt;
            }
            inWord = true;
        } else if (c == '\\') {
            if (i + 1 >= line.size() || line[i + 1] == '\n') {
                return std::nullopt;
            }
            word += line[i + 1];
            inWord = true;
            i += 2;
        } else if (std::string_view("\"`$&|;<>(){}[]*?~#!=\n").find(c) != std::string_view::npos &&
                   !(c == '=' && inWord)) {
            // Expanded, run or special somewhere: plain words never hold it unquoted.
            return std::nullopt;
        } else {
            word += c;
            inWord = true;
            ++i;
        }
    }
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"comparebench"};
    std::string current;
    for (std::size_t i = 0; i < size && words.size() < 64; ++i) {
        if (data[i] == 0) {
            words.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    words.push_back(current);

    const std::string line = ShellCommand(words, CommandShell::Posix);
    const std::optional<std::vector<std::string>> split = SplitWords(line);
    assert(split && *split == words);
    assert(TerminalSafe(line) == line);
    for (const CommandShell shell : {CommandShell::Posix, CommandShell::PowerShell}) {
        const std::string powerShell = ShellCommand(words, shell);
        assert(TerminalSafe(powerShell) == powerShell);
    }
    return 0;
}
