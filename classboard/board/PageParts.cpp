/*
 * Cuts the style and the body out of finished report pages by their literal tags, so the markers
 * must match what HtmlPage writes.
 */
#include "classboard/board/PageParts.h"

#include "reporting/Html.h"

namespace {

std::string Between(const std::string& text, const std::string& from, const std::string& to) {
    const std::size_t start = text.find(from);
    if (start == std::string::npos) {
        return {};
    }
    // Searched from the end, so an earlier closing marker stays in the result; a missing or
    // overlapping one gives an empty string.
    const std::size_t end = text.rfind(to);
    if (end == std::string::npos || end < start + from.size()) {
        return {};
    }
    return text.substr(start + from.size(), end - start - from.size());
}

}  // namespace

std::string PageStyle() {
    return Between(HtmlPage("", ""), "<style>", "</style>");
}

std::string PageBody(const std::string& page) {
    std::string body = Between(page, "<main>\n", "</main>");
    if (body.rfind("<h1>", 0) == 0) {
        const std::size_t end = body.find("</h1>\n");
        if (end != std::string::npos) {
            body.erase(0, end + 6);
        }
    }
    return body;
}
