"""preloader.svg: the loading card, its progress bar and the waiting spinner."""

import math

from . import bars
from .palette import *  # noqa: F401,F403
from .props import bottle, sparkle
from .svgkit import Doc, circle, ellipse_path, g, num, path, rect


def card(doc, w, h, header=None):
    """A rounded card centred on (0,0) with a stitched border and an optional coloured header."""
    body = doc.linear([(0, WHITE), (1, PINK_XL)])
    parts = [rect(-w / 2 + 6, -h / 2 + 12, w, h, 44, fill=PLUM, stroke=None, fill_opacity=0.2),
             rect(-w / 2, -h / 2, w, h, 44, fill=body)]
    if header:
        light, main, _ = TONES[header]
        hh = 84
        parts.append(path(f"M{num(-w / 2 + 2.5)} {num(-h / 2 + hh)}V{num(-h / 2 + 44)}a41.5 41.5 0 0 1 41.5 -41.5"
                          f"H{num(w / 2 - 44)}a41.5 41.5 0 0 1 41.5 41.5V{num(-h / 2 + hh)}Z",
                          fill=doc.linear([(0, light), (1, main)]), stroke=None))
        parts.append(rect(-w / 2, -h / 2 + hh - 2.5, w, 5, fill=PLUM, stroke=None))
    parts.append(rect(-w / 2 + 14, -h / 2 + 14, w - 28, h - 28, 32, fill="none", stroke=PINK, stroke_width=4,
                      stroke_dasharray="14 10", stroke_linecap="round"))
    parts.append(rect(-w / 2, -h / 2, w, h, 44, fill="none"))
    return g(*parts)


def panel(doc):
    w, h = 700, 300
    return g(
        card(doc, w, h, header="lilac"),
        sparkle(-w / 2 + 50, -h / 2 + 42, 16, fill=WHITE, stroke_width=3),
        sparkle(w / 2 - 50, -h / 2 + 42, 16, fill=WHITE, stroke_width=3),
        bottle(doc, -w / 2 + 20, h / 2 + 8, 96, "pink"),
        bottle(doc, w / 2 - 20, h / 2 + 8, 84, "mint"),
    )


def spinner(doc):
    """A six-petal flower with a smiling centre; it looks the same every sixth of a turn."""
    petals = []
    tones = ["pink", "lilac", "mint", "peach", "aqua", "yellow"]
    for i, tone in enumerate(tones):
        ang = i * 60 - 90
        cx, cy = 34 * math.cos(math.radians(ang)), 34 * math.sin(math.radians(ang))
        light, main, _ = TONES[tone]
        petals.append(path(ellipse_path(cx, cy, 22, 27, ang + 90), fill=main))
        petals.append(path(ellipse_path(cx * 1.12, cy * 1.12, 8, 11, ang + 90), fill=light, stroke=None))
    centre = doc.linear([(0, YELLOW_L), (1, YELLOW)])
    return g(
        *petals,
        circle(0, 0, 26, fill=centre),
        circle(-8, -4, 3.5, fill=PLUM, stroke=None), circle(8, -4, 3.5, fill=PLUM, stroke=None),
        path("M-8 6q8 8 16 0", fill="none", stroke_width=3.5, stroke_linecap="round"),
        circle(-14, 5, 4, fill=PINK, stroke=None, fill_opacity=0.7),
        circle(14, 5, 4, fill=PINK, stroke=None, fill_opacity=0.7),
    )


def build():
    doc = Doc("pre", (-380, -180, 760, 360))
    doc.add("pre_panel", panel(doc))
    doc.add("pre_bar_back", bars.track(doc), cell=(-10, -280, 560, 560))
    doc.add("pre_bar_fill", bars.fill(doc), cell=(-10, -280, 560, 560))
    doc.add("pre_wait_spinner", spinner(doc), cell=(-100, -100, 200, 200))
    return doc
