"""menu.svg: the step menu's panel and its twelve round step buttons, one per care step in the
order the stage runs them, each with a picture of the step's tool or effect (no words).

Also the stage's progress bar (track, fill, and the rub hint shown over it)."""

import math

from shellart import bars
from shellart.buttons import disc
from shellart.curtain import hand_pointer
from shellart.palette import (AQUA, AQUA_L, LILAC, LILAC_L, LILAC_XL, MINT, MINT_L,
                              PINK_L, PINK_XL, WHITE, YELLOW, YELLOW_L)
from shellart.props import sparkle
from shellart.svgkit import Doc, bold, circle, g, num, path

from . import layers, spa, toolset
from .pen import blob_d

BUTTON_R = 57


def icon(draw, cx, cy, k):
    """A tool drawing shrunk by k with its middle (cx, cy) moved onto the button's centre."""
    return g(draw, transform=f"scale({num(k)}) translate({num(-cx)} {num(-cy)})")


def drops(tone, pts, s=20):
    return g(*(layers.drop(x, y, s, (WHITE, tone)) for x, y in pts))


def step_icons(doc):
    """The twelve pictures, keyed by step number."""
    bubbles = g(*(g(circle(x, y, r, fill=AQUA_L, stroke_width=3), circle(x - r * 0.35, y - r * 0.35, r * 0.25,
                                                                     fill=WHITE, stroke=None))
                  for x, y, r in ((30, -34, 9), (-34, -30, 7), (38, 2, 6))))
    green_blob = path(blob_d(-24, 28, [18, 21, 17, 20, 19, 16, 20]), fill=MINT_L, stroke_width=3.5)
    return {
        1: g(icon(toolset.sponge(doc), 0, -4, 0.5), bubbles),
        2: icon(toolset.shower(doc), 40, -90, 0.42),
        3: icon(toolset.towel(doc), 0, 0, 0.52),
        4: g(icon(toolset.scrub_brush(doc), 0, -40, 0.4), g(layers.callus(3), transform="translate(-22 26) scale(0.5)")),
        5: icon(toolset.clipper(doc, False), 76, -10, 0.52),
        6: icon(toolset.nail_file(doc), 72, -50, 0.4),
        7: icon(toolset.buffer(doc), 2, -8, 0.5),
        8: icon(spa.bowl_icon(doc), 0, 0, 1.0),
        9: g(icon(toolset.towel(doc), 0, 0, 0.46), drops(AQUA, ((30, -30), (-30, -32)), 18)),
        10: g(icon(toolset.scrub_brush(doc), 10, -50, 0.4), green_blob),
        11: g(icon(toolset.shower(doc), 40, -90, 0.38), drops(MINT, ((-24, 26), (4, 34)), 18)),
        12: g(icon(toolset.cotton_pad(doc), 8, -4, 0.55), sparkle(-32, -28, 10, fill=YELLOW, stroke_width=2.5),
              sparkle(34, 30, 8, fill=WHITE, stroke_width=2.5)),
    }


TONES = {1: "pink", 2: "aqua", 3: "mint", 4: "peach", 5: "lilac", 6: "pink", 7: "yellow", 8: "aqua", 9: "peach",
         10: "mint", 11: "lilac", 12: "pink"}


def menu_panel(doc):
    """A scalloped plate that the step button sits on."""
    face = doc.radial([(0, WHITE), (0.7, LILAC_XL), (1, LILAC_L)])
    n, r0, bump = 12, 84, 8
    d = ""
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = 2 * math.pi * (i + 1) / n
        x0, y0 = r0 * math.cos(a0), r0 * math.sin(a0)
        x1, y1 = r0 * math.cos(a1), r0 * math.sin(a1)
        d += (f"M{num(x0)} {num(y0)}" if i == 0 else "") + f"A{bump * 2.2} {bump * 2.2} 0 0 1 {num(x1)} {num(y1)}"
    d += "Z"
    return g(path(d, fill=LILAC, stroke_width=5, transform=None),
             path(d, fill=face, stroke=None, transform="scale(0.94)"),
             circle(0, 0, 70, fill="none", stroke=WHITE, stroke_width=4, stroke_dasharray="2 10",
                    stroke_linecap="round"),
             sparkle(-70, -66, 12, fill=YELLOW, stroke_width=3), sparkle(72, -58, 8, fill=WHITE, stroke_width=2.5))


def rub_hint(doc):
    """The bar's pointer hint: a pointing hand with a two-way arrow over it: rub side to side."""
    arrow = "M-40 -30h80"
    heads = "M-40 -30l12 -10M-40 -30l12 10M40 -30l-12 -10M40 -30l-12 10"
    return g(bold(arrow, WHITE, 8, closed=False), bold(heads, WHITE, 8, closed=False),
             g(hand_pointer(doc), transform="translate(-14 -8)"))


def build():
    doc = Doc("menu", (-280, -160, 560, 320))
    cell = (-100, -100, 200, 200)
    doc.add("menu_panel", menu_panel(doc), cell=cell)
    icons = step_icons(doc)
    for n in range(1, 13):
        doc.add(f"step_{n}", disc(doc, BUTTON_R, TONES[n]), icons[n], cell=cell)
    doc.add("care_bar_back", bars.track(doc), cell=(-20, -270, 560, 560))
    doc.add("care_bar_fill", bars.fill(doc, "mint"), cell=(-20, -270, 560, 560))
    doc.add("care_bar_hint", rub_hint(doc), cell=cell)
    return doc
