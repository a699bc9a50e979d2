"""The design files: one file of sixty paint layers per nail length, the sixty grid swatches,
and the pen (body and one tip per design) with the eraser."""

from care.pen import Pen
from shellart.palette import (LILAC, LILAC_D, LILAC_L, LILAC_XL, PINK, PINK_D, PINK_L, PINK_XL, AQUA_L, AQUA,
                              WHITE, YELLOW_L)
from shellart.props import sparkle
from shellart.svgkit import Doc, circle, el, g, num, path, PLUM

from . import designs, tiles
from .shape import Nail

NAIL_CELL = (-60, -95, 120, 140)
SWATCH_R = 35
SWATCH_SCALE = 0.66
SWATCH_LENGTH = 3


def clip(doc, def_id, nail):
    return tiles.define(doc, def_id, el("clipPath", path(nail.outline(), stroke=None), id=def_id))


def build_length(k):
    """design_K_D for D = 1..60: the paint layers of nail length K."""
    doc = Doc(f"dl{k}", (-60, -95, 120, 140))
    nail = Nail(k)
    url = clip(doc, f"dl{k}-clip", nail)
    for d in range(1, len(designs.DESIGNS) + 1):
        doc.add(f"design_{k}_{d}", designs.paint(doc, d, nail, url, key=f"dl{k}p"), cell=NAIL_CELL)
    return doc


def swatch(doc, d, url, nail):
    """A round grid swatch: a pale disc with a small painted nail in the middle."""
    s = SWATCH_SCALE
    shift = -nail.middle[1] * s
    return g(circle(0, 0, SWATCH_R - 2, fill=PINK_XL if d % 2 else LILAC_XL, stroke_width=4),
             circle(0, 0, SWATCH_R - 8, fill="none", stroke=WHITE, stroke_width=3, stroke_opacity=0.9),
             g(designs.paint(doc, d, nail, url, key="swp"), transform=f"translate(0 {num(shift)}) scale({s})"))


def build_swatches():
    doc = Doc("sw", (-40, -40, 80, 80))
    nail = Nail(SWATCH_LENGTH)
    url = clip(doc, "sw-clip", nail)
    for d in range(1, len(designs.DESIGNS) + 1):
        doc.add(f"swatch_{d}", swatch(doc, d, url, nail), cell=(-40, -40, 80, 80))
    return doc


# --- the pen and the eraser: tip at (0,0), the body up and to the right ---

PEN_ANGLE = 40
NIB = 26       # nib length along the pen
BODY = 118     # barrel length after the nib
HALF_W = 14


def nib_d():
    p = Pen(0, 0, PEN_ANGLE)
    return p.M(0, -1.5).Q(-3, -3, -9, -NIB + 4).L(-10, -NIB).L(10, -NIB).L(9, -NIB + 4).Q(3, -3, 0, -1.5).Z().d()


def pen_body(doc):
    barrel = doc.linear([(0, LILAC_L), (0.5, LILAC), (1, LILAC_D)], 0, 0, 1, 1)
    w, v0, v1 = HALF_W, -NIB - 10, -NIB - BODY
    body = Pen(0, 0, PEN_ANGLE).M(-w, v0).L(-w, v1 + w).Q(-w, v1, 0, v1).Q(w, v1, w, v1 + w).L(w, v0).Z().d()
    collar = Pen(0, 0, PEN_ANGLE).M(-11, -NIB + 1).L(-12, v0).L(12, v0).L(11, -NIB + 1).Z().d()
    band = Pen(0, 0, PEN_ANGLE).M(-w, v0 - 26).L(-w, v0 - 36).L(w, v0 - 36).L(w, v0 - 26).Z().d()
    gloss = Pen(0, 0, PEN_ANGLE).M(-w * 0.5, v0 - 44).L(-w * 0.5, v1 + 16).d()
    clip_d = Pen(0, 0, PEN_ANGLE).M(w - 2, v1 + 20).L(w + 7, v1 + 24).L(w + 7, v0 - 52).d()
    hx, hy = (float(c) for c in Pen(0, 0, PEN_ANGLE).p(0, v1 + 10).split())
    return g(path(body, fill=barrel, stroke_width=4.5),
             path(band, fill=PINK_L, stroke_width=3.5),
             path(gloss, fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round", stroke_opacity=0.7),
             path(clip_d, fill="none", stroke=PLUM, stroke_width=4, stroke_linecap="round"),
             path(collar, fill=WHITE, stroke_width=4),
             sparkle(hx, hy, 7, fill=YELLOW_L, stroke_width=2.5))


def pen_tip(doc, d):
    """The nib wet with design d: its base paint and patterns (its ink colour for a picture design)."""
    design = designs.DESIGNS[d - 1]
    gloss = Pen(0, 0, PEN_ANGLE).M(-4, -NIB + 6).L(-2.5, -10).d()
    wet = [path(nib_d(), fill=design.ink if design.ink and not design.tiles else designs.base_fill(doc, design.base),
                stroke=None)]
    wet += [path(nib_d(), fill=designs.tile_fill(doc, f"pen{d}-{i}", spec, 0.8), stroke=None)
            for i, spec in enumerate(design.tiles)]
    return g(*wet, path(nib_d(), fill="none", stroke_width=3.5),
             path(gloss, fill="none", stroke=WHITE, stroke_width=2.5, stroke_linecap="round", stroke_opacity=0.8))


def eraser(doc):
    """A chunky eraser: its rubbing corner at (0,0), a striped sleeve above it."""
    sleeve = doc.linear([(0, AQUA_L), (1, AQUA)], 0, 0, 1, 1)
    w, a = 22, PEN_ANGLE
    rub = Pen(0, 0, a).M(-w, -10).Q(-w, 0, -w + 10, 0).L(w - 10, 0).Q(w, 0, w, -10).L(w, -40).L(-w, -40).Z().d()
    body = Pen(0, 0, a).M(-w, -40).L(-w, -112).Q(-w, -120, -w + 8, -120).L(w - 8, -120).Q(w, -120, w, -112).L(w, -40).Z().d()
    stripes = "".join(Pen(0, 0, a).M(-w + 4, v).L(w - 4, v).d() for v in (-62, -80, -98))
    crumbs = [Pen(0, 0, a).p(u, v).split() for u, v in ((-30, 6), (-16, 16), (26, 12))]
    return g(path(body, fill=sleeve, stroke_width=4.5),
             path(stripes, fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round"),
             path(rub, fill=PINK, stroke_width=4.5),
             path(Pen(0, 0, a).M(-w + 8, -30).L(-w + 8, -14).d(), fill="none", stroke=WHITE, stroke_width=4,
                  stroke_linecap="round", stroke_opacity=0.8),
             *(circle(float(x), float(y), 3, fill=PINK_D, stroke=None) for x, y in crumbs))


TOOL_CELL = (-40, -150, 190, 190)


def build_pen():
    doc = Doc("pen", (-60, -160, 220, 220))
    doc.add("pen_body", pen_body(doc), cell=TOOL_CELL)
    for d in range(1, len(designs.DESIGNS) + 1):
        doc.add(f"pen_tip_{d}", pen_tip(doc, d), cell=(-30, -40, 60, 60))
    doc.add("eraser", eraser(doc), cell=TOOL_CELL)
    return doc
