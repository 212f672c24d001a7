#!/usr/bin/env python3
"""Each picture of the README that a command beside it draws was drawn with that
command's choices: the picture's title names the terms and sizes the command gives, and
the PNG the README shows beside it is of the picture's size.

    python3 CheckReadmePictures.py README.md
"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

SVG = "{http://www.w3.org/2000/svg}"
readme_path = sys.argv[1]
root = os.path.dirname(os.path.abspath(readme_path))
readme = open(readme_path, encoding="utf-8").read()
failures = []

commands = re.findall(r"comparebench (.*?--(?:timeline|scaling) (docs/\S+\.svg).*)", readme)
if len(commands) < 2:
    failures.append("the README's comparebench pictures and commands were not found")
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
    # The PNG the README shows is rendered from it: of its size.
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
