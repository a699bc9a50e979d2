#!/usr/bin/env python3
"""Writes the cross-promotion banner strip's art (assets/art/orvalo/banner.svg).

Usage: make_banner_art.py [--out DIR] [--sheets DIR]
  --out     where banner.svg goes (default: assets/art/orvalo of this repository)
  --sheets  also write a review sheet (every element in a cell, its registration point marked)

The carousel card is drawn for the carousel's design size, 290 x 240 with its origin at the top
centre (x -145..145, y 0..240): the title ribbon on top, the 140 x 140 icon place at (-70, 52),
the name plate below it. Its arrow buttons sit beside the card, centred on (0,0), 96 across so
that they stay above 80 stage units at the sizes the game shows the carousel.
"""

import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from shellart.buttons import disc, icon_arrow  # noqa: E402
from shellart.palette import *  # noqa: E402,F401,F403
from shellart.props import heart, sparkle  # noqa: E402
from shellart.svgkit import Doc, g, rect, generator_main  # noqa: E402

CARD_W, CARD_H = 290, 240
ICON = 140
BUTTON_R = 48


def card(doc):
    x0 = -CARD_W / 2
    face = doc.linear([(0, PINK_XL), (1, WHITE)])
    ribbon = doc.linear([(0, LILAC), (1, LILAC_D)])
    return g(
        rect(x0 + 4, 10, CARD_W - 8, CARD_H - 12, 34, fill=PINK_L, stroke=None),
        rect(x0 + 4, 4, CARD_W - 8, CARD_H - 12, 34, fill=face),
        rect(x0 + 26, 4, CARD_W - 52, 44, 20, fill=ribbon),
        rect(x0 + 40, 10, CARD_W - 80, 8, 4, fill=WHITE, stroke=None, fill_opacity=0.4),
        rect(-ICON / 2 - 8, 52 - 6, ICON + 16, ICON + 12, 28, fill=LILAC_XL, stroke=LILAC_L, stroke_width=4),
        rect(x0 + 18, 194, CARD_W - 36, 36, 18, fill=MINT_L, stroke=MINT_D, stroke_width=3),
        sparkle(x0 + 26, 66, 11, fill=YELLOW, stroke_width=3),
        sparkle(CARD_W / 2 - 26, 170, 9, fill=WHITE, stroke_width=3),
        heart(CARD_W / 2 - 28, 70, 9, PINK, stroke_width=3),
    )


def arrow_button(doc, direction):
    return g(disc(doc, BUTTON_R, "mint"), icon_arrow(BUTTON_R, direction))


def skeleton(doc):
    """The place of an icon that has not arrived (or never will): a soft tile with a heart."""
    face = doc.linear([(0, LILAC_XL), (1, LILAC_L)])
    return g(
        rect(3, 3, ICON - 6, ICON - 6, 30, fill=face, stroke=LILAC_D, stroke_width=4),
        rect(16, 16, ICON - 32, ICON - 32, 20, fill="none", stroke=WHITE, stroke_width=4,
             stroke_dasharray="12 10", stroke_linecap="round"),
        heart(ICON / 2, ICON / 2 + 4, 22, PINK_L, stroke=LILAC_D, stroke_width=4),
    )


def area(doc):
    """The placeable banner area's size reference, 780 x 300 (hidden while the game runs)."""
    return g(
        rect(3, 3, 774, 294, 40, fill=LILAC_XL, stroke=LILAC, stroke_width=6, stroke_dasharray="24 16"),
        heart(390, 150, 40, PINK_L, stroke=LILAC, stroke_width=5),
    )


def build():
    doc = Doc("ban", (-200, -60, 840, 380))
    doc.add("carousel_card", card(doc), cell=(-160, -10, 320, 260))
    cell = (-60, -60, 120, 120)
    doc.add("carousel_left", arrow_button(doc, -1), cell=cell)
    doc.add("carousel_right", arrow_button(doc, 1), cell=cell)
    doc.add("thumb_skeleton", skeleton(doc), cell=(0, 0, ICON, ICON))
    doc.add("area_ref", area(doc), cell=(0, 0, 780, 300))
    return doc


def main():
    generator_main(__doc__, {"banner.svg": build}, "assets/art/orvalo")


if __name__ == "__main__":
    main()
