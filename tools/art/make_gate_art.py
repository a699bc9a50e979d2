#!/usr/bin/env python3
"""Writes the consent gate's art (assets/art/privacy/gate.svg): the privacy text window, its
scroll track, thumb and close button, the corner settings control (gear and menu plates; the
privacy and consent buttons are the popups' own) and the cookie bar.

Usage: make_gate_art.py [--out DIR] [--sheets DIR]
"""

import math
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from shellart.buttons import disc, icon_cross, plate  # noqa: E402
from shellart.palette import *  # noqa: E402,F401,F403
from shellart.props import heart, sparkle  # noqa: E402
from shellart.svgkit import Doc, bold, circle, g, num, path, pts, rect, generator_main  # noqa: E402


def window(doc):
    """The privacy window, centred on (0,0): a pink frame round a white sheet of paper."""
    frame = doc.linear([(0, PINK_L), (1, LILAC_L)])
    paper = doc.linear([(0, WHITE), (1, PINK_XL)])
    return g(
        rect(-500, -375, 1000, 750, 44, fill=frame),
        rect(-476, -356, 952, 712, 28, fill=paper, stroke=PLUM_SOFT, stroke_width=3),
        heart(-462, -336, 20, PINK),
        sparkle(-430, 344, 16, YELLOW),
    )


def track():
    """The groove the thumb runs in, from y -300 to 335 at x 455."""
    return rect(441, -300, 28, 635, 14, fill=LILAC_XL, stroke=PLUM_SOFT, stroke_width=3)


def thumb(doc):
    face = doc.linear([(0, LILAC_L), (1, LILAC)])
    return g(rect(-22, -52, 44, 104, 22, fill=face),
             path("M-9 -14h18M-9 0h18M-9 14h18", fill="none", stroke=PLUM, stroke_width=4, stroke_linecap="round"))


def gear(r, teeth=8):
    """A white gear for a button of radius r."""
    outer, inner, hole = 0.62 * r, 0.46 * r, 0.18 * r
    points = []
    for k in range(teeth * 2):
        a0 = math.pi * 2 * k / (teeth * 2)
        a1 = math.pi * 2 * (k + 1) / (teeth * 2)
        rad = outer if k % 2 == 0 else inner
        points += [(rad * math.cos(a0), rad * math.sin(a0)), (rad * math.cos(a1), rad * math.sin(a1))]
    return g(bold(pts(points), WHITE, r * 0.06), circle(0, 0, hole, fill=LILAC_D))


def build():
    doc = Doc("gate", (-640, -384, 1280, 768))
    doc.add("gate_window", window(doc), cell=(-520, -395, 1040, 790))
    doc.add("gate_track", track(), cell=(420, -320, 70, 680))
    doc.add("gate_thumb", thumb(doc), cell=(-40, -70, 80, 140))
    doc.add("gate_close", disc(doc, 46, "pink"), icon_cross(46), cell=(-60, -60, 120, 130))
    doc.add("gate_gear", disc(doc, 56, "lilac"), gear(56), cell=(-70, -70, 140, 150))
    doc.add("gate_gear_open", disc(doc, 56, "mint"), gear(56), cell=(-70, -70, 140, 150))
    for n, w in ((1, 210), (2, 350)):
        doc.add(f"gate_menu{n}", plate(doc, w, 150, "grey"), cell=(-w / 2 - 10, -85, w + 20, 180))
    band = doc.linear([(0, PINK_XL), (1, LILAC_XL)])
    doc.add("gate_bar", rect(-640, 0, 1280, 200, 0, fill=band, stroke=None),
            path("M-640 3H640", fill="none", stroke=PLUM, stroke_width=6), cell=(-650, -10, 1300, 220))
    doc.add("gate_ok", plate(doc, 200, 84, "mint"), cell=(-110, -50, 220, 110))
    return doc


def main():
    generator_main(__doc__, {"gate.svg": build}, "assets/art/privacy")


if __name__ == "__main__":
    main()
