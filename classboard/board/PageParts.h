#pragma once

// The report pages' look taken into the board. The pages are one file each, their style
// inside them; the board's page may run no inline style or script (its
// Content-Security-Policy is default-src 'self'), so the same style is served as a file
// of its own, and a page's body is set into the board without its frame.

#include <string>

// The style every report page carries.
std::string PageStyle();

// What a page made by HtmlPage holds inside <main>, its first heading left out (the
// board has its own).
std::string PageBody(const std::string& page);
