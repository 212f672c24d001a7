#!/usr/bin/env python3
"""Each picture of a guide that a command beside it draws was drawn with that command's
choices: the picture's title names the terms and sizes the command gives, and the PNG the
guide shows beside it is of the picture's size. The commands run in the project's folder,
so the pictures they name are found from there.

    python3 CheckGuidePictures.py PROJECT_DIR docs/comparebench.md
"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

SVG = "{http://www.w3.org/2000/svg}"
root, guide_path = sys.argv[1], sys.argv[2]
guide = open(os.path.join(root, guide_path), encoding="utf-8").read()
failures = []

commands = re.findall(r"comparebench (.*?--(?:timeline|scaling) (docs/\S+\.svg).*)", guide)
if len(commands) < 2:
    failures.append(guide_path + ": its comparebench pictures and commands were not found")
for command, picture in commands:
    choices = re.findall(r"(?<!-)\b(\d+) (\d+) (\d+) (\d+) (\d+)\s*$", command)
    if not choices:
        failures.append("no choices in: " + command)
        continue
    t1, t2, t3, s1, s2 = choices[0]
    expected = "wyrazy %s %s %s, tablice %s %s" % (t1, t2, t3, s1, s2)
    svg = ElementTree.parse(os.path.join(root, picture)).getroot()
    title = next(("".join(text.itertext()) for text in svg.iter(SVG + "text")), "")
    if expected not in title:
        failures.append("%s: its title '%s' does not name '%s'" % (picture, title, expected))
    # The PNG the guide shows is rendered from it: of its size.
    png = os.path.join(root, picture[:-4] + ".png")
    if not os.path.exists(png):
        failures.append("%s is missing" % png)
        continue
    header = open(png, "rb").read(24)
    size = (int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big"))
    expected_size = (round(float(svg.get("width"))), round(float(svg.get("height"))))
    if size != expected_size:
        failures.append("%s is %s, its picture %s" % (png, size, expected_size))

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
