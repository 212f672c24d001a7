#!/usr/bin/env python3
"""Every relative link of the README and the guides leads somewhere: the file or folder
exists inside the project, and a link to a heading (#part) finds that heading. Links in
code (fenced blocks and `spans`) are text, not links; links with a scheme (https:) are
not followed.

    python3 CheckLinks.py PROJECT_DIR
"""
import glob
import os
import re
import sys

root = os.path.realpath(sys.argv[1])
pages = [os.path.join(root, "README.md")] + sorted(glob.glob(os.path.join(root, "docs", "*.md")))

LINK = re.compile(r"!?\[(?:[^\]\\]|\\.)*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
FENCE = re.compile(r"^(```|~~~).*?^\1", re.M | re.S)
CODE_SPAN = re.compile(r"(`+).*?\1", re.S)
HEADING = re.compile(r"^#{1,6}\s+(.*?)\s*#*\s*$", re.M)


def Prose(text):
    """The text without its code, each removed part kept as its line ends so that line
    numbers still hold."""
    blank = lambda match: "\n" * match.group(0).count("\n")
    return CODE_SPAN.sub(blank, FENCE.sub(blank, text))


def Anchor(heading):
    """The anchor a heading gets where Markdown is read on the web: lower case, code marks
    and punctuation dropped, spaces made hyphens."""
    text = heading.strip().lower().replace("`", "")
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def AnchorsOf(path):
    anchors, seen = set(), {}
    for heading in HEADING.findall(open(path, encoding="utf-8").read()):
        anchor = Anchor(heading)
        count = seen.get(anchor, 0)
        anchors.add(anchor if count == 0 else "%s-%d" % (anchor, count))
        seen[anchor] = count + 1
    return anchors


failures = []
for page in pages:
    text = Prose(open(page, encoding="utf-8").read())
    where = os.path.relpath(page, root)
    for match in LINK.finditer(text):
        target = match.group(1)
        line = text.count("\n", 0, match.start()) + 1
        if re.match(r"^[a-z][a-z0-9+.-]*:", target, re.I):
            continue
        path, _, part = target.partition("#")
        resolved = os.path.realpath(os.path.join(os.path.dirname(page), path)) if path else page
        if not (resolved == root or resolved.startswith(root + os.sep)):
            failures.append("%s:%d: %s leads outside the project" % (where, line, target))
        elif not os.path.exists(resolved):
            failures.append("%s:%d: %s does not exist" % (where, line, target))
        elif part and resolved.endswith(".md") and part not in AnchorsOf(resolved):
            failures.append("%s:%d: %s has no heading #%s" % (where, line, target, part))

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
print("%d pages, %d links that fail" % (len(pages), len(failures)))
sys.exit(1 if failures else 0)
