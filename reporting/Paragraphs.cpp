#include "reporting/Paragraphs.h"

#include <vector>

#include "reporting/TextColumns.h"
#include "reporting/Utf8Text.h"

namespace {

// Signs and units that are read with the word before them.
bool KeptWithTheWordBefore(std::string_view word) {
    for (const std::string_view sign : {"%", "%)", "%,", "%;", "%:", "%).", "…", "×", "ms", "s",
                                        "=", "+", "-", "±", "−", "μs", "ms)", "ms,", "ms;"}) {
        if (word == sign) {
            return true;
        }
    }
    return false;
}

// The words, each with the signs that go with it.
std::vector<std::string> Units(std::string_view paragraph) {
    std::vector<std::string> units;
    std::size_t at = 0;
    while (at < paragraph.size()) {
        while (at < paragraph.size() && paragraph[at] == ' ') {
            ++at;
        }
        const std::size_t end = std::min(paragraph.find(' ', at), paragraph.size());
        if (end > at) {
            const std::string_view word = paragraph.substr(at, end - at);
            if (!units.empty() && KeptWithTheWordBefore(word)) {
                units.back() += " " + std::string(word);
            } else {
                units.emplace_back(word);
            }
        }
        at = end;
    }
    return units;
}

// The first `columns` columns of the text, and the text left after them.
std::string_view CutAt(std::string_view& text, std::size_t columns) {
    std::size_t at = 0;
    for (std::size_t taken = 0; taken < columns && at < text.size(); ++taken) {
        NextCodePoint(text, at);
    }
    const std::string_view head = text.substr(0, at);
    text.remove_prefix(at);
    return head;
}

}  // namespace

std::string Wrapped(std::string_view paragraph, std::size_t width, std::string_view first,
                    std::string_view rest) {
    std::string text;
    std::string line(first);
    std::size_t used = TextColumns(first);
    bool empty = true;  // no word on the line yet
    const auto endLine = [&] {
        text += line + "\n";
        line = std::string(rest);
        used = TextColumns(rest);
        empty = true;
    };
    for (const std::string& unit : Units(paragraph)) {
        const std::size_t columns = TextColumns(unit);
        if (!empty && used + 1 + columns > width) {
            endLine();
        }
        std::string_view left = unit;
        if (!empty) {
            line += " ";
            ++used;
        }
        // A word longer than a whole line: cut, the rest on lines of their own.
        while (used + TextColumns(left) > width && used < width) {
            line += CutAt(left, width - used);
            endLine();
        }
        line += left;
        used += TextColumns(left);
        empty = false;
    }
    if (!empty || text.empty()) {
        text += line + "\n";
    }
    return text;
}
