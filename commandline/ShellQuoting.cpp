/*
 * Turns a list of words into one command line for a POSIX-like shell or PowerShell. ShellCommand
 * sends each word through ShellWord, which returns it unchanged when PlainWord finds no need of
 * quotes and otherwise hands it to the quoting of the shell chosen. Both quoting functions walk
 * the word by code points: NextCodePoint moves the position on, and the bytes between the old and
 * new position are copied or escaped.
 */
#include "commandline/ShellQuoting.h"

#include <cstdio>
#include <optional>

#include "reporting/TerminalText.h"
#include "reporting/Utf8Text.h"

namespace {

// The ranges are written out so that the answer does not hang on the locale, as isalnum's does.
// Bytes outside ASCII are not plain, so a word with an accented letter is quoted.
bool PlainCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_@%+=:,./-").find(c) != std::string_view::npos;
}

// Safe for both shells without quotes. A word starting with "=" is a command path in
// zsh; PowerShell splits a word starting with "-" at a ".", and "," makes it a list.
bool PlainWord(std::string_view word, CommandShell shell) {
    // An empty word left bare would vanish from the line and shift the arguments after it.
    if (word.empty() || word.front() == '=') {
        return false;
    }
    for (const char c : word) {
        if (!PlainCharacter(c)) {
            return false;
        }
    }
    if (shell == CommandShell::PowerShell) {
        // So --report stays bare, while --report=a.txt and a,b are quoted.
        return word.find(',') == std::string_view::npos &&
               (word.front() != '-' || word.find_first_of(".:@%+=/") == std::string_view::npos);
    }
    return true;
}

// Takes an unsigned char because a negative char would be widened with its sign and print as eight
// digits; 0x1b gives \x1b.
std::string Hex(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02x", byte);
    return text;
}

// Builds the word from pieces the shell joins again, as no space stands between them: it's becomes
// 'it'\''s'. At most one of literal and escaped holds text at a time, because each is flushed
// before the other grows; that keeps the pieces in the word's order.
std::string PosixWord(std::string_view word) {
    std::string quoted;
    std::string literal;  // what goes in single quotes
    std::string escaped;  // what goes in $'…'
    const auto flushLiteral = [&] {
        if (!literal.empty()) {
            quoted += "'" + literal + "'";
            literal.clear();
        }
    };
    const auto flushEscaped = [&] {
        if (!escaped.empty()) {
            quoted += "$'" + escaped + "'";
            escaped.clear();
        }
    };
    for (std::size_t at = 0; at < word.size();) {
        const std::size_t from = at;
        const std::optional<char32_t> c = NextCodePoint(word, at);
        if (c && !MovesTheTerminal(*c)) {
            flushEscaped();
            if (*c == '\'') {
                flushLiteral();
                quoted += "\\'";
            } else {
                literal.append(word.substr(from, at - from));
            }
            continue;
        }
        flushLiteral();
        if (c && *c == '\n') {
            escaped += "\\n";
        } else if (c && *c == '\t') {
            escaped += "\\t";
        } else if (c && *c == '\r') {
            escaped += "\\r";
        } else {
            // Reached by other terminal-moving characters and by bytes that do not decode. Every
            // byte passed over is written, so U+202E becomes \xe2\x80\xae.
            for (std::size_t i = from; i < at; ++i) {
                escaped += Hex(static_cast<unsigned char>(word[i]));
            }
        }
    }
    flushLiteral();
    flushEscaped();
    return quoted.empty() ? "''" : quoted;
}

bool PowerShellQuote(char32_t c) {
    return c == '\'' || c == 0x2018 || c == 0x2019 || c == 0x201a || c == 0x201b;
}

bool PowerShellDoubleQuote(char32_t c) {
    return c == '"' || c == 0x201c || c == 0x201d || c == 0x201e;
}

std::string PowerShellWordOf(std::string_view word) {
    // Texts on Windows come from UTF-16: a byte that is not UTF-8 cannot be typed there.
    const std::string valid = ValidUtf8(word);
    // One such character anywhere puts the whole word in double quotes, since single quotes in
    // PowerShell know no escapes.
    bool controls = false;
    for (std::size_t at = 0; at < valid.size() && !controls;) {
        // Read without a test because ValidUtf8 has left only text that decodes; the loop below
        // relies on the same.
        controls = MovesTheTerminal(*NextCodePoint(valid, at));
    }
    std::string quoted = controls ? "\"" : "'";
    for (std::size_t at = 0; at < valid.size();) {
        const std::size_t from = at;
        const char32_t c = *NextCodePoint(valid, at);
        const std::string_view bytes = std::string_view(valid).substr(from, at - from);
        if (!controls) {
            quoted += bytes;
            // The quote is added a second time as its own bytes, so it's becomes 'it''s'.
            if (PowerShellQuote(c)) {
                quoted += bytes;
            }
        } else if (c == '\n') {
            quoted += "`n";
        } else if (c == '\t') {
            quoted += "`t";
        } else if (c == '\r') {
            quoted += "`r";
        } else if (MovesTheTerminal(c)) {
            char text[32];
            std::snprintf(text, sizeof text, "$([char]0x%04x)", static_cast<unsigned>(c));
            // These three stay active inside double quotes: a backquote escapes, $ expands and a
            // quote ends the string.
            quoted += text;
        } else if (c == '`' || c == '$' || PowerShellDoubleQuote(c)) {
            quoted += "`";
            quoted += bytes;
        } else {
            quoted += bytes;
        }
    }
    return quoted + (controls ? "\"" : "'");
}

}  // namespace

const char* ShellKey(CommandShell shell) {
    return shell == CommandShell::Posix ? "posix" : "powershell";
}

const char* ShellName(CommandShell shell) {
    return shell == CommandShell::Posix ? "bash, zsh i ksh" : "PowerShell";
}

std::string ShellWord(std::string_view word, CommandShell shell) {
    if (PlainWord(word, shell)) {
        return std::string(word);
    }
    return shell == CommandShell::Posix ? PosixWord(word) : PowerShellWordOf(word);
}

std::string ShellCommand(const std::vector<std::string>& words, CommandShell shell) {
    std::string line;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string word = ShellWord(words[i], shell);
        // PowerShell takes a quoted first word for a string and prints it instead of running it. A
        // word that differs from its source was quoted, so 'my tool' becomes & 'my tool'.
        if (i == 0 && shell == CommandShell::PowerShell && word != words[i]) {
            line += "& ";
        }
        line += (i == 0 ? "" : " ") + word;
    }
    return line;
}
