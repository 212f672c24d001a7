#pragma once

// What the programs' report pages are written with: one self-contained HTML5 file in
// Polish (no script, stylesheet, font or image from elsewhere: it fetches nothing),
// readable from a phone's width to a projector, with a dark scheme and a print style.

#include <string>
#include <string_view>

// The text with &, <, >, " and ' escaped, for element content and attribute values; a
// byte that is not UTF-8 (a file's name may hold one) shown as U+FFFD, and controls and
// bidi overrides other than line ends and tabs as their escapes ("\x9b", "\u202e").
std::string HtmlEscaped(std::string_view text);

// A picture of the programs (an SVG file's text) placed in the page: its XML
// declaration dropped, role="img" with a title and a description that say in words
// what it shows, named by aria-labelledby; its own ids made unique by the prefix `id`.
std::string InlineSvg(const std::string& svg, const std::string& id, const std::string& title,
                      const std::string& description);

// The whole page: the title (escaped here) and the body's HTML as given.
std::string HtmlPage(const std::string& title, const std::string& body);
