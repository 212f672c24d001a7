#!/usr/bin/env python3
"""Reads a report page as a browser left it (Chromium's --dump-dom) beside the page as
written, and checks what every page must be: self-contained, one h1, tables with header
cells, every picture named by its title and description, ids unique; and, given the
JSON file of the same run, that the figures shown are the file's.

    python3 CheckPage.py PAGE.html DOM.html [FIGURES.json]
"""
import json
import re
import sys
from html.parser import HTMLParser

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


class Page(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags = []
        self.ids = []
        self.data = {}
        self.text = []
        self.current_data = None
        self.titles = {}
        self.current_id = None
        self.tables = 0
        self.table_headers = 0

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        self.tags.append((tag, attrs))
        if "id" in attrs:
            self.ids.append(attrs["id"])
        if tag == "data":
            self.current_data = attrs.get("class")
            value = attrs["value"]
            self.data.setdefault(self.current_data, []).append(
                value if self.current_data == "verdict" else float(value))
        if tag in ("title", "desc") and "id" in attrs:
            self.current_id = attrs["id"]
            self.titles[self.current_id] = ""
        if tag == "table":
            self.tables += 1
        if tag == "th":
            self.table_headers += 1

    def handle_endtag(self, tag):
        if tag in ("title", "desc"):
            self.current_id = None

    def handle_data(self, data):
        self.text.append(data)
        if self.current_id:
            self.titles[self.current_id] += data


source = open(sys.argv[1], encoding="utf-8").read()
dom = open(sys.argv[2], encoding="utf-8").read()

# Written: self-contained, fetching nothing.
check(source.startswith("<!DOCTYPE html>"), "an HTML5 page")
check('<html lang="pl">' in source and '<meta charset="utf-8">' in source, "Polish, UTF-8")
for pattern in (r"<script[^>]*\bsrc", r"<link", r"<iframe", r"<img", r"@import", r"url\((?!#)",
                r"\b(src|href)\s*=\s*[\"']?(https?:|//)", r"https?://(?!www\.w3\.org/2000/svg)"):
    check(not re.search(pattern, source, re.I), "nothing fetched, yet found %s" % pattern)
check("prefers-color-scheme: dark" in source, "a dark scheme")
check("print-color-adjust: exact" in source and "break-inside: avoid" in source, "a print style")

# As the browser read it.
page = Page()
page.feed(dom)
tags = [t for t, _ in page.tags]
check(tags.count("h1") == 1, "one h1, not %d" % tags.count("h1"))
check(page.tables > 0 and page.table_headers >= page.tables * 2, "tables with header cells")
check(len(page.ids) == len(set(page.ids)), "ids unique: %s" %
      sorted({i for i in page.ids if page.ids.count(i) > 1}))
svgs = [a for t, a in page.tags if t == "svg"]
check(len(svgs) >= 1, "a picture")
for attrs in svgs:
    check(attrs.get("role") == "img", "every picture has role img")
    named = attrs.get("aria-labelledby", "").split()
    check(len(named) == 2 and all(page.titles.get(i, "").strip() for i in named),
          "every picture named by a title and a description: %s" % named)

if len(sys.argv) > 3:
    figures = json.load(open(sys.argv[3], encoding="utf-8"))
    for name in ("speedup", "bound", "efficiency"):
        shown = page.data.get(name, [None])[0]
        check(shown is not None and abs(shown - figures[name]) < 1e-5,
              "%s on the page %s, in the file %s" % (name, shown, figures[name]))
    # How sure: the interval's two ends and its verdict as the file keeps them.
    check(page.data.get("verdict", [None])[0] == figures["verdict"], "the verdict on the page")
    for name, key in (("speedup-low", "low"), ("speedup-high", "high")):
        shown = page.data.get(name, [None])[0]
        check(shown is not None and abs(shown - figures["speedupInterval"][key]) < 1e-5,
              "%s on the page %s, in the file %s" % (name, shown, figures["speedupInterval"]))
    ratios = page.data.get("pair-ratio", [])
    check(len(ratios) == len(figures["pairRatios"]) and
          all(abs(a - b) < 1e-5 for a, b in zip(ratios, figures["pairRatios"])),
          "the pairs' ratios on the page are the file's")
    text = " ".join(page.text)
    for warning in figures["warnings"]:
        check(warning["text"][:60] in text, "the warning %s on the page" % warning["kind"])

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
