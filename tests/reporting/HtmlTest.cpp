/*
 * Pins down the exact HTML the reporting helpers give, mostly by comparing whole strings, so a
 * change of one space or line break in the output fails here. The compile-time checks come first:
 * they stop the build if plain text gains a way to turn into Markup or Html. The tests then follow
 * values through Fill, which escapes text and lets Html through, and on into tables, inline
 * pictures and the whole page, which must keep the same rule.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "reporting/Html.h"

namespace {

// Text from outside can become HTML only through a slot, which escapes it, or by
// Html::Ready, which says so: there is no conversion to forget.
static_assert(!std::is_constructible_v<Markup, std::string>);
static_assert(!std::is_constructible_v<Markup, const char*>);
static_assert(!std::is_constructible_v<Markup, std::string_view>);
static_assert(!std::is_constructible_v<Html, std::string>);
static_assert(!std::is_constructible_v<Html, const char*>);
static_assert(!std::is_convertible_v<std::string, Html>);
// A char or a bool must not slip in as a number: without this, 'a' could be shown as 97.
static_assert(!std::is_constructible_v<SlotValue, char>);
static_assert(!std::is_constructible_v<SlotValue, bool>);

// Holds each character that HTML gives a meaning to, and U+202E, which reverses the direction of
// the text after it. The escaped form shows that one as a visible backslash sequence.
constexpr const char* Hostile = "<script>alert('x')</script> & \"q\" \u202e";
constexpr const char* HostileEscaped =
    "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;q&quot; \\u202e";

// Puts the value both inside a quoted attribute and between tags, so each expectation covers the
// two places at once.
std::string Filled(const SlotValue& value) {
    return Fill("<p title=\"{v}\">{v}</p>", {{"v", value}}).Text();
}

TEST(Slots, EscapeTextHoweverItIsGiven) {
    const std::string expected =
        std::string("<p title=\"") + HostileEscaped + "\">" + HostileEscaped + "</p>";
    const std::string text = Hostile;
    EXPECT_EQ(Filled(text), expected);
    EXPECT_EQ(Filled(std::string_view(text)), expected);
    EXPECT_EQ(Filled(Hostile), expected);
    // A byte that is not UTF-8 (a file's name may hold one) as U+FFFD.
    EXPECT_EQ(Filled("a\xff"), "<p title=\"a\uFFFD\">a\uFFFD</p>");
}

TEST(Slots, PassOnlyHtmlAsItIs) {
    EXPECT_EQ(Filled(Html::Ready("<b>&amp;</b>")), "<p title=\"<b>&amp;</b>\"><b>&amp;</b></p>");
    EXPECT_EQ(Filled(Markup("<i>x</i>")), "<p title=\"<i>x</i>\"><i>x</i></p>");
    // A filled piece is Html: placed in another, it is not escaped twice.
    const Html inner = Fill("<em>{t}</em>", {{"t", "a<b"}});
    EXPECT_EQ(Fill("<p>{inner}</p>", {{"inner", inner}}).Text(), "<p><em>a&lt;b</em></p>");
    // The largest 64-bit unsigned number: passed through a signed type it would come out as -1.
    EXPECT_EQ(Filled(std::uint64_t{18446744073709551615u}),
              "<p title=\"18446744073709551615\">18446744073709551615</p>");
    EXPECT_EQ(Filled(-3), "<p title=\"-3\">-3</p>");
}

TEST(Slots, AValueIsNeverReadAsAPattern) {
    // The text put in for {a} is itself "{b}" and must stay so: filling slot after slot over the
    // whole result would replace it with the second value.
    EXPECT_EQ(Fill("{a}|{b}", {{"a", "{b}"}, {"b", "<x>"}}).Text(), "{b}|&lt;x&gt;");
}

TEST(Slots, BracesThatNameNoSlotAreThePatterns) {
    EXPECT_EQ(Fill("function () { f({x}); } {} {not a name} {x", {{"x", "<"}}).Text(),
              "function () { f(&lt;); } {} {not a name} {x");
}

TEST(HtmlData, EscapesTheKindTheValueAndTheText) {
    EXPECT_EQ(HtmlData("a\"b", "1<2", "x&y").Text(),
              "<data class=\"a&quot;b\" value=\"1&lt;2\">x&amp;y</data>");
}

// The box scrolls sideways where the table is wider than the screen: the keyboard reaches
// it, and a screen reader names it by the caption.
TEST(HtmlTable, EscapesEveryCellCaptionAndHeading) {
    HtmlTable table(" class=\"k\"");
    table.Caption("<c>");
    table.Columns({"<h>", {" title=\"t\"", Markup("a&shy;b")}});
    // The first argument becomes the row's heading cell, the list its data cells. A cell is a bare
    // value or a pair of attributes and value, and a number needs no conversion.
    table.Row("<r>", {"<d>", {" class=\"w\"", Html::Ready("<b>ok</b>")}, 7});
    EXPECT_EQ(table.Done().Text(),
              "<div class=\"table\" role=\"region\" tabindex=\"0\" aria-label=\"&lt;c&gt;\">"
              "<table class=\"k\">\n<caption>&lt;c&gt;</caption>\n"
              "<thead><tr><th scope=\"col\">&lt;h&gt;</th><th scope=\"col\" "
              "title=\"t\">a&shy;b</th></tr></thead>\n<tbody>\n<tr><th "
              "scope=\"row\">&lt;r&gt;</th><td>&lt;d&gt;</td><td class=\"w\"><b>ok</b></td>"
              "<td>7</td></tr>\n</tbody></table></div>\n");
}

TEST(HtmlTable, PutsEachGroupInABodyOfItsOwn) {
    HtmlTable table;
    // Each Group closes the body before it and opens another. With no caption the box is labelled
    // "tabela" and there is no caption element, and with no columns there is no thead.
    table.Group(Fill(" data-run=\"{run}\"", {{"run", "a\"b"}}));
    table.Row("1", {"x"});
    table.Group(Markup(" data-run=\"c\""));
    table.Row("2", {"y"}, Markup(" class=\"sum\""));
    EXPECT_EQ(table.Done().Text(),
              "<div class=\"table\" role=\"region\" tabindex=\"0\" aria-label=\"tabela\"><table>\n"
              "<tbody data-run=\"a&quot;b\">\n<tr><th "
              "scope=\"row\">1</th><td>x</td></tr>\n</tbody>\n<tbody data-run=\"c\">\n<tr "
              "class=\"sum\"><th scope=\"row\">2</th><td>y</td></tr>\n</tbody>\n</table></div>\n");
}

TEST(InlineSvg, EscapesItsWordsAndKeepsThePicture) {
    // The XML declaration is dropped, and the prefix "t" goes on the id and on the reference to it
    // alike: "p" becomes "t-p" and url(#p) becomes url(#t-p), or the fill would point at nothing.
    const Html picture = InlineSvg(
        Html::Ready(
            "<?xml version=\"1.0\"?>\n<svg width=\"1\"><g id=\"p\" fill=\"url(#p)\"/></svg>"),
        "t", "<title>", "a & b");
    EXPECT_EQ(picture.Text(),
              "<svg role=\"img\" aria-labelledby=\"t-title t-desc\" width=\"1\">\n<title "
              "id=\"t-title\">&lt;title&gt;</title>\n<desc id=\"t-desc\">a &amp; b</desc><g "
              "id=\"t-p\" fill=\"url(#t-p)\"/></svg>");
}

TEST(HtmlPage, EscapesTheTitle) {
    const std::string page = HtmlPage("</title><script>", Markup("<p>x</p>\n"));
    EXPECT_NE(page.find("<title>&lt;/title&gt;&lt;script&gt;</title>"), std::string::npos);
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("<main>\n<p>x</p>\n</main>"), std::string::npos);
}

}  // namespace
