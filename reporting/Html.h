#pragma once

// What the programs' report pages are written with: one self-contained HTML5 file in
// Polish (no script, stylesheet, font or image from elsewhere: it fetches nothing),
// readable from a phone's width to a projector, with a dark scheme and a print style.
//
// A page is built of Html pieces only, and a piece is made in one of three ways: markup
// the program writes itself (Markup, a string literal), a pattern filled with named
// slots (Fill), whose values are escaped unless they are Html already, or Html::Ready,
// which says at its call that a text is HTML (a picture the program drew). Text from a
// file, a name or a figure cannot reach a page unescaped by being forgotten.

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The text with &, <, >, " and ' escaped, for element content and attribute values; a
// byte that is not UTF-8 (a file's name may hold one) shown as U+FFFD, and controls and
// bidi overrides other than line ends and tabs as their escapes ("\x9b", "\u202e").
// The slots call it; a page never needs to.
std::string HtmlEscaped(std::string_view text);

// Markup of the program's own: a string literal, taken as the program is compiled (the
// constructor is consteval), so that no text read or worked out at run time is one.
class Markup {
  public:
    template <std::size_t N>
    consteval Markup(const char (&text)[N]) : text_(text, N - 1) {}
    constexpr std::string_view Text() const { return text_; }

  private:
    std::string_view text_;
};

// A piece of a page that is HTML.
class Html {
  public:
    Html() = default;
    Html(Markup markup) : text_(markup.Text()) {}
    // The caller's word that the text is HTML already: a picture the program drew, say.
    static Html Ready(std::string html) { return Html(std::move(html)); }

    const std::string& Text() const { return text_; }
    bool Empty() const { return text_.empty(); }
    Html& operator+=(const Html& more) {
        text_ += more.text_;
        return *this;
    }
    Html& operator+=(Markup more) {
        text_ += more.Text();
        return *this;
    }
    friend Html operator+(Html first, const Html& second) { return first += second; }
    friend Html operator+(Html first, Markup second) { return first += second; }
    friend Html operator+(Markup first, const Html& second) { return Html(first) += second; }

  private:
    explicit Html(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

// A value for a slot: text, escaped as it is taken; a whole number, written out; or
// Html, taken as it is.
class SlotValue {
  public:
    SlotValue(std::string_view text) : html_(HtmlEscaped(text)) {}
    SlotValue(const std::string& text) : html_(HtmlEscaped(text)) {}
    SlotValue(const char* text) : html_(HtmlEscaped(text)) {}
    template <std::integral Number>
    requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) SlotValue(Number number)
        : html_(std::to_string(number)) {}
    SlotValue(const Html& html) : html_(html.Text()) {}
    SlotValue(Markup markup) : html_(markup.Text()) {}

    const std::string& Text() const { return html_; }

  private:
    std::string html_;
};

struct Slot {
    std::string_view Name;
    SlotValue Value;
};

// The pattern with each {name} (letters, digits and hyphens) replaced by the value of
// its slot; a brace that opens no such name is the pattern's own. Every name in the
// pattern has its slot, and every slot its name. A value is placed as it is and never
// read as a pattern.
Html Fill(Markup pattern, std::initializer_list<Slot> slots);

// A figure the page shows: its text for the reader, its exact value for a script,
// <data class="kind" value="value">shown</data>.
Html HtmlData(std::string_view kind, std::string_view value, const SlotValue& shown);

// One cell of a table: its content and its element's attributes (` class="wraps"`).
struct HtmlCell {
    template <typename Content>
    requires std::constructible_from<SlotValue, Content> HtmlCell(Content&& content)
        : Value(std::forward<Content>(content)) {}
    template <typename Content>
    requires std::constructible_from<SlotValue, Content> HtmlCell(Markup attributes,
                                                                  Content&& content)
        : Attributes(attributes), Value(std::forward<Content>(content)) {}

    Markup Attributes{""};
    SlotValue Value;
};

// A table in its scrolling box: a caption, one row of column headings, and rows that
// each begin with their heading cell, in one body or in groups of their own. The box is
// a region named by the caption and reachable with the keyboard, so that a table wider
// than the screen can be scrolled without a mouse.
//   <div class="table" role="region" tabindex="0" aria-label="caption"><table …>
//   <caption>…</caption>
//   <thead><tr><th scope="col">…</th>…</tr></thead>
//   <tbody>
//   <tr><th scope="row">…</th><td>…</td>…</tr>
//   </tbody></table></div>
// Groups (Group) each have a <tbody> of their own on lines of its own.
class HtmlTable {
  public:
    explicit HtmlTable(Markup attributes = "");
    void Caption(const SlotValue& caption);
    void Columns(std::initializer_list<HtmlCell> headings);
    void Columns(const std::vector<HtmlCell>& headings);
    // Begins a group of rows with the attributes of its <tbody>.
    void Group(const Html& attributes);
    void Row(const HtmlCell& heading, const std::vector<HtmlCell>& cells,
             const Html& attributes = {});
    Html Done() const;

  private:
    std::string attributes_;
    std::string caption_;  // escaped
    std::string opening_;
    std::string rows_;
    bool grouped_ = false;
};

// A picture of the programs (an SVG file's text, Html that the caller's drawing made)
// placed in the page: its XML declaration dropped, role="img" with a title and a
// description that say in words what it shows, named by aria-labelledby; its own ids
// made unique by the prefix `id`.
Html InlineSvg(const Html& svg, std::string_view id, const SlotValue& title,
               const SlotValue& description);

// The whole page: the title (text) and the body.
std::string HtmlPage(std::string_view title, const Html& body);

// The style every page carries inside it, for a page that must take its style from a
// file of its own instead (one served under Content-Security-Policy: default-src 'self',
// which allows no style written in the page).
std::string PageStyle();
