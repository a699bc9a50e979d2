"""spa.svg: the pieces of the spa animation, each its own element so that a timeline can move it:
a wide bowl (back, water, front rim) to set in front of the hands, bubbles, petals and steam.

The bowl's three pieces share one registration, the middle of the water's surface; the
bubbles, petals and steam wisps are each centred on (0,0)."""

from shellart.palette import (AQUA, AQUA_D, AQUA_L, LILAC, LILAC_L, PEACH, PEACH_L, PINK, PINK_D, PINK_L,
                              WHITE, YELLOW)
from shellart.props import bubble, sparkle
from shellart.svgkit import Doc, circle, ellipse_path, g, path, rect, PLUM

from .pen import Pen

BOWL_W, BOWL_DEPTH = 980, 230


def bowl_back(doc):
    inside = doc.linear([(0, PINK), (1, PINK_L)])
    hw = BOWL_W / 2
    return g(path(ellipse_path(0, 0, hw, 52), fill=inside))


def water(doc):
    hw = BOWL_W / 2 - 14
    face = doc.linear([(0, AQUA_L), (1, AQUA)])
    waves = "".join(f"M{x} 0q30 -12 60 0" for x in range(-400, 360, 130))
    return g(path(ellipse_path(0, 0, hw, 44), fill=face, stroke=AQUA_D, stroke_width=4, fill_opacity=0.8),
             path(waves, fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round", stroke_opacity=0.85))


def bowl_front(doc):
    body = doc.linear([(0, PINK_L), (0.6, PINK), (1, PINK_D)])
    hw = BOWL_W / 2
    d = (f"M{-hw} 0A{hw} 52 0 0 0 {hw} 0C{hw} 120 {hw * 0.7} {BOWL_DEPTH} 0 {BOWL_DEPTH}"
         f"C{-hw * 0.7} {BOWL_DEPTH} {-hw} 120 {-hw} 0Z")
    return g(
        path(d, fill=body),
        path(f"M{-hw + 40} 70Q{-hw + 90} 170 {-hw + 220} 200", fill="none", stroke=WHITE, stroke_width=12,
             stroke_linecap="round", stroke_opacity=0.5),
        path(f"M{-hw * 0.6} 120Q0 180 {hw * 0.6} 120", fill="none", stroke=WHITE, stroke_width=6,
             stroke_dasharray="2 16", stroke_linecap="round"),
        rect(-hw * 0.38, BOWL_DEPTH - 16, hw * 0.76, 26, 13, fill=PINK_D),
        sparkle(hw * 0.7, 70, 18, fill=WHITE, stroke_width=3),
    )


def petal(doc, tone, turn):
    light, main = tone
    face = doc.linear([(0, light), (1, main)])
    pen = Pen(0, 0, turn)
    d = pen.M(0, 22).C(-22, 8, -16, -16, 0, -22).C(16, -16, 22, 8, 0, 22).Z().d()
    vein = Pen(0, 0, turn).M(0, 14).Q(3, 0, 0, -12).d()
    return g(path(d, fill=face, stroke_width=4), path(vein, fill="none", stroke=WHITE, stroke_width=3,
                                                      stroke_linecap="round", stroke_opacity=0.8))


def steam(k):
    """A rising wisp of steam, about 40 x 120, drawn as a soft white S."""
    d = f"M0 {60 * k}C-24 {30 * k} 24 {10 * k} 0 {-20 * k}S-10 {-50 * k} 10 {-60 * k}"
    return g(path(d, fill="none", stroke=PLUM, stroke_width=18, stroke_linecap="round", stroke_opacity=0.18),
             path(d, fill="none", stroke=WHITE, stroke_width=13, stroke_linecap="round", stroke_opacity=0.9))


def bowl_icon(doc):
    """A small spa bowl with petals and steam, for the step button."""
    body = doc.linear([(0, PINK_L), (1, PINK)])
    return g(
        path("M-26 -30c-8 -10 8 -16 0 -26M0 -28c-8 -10 8 -16 0 -26M26 -30c-8 -10 8 -16 0 -26", fill="none",
             stroke=WHITE, stroke_width=6, stroke_linecap="round"),
        path("M-50 -4A50 12 0 0 0 50 -4C50 30 30 44 0 44C-30 44 -50 30 -50 -4Z", fill=body),
        path(ellipse_path(0, -6, 50, 12), fill=AQUA_L),
        g(petal(doc, (PINK_L, PINK), 30), transform="translate(-16 -8) scale(0.5)"),
        g(petal(doc, (PEACH_L, PEACH), -40), transform="translate(16 -8) scale(0.5)"),
    )


def build():
    doc = Doc("spa", (-520, -200, 1040, 460))
    bowl_cell = (-520, -120, 1040, 380)
    small = (-70, -70, 140, 140)
    doc.add("spa_bowl_back", bowl_back(doc), cell=bowl_cell)
    doc.add("spa_water", water(doc), cell=bowl_cell)
    doc.add("spa_bowl_front", bowl_front(doc), cell=bowl_cell)
    for i, r in enumerate((14, 22, 32), start=1):
        doc.add(f"spa_bubble_{i}", g(bubble(0, 0, r, tint=AQUA), circle(0, 0, r, fill="none", stroke_width=2.5,
                                                                         stroke_opacity=0.5)), cell=small)
    for i, (tone, turn) in enumerate((((PINK_L, PINK), 20), ((PEACH_L, PEACH), -30), ((LILAC_L, LILAC), 60)),
                                     start=1):
        doc.add(f"spa_petal_{i}", petal(doc, tone, turn), cell=small)
    for i, k in enumerate((0.8, 1.0, 1.2), start=1):
        doc.add(f"spa_steam_{i}", steam(k), cell=(-90, -90, 180, 180))
    return doc
