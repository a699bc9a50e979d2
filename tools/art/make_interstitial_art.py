#!/usr/bin/env python3
"""Writes the cross-promotion interstitial's built-in pictures (assets/art/orvalo/interstitial.svg):
two frames and two close buttons, one of each for the wide screens (ratio 177) and one for the
others (ratio 150), and a generic advert picture (ads_default).

The advert is laid out in a 1280 x 960 design space that the game squeezes onto the screen, so
on a wide screen a design unit is shorter than it is wide. The pictures for each ratio are drawn
taller by the factor that squeeze takes away, so that their corners and buttons look round on
the screens they are meant for.

Usage: make_interstitial_art.py [--out DIR] [--sheets DIR]
"""

import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from shellart.buttons import disc, icon_cross, icon_play  # noqa: E402
from shellart.palette import *  # noqa: E402,F401,F403
from shellart.props import heart, sparkle  # noqa: E402
from shellart.svgkit import Doc, circle, el, g, num, path, rect, generator_main  # noqa: E402

FRAME_W, FRAME_H = 1024, 768
CLOSE_R = 56
# Screen shape of each ratio (width / height) over the design space's 4:3: how much taller
# than wide a design unit has to be drawn to look square there.
STRETCH = {150: (3 / 2) / (4 / 3), 177: (16 / 9) / (4 / 3)}


def round_rect_d(x, y, w, h, rx, ry):
    """A rounded rectangle as path data with elliptical corners (rx across, ry down)."""
    return (f"M{num(x + rx)} {num(y)}H{num(x + w - rx)}A{num(rx)} {num(ry)} 0 0 1 {num(x + w)} {num(y + ry)}"
            f"V{num(y + h - ry)}A{num(rx)} {num(ry)} 0 0 1 {num(x + w - rx)} {num(y + h)}"
            f"H{num(x + rx)}A{num(rx)} {num(ry)} 0 0 1 {num(x)} {num(y + h - ry)}"
            f"V{num(y + ry)}A{num(rx)} {num(ry)} 0 0 1 {num(x + rx)} {num(y)}Z")


def stretched(k, cx, cy, *children):
    """Children drawn round (cx, cy) and made k times taller there."""
    return g(*children, transform=f"translate({num(cx)} {num(cy)}) scale(1 {num(k)}) translate({num(-cx)} {num(-cy)})")


def frame(doc, k):
    """A pink band round a clear window: the creative shows through the window, the band covers
    its edges. The outer corners stay nearly square so that the creative's corners, which lie
    just inside the frame's edge, do not show past them. Hearts and sparkles sit on the band."""
    band = doc.linear([(0, PINK_L), (0.5, PINK), (1, LILAC)])
    bx, by = 24, 24 * k
    outer = round_rect_d(0, 0, FRAME_W, FRAME_H, 12, 12 * k)
    inner = round_rect_d(bx, by, FRAME_W - 2 * bx, FRAME_H - 2 * by, 26, 26 * k)
    stitch = round_rect_d(bx / 2, by / 2, FRAME_W - bx, FRAME_H - by, 18, 18 * k)
    deco = []
    for cx, cy in ((bx / 2 + 6, by / 2 + 6 * k), (FRAME_W - bx / 2 - 6, by / 2 + 6 * k),
                   (bx / 2 + 6, FRAME_H - by / 2 - 6 * k), (FRAME_W - bx / 2 - 6, FRAME_H - by / 2 - 6 * k)):
        deco.append(stretched(k, cx, cy, heart(cx, cy, 20, PINK_D, stroke=PLUM, stroke_width=4)))
    for i in range(1, 6):
        x = FRAME_W * i / 6
        deco.append(stretched(k, x, by / 2, sparkle(x, by / 2, 13, YELLOW)))
        deco.append(stretched(k, x, FRAME_H - by / 2, sparkle(x, FRAME_H - by / 2, 13, YELLOW)))
    for i in range(1, 4):
        y = FRAME_H * i / 4
        deco.append(stretched(k, bx / 2, y, circle(bx / 2, y, 7, fill=WHITE, stroke_width=3)))
        deco.append(stretched(k, FRAME_W - bx / 2, y, circle(FRAME_W - bx / 2, y, 7, fill=WHITE, stroke_width=3)))
    return g(
        el("path", d=outer + inner, fill=band, fill_rule="evenodd", stroke=PLUM, stroke_width=5,
           stroke_linejoin="round"),
        el("path", d=stitch, fill="none", stroke=WHITE, stroke_width=3, stroke_dasharray="14 10",
           stroke_opacity=0.8),
        *deco,
    )


def close_button(doc, k):
    """The round pink close button with a white cross, its top-left corner at (0, 0)."""
    c = CLOSE_R + 8
    return g(disc(doc, CLOSE_R, "pink"), icon_cross(CLOSE_R),
             transform=f"translate({num(c)} {num(c * k)}) scale(1 {num(k)})")


def ads_default(doc):
    """A generic advert: a smiling star over a pastel sky with a big play button, no words."""
    sky = doc.linear([(0, LILAC_L), (1, PINK_L)])
    w, h = 512, 384
    star = []
    import math
    points = []
    for i in range(10):
        r = 110 if i % 2 == 0 else 50
        a = -math.pi / 2 + i * math.pi / 5
        points.append(f"{num(256 + r * math.cos(a))} {num(170 + r * math.sin(a))}")
    star.append(path("M" + "L".join(points) + "Z", fill=YELLOW, stroke_width=6))
    star.append(circle(226, 165, 9, fill=PLUM, stroke=None))
    star.append(circle(286, 165, 9, fill=PLUM, stroke=None))
    star.append(path("M231 192Q256 214 281 192", fill="none", stroke=PLUM, stroke_width=6, stroke_linecap="round"))
    star.append(circle(212, 188, 8, fill=PINK, stroke=None, fill_opacity=0.8))
    star.append(circle(300, 188, 8, fill=PINK, stroke=None, fill_opacity=0.8))
    play = g(disc(doc, 44, "mint"), icon_play(44), transform="translate(256 318)")
    return g(
        rect(0, 0, w, h, 36, fill=sky),
        circle(70, 70, 34, fill=WHITE, stroke=None, fill_opacity=0.5),
        circle(450, 110, 24, fill=WHITE, stroke=None, fill_opacity=0.5),
        circle(430, 300, 40, fill=WHITE, stroke=None, fill_opacity=0.4),
        sparkle(96, 250, 22, YELLOW), sparkle(410, 54, 18, YELLOW), sparkle(150, 60, 14, WHITE),
        heart(420, 220, 20, PINK_D, stroke_width=4), heart(80, 160, 14, PINK, stroke_width=3),
        *star, play,
    )


def build():
    doc = Doc("intrs", (0, 0, 1280, 1280))
    for ratio, k in STRETCH.items():
        doc.add(f"frame_default_{ratio}", frame(doc, k), cell=(-10, -10, FRAME_W + 20, FRAME_H + 20))
        size = 2 * (CLOSE_R + 8)
        doc.add(f"close_default_{ratio}", close_button(doc, k), cell=(-10, -10, size + 20, size * k + 20))
    doc.add("ads_default", ads_default(doc), cell=(-10, -10, 532, 404))
    return doc


def main():
    generator_main(__doc__, {"interstitial.svg": build}, "assets/art/orvalo")


if __name__ == "__main__":
    main()
