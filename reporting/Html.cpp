/*
 * Builds HTML from patterns and values and assembles it into tables, inline pictures and a
 * complete page. HtmlEscaped turns plain text into text that can stand in markup, while Fill puts
 * slot values into a pattern and hands the result on as finished Html. HtmlTable gathers its
 * caption, head and rows in separate strings, and Done joins them in the order HTML wants.
 * InlineSvg fits a picture into a page by renaming its ids and adding a title and a description.
 * HtmlPage wraps a finished body together with the style sheet.
 */
#include "reporting/Html.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include "reporting/TerminalText.h"
#include "reporting/Utf8Text.h"

namespace {

// Light and dark, by the reader's preference; the pictures keep their white ground in
// both, so their colours read as drawn; printed, colours as on screen and no picture or
// table split across pages.
constexpr const char* Style = R"(
:root { color-scheme: light dark; --text: #1a1a1a; --back: #ffffff; --muted: #555555;
  --line: #cccccc; --warn-back: #fff4e5; --warn-line: #d97a00; --accent: #1f5fa8; }
@media (prefers-color-scheme: dark) {
  :root { --text: #e8e8e8; --back: #16181c; --muted: #b0b0b0; --line: #444a52;
    --warn-back: #3a2a10; --warn-line: #f0a030; --accent: #8fbcff; } }
body { margin: 0; background: var(--back); color: var(--text);
  font: 1rem/1.55 system-ui, "DejaVu Sans", sans-serif; }
main { max-width: 64rem; margin: 0 auto; padding: 1rem 1rem 3rem; }
h1 { font-size: clamp(1.4rem, 4.5vw, 2.3rem); line-height: 1.2; }
h2 { margin-top: 2.2rem; border-bottom: 1px solid var(--line); }
.finding { font-size: 1.15rem; }
.finding .big { font-size: 1.7em; font-weight: bold; color: var(--accent); }
.warning { background: var(--warn-back); border-left: 0.4rem solid var(--warn-line);
  padding: 0.5rem 0.8rem; margin: 0.6rem 0; }
figure { margin: 1rem 0; break-inside: avoid; overflow-x: auto; }
figure svg { display: block; width: 100%; min-width: 36rem; height: auto;
  background: #ffffff; border-radius: 0.3rem; }
figcaption { color: var(--muted); font-size: 0.92rem; }
.table { overflow-x: auto; }
.table:focus-visible, figure:focus-visible { outline: 2px solid var(--accent); outline-offset: 2px; }
.over-bound-mark { color: var(--warn-line); font-weight: bold; font-size: 1.7em; }
.over-bound-note { background: var(--warn-back); border-left: 0.4rem solid var(--warn-line);
  padding: 0.3rem 0.8rem; }
figure.wide svg { min-width: 64rem; }
.scroll-hint { display: none; }
@media (max-width: 66rem) { .scroll-hint { display: inline; } }
ul.ways li { margin: 0.2rem 0; }
ol.race { overflow-wrap: anywhere; }
table { border-collapse: collapse; font-variant-numeric: tabular-nums; margin: 0.5rem 0; }
caption { text-align: left; color: var(--muted); font-size: 0.92rem; }
th, td { border-bottom: 1px solid var(--line); padding: 0.25rem 0.6rem; text-align: right;
  vertical-align: top; }
td { white-space: nowrap; }
th:first-child, td:first-child { text-align: left; }
td.wraps { white-space: normal; min-width: 6rem; text-align: left; }
table.class { font-size: 0.92rem; }
table.class th, table.class td { padding: 0.25rem 0.4rem; }
table.class td.difference { min-width: 12.5em; }
td.over-bound, td.cause { background: var(--warn-back); font-weight: bold; }
tr.sum th, tr.sum td { border-top: 2px solid var(--line); }
.note { color: var(--muted); font-size: 0.92rem; }
dt { font-weight: bold; }
dd { margin: 0 0 0.4rem 1rem; }
pre { white-space: pre-wrap; overflow-wrap: anywhere; background: var(--warn-back);
  padding: 0.5rem; }
@media print {
  @page { size: A4; margin: 12mm; }
  :root { --text: #000000; --back: #ffffff; --muted: #333333; }
  * { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
  body { font-size: 10pt; line-height: 1.4; }
  h1 { font-size: 16pt; margin: 0 0 0.5rem; }
  h2 { font-size: 13pt; margin-top: 1rem; }
  p { margin: 0.4rem 0; }
  .finding { font-size: 10pt; }
  .finding .big { font-size: 1.4em; }
  .warning { padding: 0.25rem 0.6rem; margin: 0.35rem 0; }
  figure, table, .warning { break-inside: avoid; }
  h2, h3 { break-after: avoid; }
  table { font-size: 8pt; }
  th, td { padding: 0.1rem 0.35rem; }
  .table, figure { overflow: visible; }
  figure { margin: 0.5rem 0; }
  figure svg { min-width: 0; max-height: 110mm; width: auto; max-width: 100%; }
  details > summary { list-style: none; font-weight: bold; }
  dl { display: grid; grid-template-columns: max-content 1fr; gap: 0.1rem 0.8rem; }
  dd { margin: 0; }
  pre { break-inside: avoid; margin: 0.3rem 0; }
  button { display: none; }
  main { max-width: none; padding: 0; } }
)";

}  // namespace

// Works in two passes: the first makes malformed bytes and control characters visible, the second
// replaces the five characters that have a meaning in markup. This order means that whatever the
// first pass inserts is escaped too.
std::string HtmlEscaped(std::string_view text) {
    // Controls and bidi overrides from outside shown as their escapes, as on a terminal:
    // an override would turn the rest of a line around. Line ends and tabs are HTML's
    // white space.
    std::string visible;
    visible.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t from = at;
        // NextCodePoint moves at past what it read, so the bytes from the old position to the new
        // one are this character, or the malformed stretch.
        const std::optional<char32_t> c = NextCodePoint(text, at);
        const std::string_view bytes = text.substr(from, at - from);
        if (!c) {
            // Malformed input becomes U+FFFD, the replacement character, so the page stays valid
            // UTF-8.
            visible += "\xef\xbf\xbd";
        } else if (MovesTheTerminal(*c) && *c != '\n' && *c != '\t') {
            visible += TerminalSafe(bytes);
        } else {
            visible += bytes;
        }
    }
    std::string escaped;
    escaped.reserve(visible.size());
    // Going byte by byte is enough, since these five are ASCII and never occur inside a longer
    // UTF-8 sequence. Each input byte is looked at once, so the ampersand of a new entity is not
    // escaped again: a<b becomes a&lt;b.
    for (const char c : visible) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

namespace {

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

}  // namespace

// Copies the pattern and replaces each {name} by the value of the slot with that name. Values are
// appended and not scanned again, so braces inside a value stay as they are. With the slot n = 5,
// the pattern "{n} of {n}" gives "5 of 5".
Html Fill(Markup pattern, std::initializer_list<Slot> slots) {
    const std::string_view text = pattern.Text();
    // Only feeds the assertion at the end, which finds slots that the pattern does not mention.
    std::vector<bool> used(slots.size(), false);
    std::string filled;
    filled.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        if (open == std::string_view::npos) {
            break;
        }
        std::size_t end = open + 1;
        while (end < text.size() && IsNameCharacter(text[end])) {
            ++end;
        }
        // Not a placeholder: the brace is empty, unclosed or followed by some other character. The
        // text up to and including this brace is copied, and the search goes on right behind it,
        // so in "{ {n}" the second brace is still found.
        if (end == open + 1 || end >= text.size() || text[end] != '}') {
            filled.append(text.substr(at, open + 1 - at));
            at = open + 1;
            continue;
        }
        const std::string_view name = text.substr(open + 1, end - open - 1);
        // The first slot of that name wins; a second one of the same name would stay unused and
        // trip the assertion below.
        const Slot* slot = std::find_if(slots.begin(), slots.end(),
                                        [name](const Slot& given) { return given.Name == name; });
        assert(slot != slots.end() && "every name in a pattern has its slot");
        filled.append(text.substr(at, open - at));
        // With assertions compiled out, an unknown name stays in the output as written, braces
        // included.
        if (slot == slots.end()) {
            filled.append(text.substr(open, end + 1 - open));
        } else {
            filled += slot->Value.Text();
            used[static_cast<std::size_t>(slot - slots.begin())] = true;
        }
        at = end + 1;
    }
    // Copies the rest behind the last brace handled, which is the whole pattern when it has none
    // and nothing when a placeholder ends it.
    filled.append(text.substr(std::min(at, text.size())));
    assert(std::find(used.begin(), used.end(), false) == used.end() &&
           "every slot has its name in the pattern");
    return Html::Ready(std::move(filled));
}

// The data element carries the value in its attribute beside the text that the reader sees.
Html HtmlData(std::string_view kind, std::string_view value, const SlotValue& shown) {
    return Fill("<data class=\"{kind}\" value=\"{value}\">{shown}</data>",
                {{"kind", kind}, {"value", value}, {"shown", shown}});
}

// These attributes, like those of groups, rows and cells, are appended directly behind a tag name
// or another attribute, so a text that is not empty must begin with a space.
HtmlTable::HtmlTable(Markup attributes) : attributes_(attributes.Text()) {}

void HtmlTable::Caption(const SlotValue& caption) {
    caption_ = caption.Text();
}

void HtmlTable::Columns(std::initializer_list<HtmlCell> headings) {
    Columns(std::vector<HtmlCell>(headings));
}

void HtmlTable::Columns(const std::vector<HtmlCell>& headings) {
    opening_ += "<thead><tr>";
    for (const HtmlCell& heading : headings) {
        opening_ += "<th scope=\"col\"" + std::string(heading.Attributes.Text()) + ">" +
                    heading.Value.Text() + "</th>";
    }
    opening_ += "</tr></thead>\n";
}

// Closes the group before it, if there is one, and leaves the new one open for the rows that
// follow. In a grouped table it must come before the first Row, because Done then adds no opening
// tbody of its own.
void HtmlTable::Group(const Html& attributes) {
    rows_ += (grouped_ ? "</tbody>\n<tbody" : "<tbody") + attributes.Text() + ">\n";
    grouped_ = true;
}

// The first cell becomes the row's header, so a row has one column more than cells has entries,
// and Columns needs a heading for it too.
void HtmlTable::Row(const HtmlCell& heading, const std::vector<HtmlCell>& cells,
                    const Html& attributes) {
    rows_ += "<tr" + attributes.Text() + "><th scope=\"row\"" +
             std::string(heading.Attributes.Text()) + ">" + heading.Value.Text() + "</th>";
    for (const HtmlCell& cell : cells) {
        rows_ += "<td" + std::string(cell.Attributes.Text()) + ">" + cell.Value.Text() + "</td>";
    }
    rows_ += "</tr>\n";
}

Html HtmlTable::Done() const {
    // Every table of the pages has a caption; one without is still named.
    const std::string name = caption_.empty() ? std::string("tabela") : caption_;
    // The wrapper scrolls sideways when the table is too wide; tabindex lets the keyboard reach
    // it, and a region needs a name to be announced.
    std::string table = "<div class=\"table\" role=\"region\" tabindex=\"0\" aria-label=\"" + name +
                        "\"><table" + attributes_ + ">\n";
    if (!caption_.empty()) {
        table += "<caption>" + caption_ + "</caption>\n";
    }
    table += opening_;
    // A grouped table still has its last tbody open; an ungrouped one gets a single tbody around
    // all its rows.
    return Html::Ready(grouped_ ? table + rows_ + "</tbody>\n</table></div>\n"
                                : table + "<tbody>\n" + rows_ + "</tbody></table></div>\n");
}

// Returns the picture ready to stand inside a page, or an empty Html when it holds no complete svg
// opening tag. The id must differ between the pictures of one page, since it is what keeps their
// inner ids apart.
Html InlineSvg(const Html& svg, std::string_view id, const SlotValue& title,
               const SlotValue& description) {
    std::string picture = svg.Text();
    // An XML declaration may stand only at the start of an XML document, not inside HTML; its
    // whole line goes.
    if (picture.rfind("<?xml", 0) == 0) {
        picture.erase(0, picture.find('\n') + 1);
    }
    const std::string prefix = HtmlEscaped(id);
    // The picture's own ids (a pattern and its uses), prefixed so that two pictures of a
    // page never share one.
    for (const std::string& from : {std::string(" id=\""), std::string("url(#")}) {
        // With the id "load", id="a" becomes id="load-a" and url(#a) becomes url(#load-a), so
        // definition and use still match. The search resumes behind the inserted prefix and
        // hyphen; starting at the same place would find the same match for ever.
        for (std::size_t at = picture.find(from); at != std::string::npos;
             at = picture.find(from, at + from.size() + prefix.size() + 1)) {
            picture.insert(at + from.size(), prefix + "-");
        }
    }
    // Looked up only now, because the insertions above shift positions. The title and description
    // ids are added after the renaming and so get their prefix just once.
    const std::size_t open = picture.find("<svg");
    const std::size_t openEnd = picture.find('>', open);
    if (open == std::string::npos || openEnd == std::string::npos) {
        return {};
    }
    const std::string titleId = prefix + "-title";
    const std::string descriptionId = prefix + "-desc";
    // The later position is filled first, which keeps open valid for the insertion that follows.
    picture.insert(openEnd + 1, "\n<title id=\"" + titleId + "\">" + title.Text() +
                                    "</title>\n<desc id=\"" + descriptionId + "\">" +
                                    description.Text() + "</desc>");
    // Four characters on is just behind "<svg", where attributes may begin; aria-labelledby ties
    // the picture to the two new elements.
    picture.insert(open + 4,
                   " role=\"img\" aria-labelledby=\"" + titleId + " " + descriptionId + "\"");
    return Html::Ready(std::move(picture));
}

// The title is plain text and is escaped here, whereas the body is already Html and goes in
// unchanged.
std::string HtmlPage(std::string_view title, const Html& body) {
    return "<!DOCTYPE html>\n<html lang=\"pl\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<title>" +
           HtmlEscaped(title) + "</title>\n<style>" + PageStyle() +
           "</style>\n</head>\n<body>\n<main>\n" + body.Text() + "</main>\n</body>\n</html>\n";
}

std::string PageStyle() {
    return Style;
}
