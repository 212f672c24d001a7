"""Reads sway's tree (swaymsg -t get_tree -r) on standard input and prints one line for
each window: its id, 1 when it has the focus (else 0), its app id, its rectangle with
the frame (x y width height, logical pixels), the rectangle of its contents, and its
title, separated by tabs."""

import json
import sys


def windows(node):
    if node.get("type") in ("con", "floating_con") and node.get("pid"):
        yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from windows(child)


def rect(r):
    return f"{r['x']} {r['y']} {r['width']} {r['height']}"


for window in windows(json.load(sys.stdin)):
    outer = dict(window["rect"])
    deco = window.get("deco_rect") or {"height": 0}
    # The title bar stands above the rectangle sway gives for a floating window.
    outer["y"] -= deco["height"]
    outer["height"] += deco["height"]
    inner = window["window_rect"]
    contents = {"x": window["rect"]["x"] + inner["x"], "y": window["rect"]["y"] + inner["y"],
                "width": inner["width"], "height": inner["height"]}
    print("\t".join([str(window["id"]), "1" if window.get("focused") else "0",
                     window.get("app_id") or "", rect(outer), rect(contents),
                     (window.get("name") or "").replace("\t", " ")]))
