"""hands.svg: the pair of hands, their shadow, the ten nails in every look and the cut-off tips.

The hand, its shadow and the coverage layers share one registration: (0,0) between the hands.
Each nail look is registered at its own nail's centre (listed in the README), already turned
to lie along its finger, so that a nail clip is placed at that point with no rotation."""

from shellart.palette import PINK, PINK_D, PINK_L, PINK_XL, LILAC, LILAC_L, SKIN, SKIN_D, WHITE
from shellart.props import sparkle
from shellart.svgkit import Doc, g, num, path, rect, PLUM

from . import geometry as geo
from .pen import Pen

NAIL_LINE = 4
NAIL_BED, NAIL_EDGE, NAIL_DIRT = "#FFD0DE", "#FFF7F1", "#B8A59C"
LENGTHS = (0.0, 0.35, 0.7, 1.05, 1.4, 1.75)   # free edge beyond the fingertip, in finger radii


def capsule_d(f, shorten=1.0):
    """A finger as path data: a bar from its base to its tip with round ends."""
    pen = Pen(f.bx, f.by, f.angle)
    length = f.length * shorten
    r = f.r
    return (pen.M(-r, 0).L(-r, -length).C(-r, -length - r * 1.33, r, -length - r * 1.33, r, -length)
            .L(r, 0).C(r, r * 1.33, -r, r * 1.33, -r, 0).Z().d())


def palm_d(side, bottom=geo.CUFF_BOTTOM - 20):
    px = geo.palm_x(side)
    hw, ww, top = geo.PALM_HALF_W, geo.WRIST_HALF_W, geo.PALM_TOP
    return (f"M{px - hw} -10Q{px - hw - 2} {top - 6} {px - 60} {top - 8}L{px + 60} {top - 8}"
            f"Q{px + hw + 2} {top - 6} {px + hw} -10C{px + hw} 80 {px + ww + 12} 150 {px + ww} 200"
            f"L{px + ww} {bottom}L{px - ww} {bottom}L{px - ww} 200C{px - ww - 12} 150 {px - hw} 80 {px - hw} -10Z")


def skin_shapes(finger_share=1.0, bottom=geo.CUFF_BOTTOM - 20):
    """Every shape of both hands' skin: palms with wrists, then fingers."""
    return [palm_d(s, bottom) for s in geo.HANDS] + [capsule_d(f, finger_share) for f in geo.FINGERS]


def silhouette_d(finger_share=1.0, bottom=geo.CUFF_BOTTOM - 20):
    """The skin as one path (the union of all shapes: they all wind the same way)."""
    return "".join(skin_shapes(finger_share, bottom))


def cuff(doc, side):
    px = geo.palm_x(side)
    top, bottom = geo.WRIST_BOTTOM, geo.CUFF_BOTTOM
    face = doc.linear([(0, LILAC_L), (1, LILAC)])
    scallops = "".join(f"a10 10 0 0 1 20 0" for _ in range(10))
    return g(
        path(f"M{px - 100} {top + 6}{scallops}L{px + 100} {bottom - 2.5}H{px - 100}Z", fill=face),
        path(f"M{px - 88} {top + 30}H{px + 88}", fill="none", stroke=WHITE, stroke_width=4,
             stroke_dasharray="9 8", stroke_linecap="round"),
        *(rect(x - 5, top + 13, 10, 10, 5, fill=WHITE, stroke_width=3) for x in (px - 60, px, px + 60)),
    )


def knuckle_marks(f):
    """Two small creases at the middle joint and a shine along the finger."""
    pen = Pen(f.bx, f.by, f.angle)
    mid = -f.length * 0.52
    w = f.r * 0.42
    creases = (pen.M(-w, mid).Q(0, mid + 6, w, mid).d()
               + Pen(f.bx, f.by, f.angle).M(-w * 0.7, mid + 11).Q(0, mid + 16, w * 0.7, mid + 11).d())
    shine = Pen(f.bx, f.by, f.angle).M(-f.r * 0.55, -f.length * 0.25).L(-f.r * 0.55, -f.length * 0.42).d()
    parts = [path(creases, fill="none", stroke=PLUM, stroke_width=3.5, stroke_linecap="round",
                  stroke_opacity=0.45)]
    if f.name != "thumb":
        parts.append(path(shine, fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round",
                          stroke_opacity=0.55))
    return g(*parts)


def hand_base(doc):
    shapes = skin_shapes()
    parts = [*(path(d, fill=PLUM, stroke=PLUM, stroke_width=2 * 5) for d in shapes),
             *(path(d, fill=SKIN, stroke=None) for d in shapes)]
    for side in geo.HANDS:
        px = geo.palm_x(side)
        k = -1 if side == "left" else 1
        parts += [
            path(f"M{px + 20 * k} {-10}Q{px + 60 * k} 0 {px + 80 * k} 60", fill="none", stroke=WHITE,
                 stroke_width=8, stroke_linecap="round", stroke_opacity=0.45),
            path(f"M{px - 40} 240Q{px} 252 {px + 40} 240", fill="none", stroke=SKIN_D, stroke_width=4,
                 stroke_linecap="round"),
        ]
    for f in geo.FINGERS:
        if f.name != "thumb":   # a dimple on each knuckle
            x, y = f.at(0.02)
            parts.append(path(f"M{num(x - 14)} {num(y + 8)}Q{num(x)} {num(y - 2)} {num(x + 14)} {num(y + 8)}",
                              fill="none", stroke=SKIN_D, stroke_width=4.5, stroke_linecap="round"))
    parts += [knuckle_marks(f) for f in geo.FINGERS]
    # the fingertips under the nails: a soft pink bed shows if a nail is hidden
    for f in geo.FINGERS:
        parts.append(path(nail_outline(Pen(*f.nail_centre, f.angle), f.r, edge=-0.7 * f.r, tip=-0.95 * f.r),
                          fill=PINK_XL, stroke=SKIN_D, stroke_width=3))
    parts += [cuff(doc, s) for s in geo.HANDS]
    return g(*parts)


def hand_shadow():
    """The hands' soft shadow, a little below and right of them."""
    return g(path(silhouette_d(), fill=PLUM, stroke=None, fill_opacity=0.16,
                  transform="translate(12 18)"))


# --- nails -------------------------------------------------------------------------------

def nail_outline(pen, r, edge, tip, w=None):
    """A nail in its finger's frame: sides up to v = edge, a round free edge reaching v = tip,
    a curved cuticle at the bottom."""
    w = w if w is not None else 0.68 * r
    c = 0.8 * r
    bulge = edge + (tip - edge) / 0.75   # a cubic with both controls here peaks at v = tip
    return (pen.M(-w, 0.45 * r).L(-w, edge).C(-w, bulge, w, bulge, w, edge)
            .L(w, 0.45 * r).C(w, c + 0.3 * r, -w, c + 0.3 * r, -w, 0.45 * r).Z().d())


def flat_edge_outline(pen, r, edge):
    """A nail just cut: short, a nearly straight free edge at v = edge."""
    w = 0.68 * r
    c = 0.8 * r
    return (pen.M(-w, 0.45 * r).L(-w, edge + 0.06 * r).Q(-w, edge - 0.04 * r, -w + 0.12 * r, edge - 0.06 * r)
            .Q(0, edge - 0.14 * r, w - 0.12 * r, edge - 0.06 * r).Q(w, edge - 0.04 * r, w, edge + 0.06 * r)
            .L(w, 0.45 * r).C(w, c + 0.3 * r, -w, c + 0.3 * r, -w, 0.45 * r).Z().d())


def lunula(pen, r):
    w = 0.4 * r
    return path(pen.M(-w, 0.62 * r).Q(0, 0.3 * r, w, 0.62 * r).Q(0, 0.78 * r, -w, 0.62 * r).Z().d(),
                fill=WHITE, stroke=None, fill_opacity=0.55)


def shine(pen, r, strong=False):
    u = -0.36 * r
    d = pen.M(u, 0.3 * r).L(u, -0.55 * r).d()
    return path(d, fill="none", stroke=WHITE, stroke_width=r * (0.22 if strong else 0.14),
                stroke_linecap="round", stroke_opacity=0.95 if strong else 0.7)


def tip_band(pen, r, edge, tip):
    """The white free edge of a long nail: the part a clipper takes off."""
    w = 0.68 * r
    bulge = edge + (tip - edge) / 0.75
    return (pen.M(-w, edge).C(-w, bulge, w, bulge, w, edge)
            .Q(0, edge - 0.14 * r, -w, edge).Z().d())


CUT_EDGE = -0.78      # where the clipper cuts, in finger radii from the nail centre
LONG_TIP = -1.75      # how far an uncut nail reaches


def nail_long(f):
    r = f.r
    edge, tip = CUT_EDGE * r, LONG_TIP * r
    return g(
        path(nail_outline(Pen(0, 0, f.angle), r, edge, tip), fill=NAIL_BED, stroke=PLUM, stroke_width=NAIL_LINE),
        path(tip_band(Pen(0, 0, f.angle), r, edge, tip), fill=NAIL_EDGE, stroke=None),
        path(Pen(0, 0, f.angle).M(-0.55 * r, edge - 0.02 * r).Q(0, edge - 0.16 * r, 0.55 * r, edge - 0.02 * r).d(),
             fill="none", stroke=NAIL_DIRT, stroke_width=r * 0.14, stroke_linecap="round"),
        path(nail_outline(Pen(0, 0, f.angle), r, edge, tip), fill="none", stroke=PLUM, stroke_width=NAIL_LINE),
        lunula(Pen(0, 0, f.angle), r),
    )


def nail_tip(f):
    """The free edge cut off a long nail, registered at its own centre so that it turns in place
    as it falls. Its rest position on the nail is tip_offset(f)."""
    r = f.r
    edge, tip = CUT_EDGE * r, LONG_TIP * r
    _, cv = tip_centre_local(f)
    d = tip_band(Pen(0, 0, f.angle), r, edge - cv, tip - cv)
    return g(path(d, fill=NAIL_EDGE, stroke=PLUM, stroke_width=NAIL_LINE),
             path(Pen(0, 0, f.angle).M(-0.5 * r, edge - cv - 0.04 * r).Q(0, edge - cv - 0.17 * r, 0.5 * r,
                                                                          edge - cv - 0.04 * r).d(),
                  fill="none", stroke=NAIL_DIRT, stroke_width=r * 0.12, stroke_linecap="round"))


def tip_centre_local(f):
    """The middle of the cut-off piece in the nail's own frame (u across, v along)."""
    r = f.r
    edge, tip = CUT_EDGE * r, LONG_TIP * r
    return 0.0, (edge - 0.1 * r + tip) / 2 + 0.1 * r


def tip_offset(f):
    """Where the cut-off tip's centre rests, relative to its nail's centre, in hand units."""
    _, v = tip_centre_local(f)
    return Pen(0, 0, f.angle).p(0, v)


def nail_cut(f):
    r = f.r
    d = flat_edge_outline(Pen(0, 0, f.angle), r, CUT_EDGE * r)
    return g(path(d, fill=NAIL_BED, stroke=PLUM, stroke_width=NAIL_LINE), lunula(Pen(0, 0, f.angle), r),
             path(Pen(0, 0, f.angle).M(-0.5 * r, CUT_EDGE * r + 0.1 * r).L(0.5 * r, CUT_EDGE * r + 0.1 * r).d(),
                  fill="none", stroke=NAIL_EDGE, stroke_width=r * 0.12, stroke_linecap="round"))


def filed_rim(pen, r, edge, tip):
    """The freshly filed free edge: an even, smooth white rim along the round tip."""
    w = 0.6 * r
    bulge = edge + (tip - edge) / 0.75
    inner_bulge = edge + 0.12 * r + (tip + 0.16 * r - edge - 0.12 * r) / 0.75
    return (pen.M(-w, edge).C(-w, bulge, w, bulge, w, edge)
            .L(w, edge + 0.12 * r).C(w, inner_bulge, -w, inner_bulge, -w, edge + 0.12 * r).Z().d())


def nail_filed(f):
    """Filed: a neat round edge with a smooth white rim, still matte (no shine yet)."""
    r = f.r
    edge, tip = -0.62 * r, -0.98 * r
    pen = Pen(0, 0, f.angle)
    d = nail_outline(pen, r, edge, tip)
    return g(path(d, fill=NAIL_BED, stroke=PLUM, stroke_width=NAIL_LINE),
             path(filed_rim(Pen(0, 0, f.angle), r, edge, tip), fill=NAIL_EDGE, stroke=None),
             path(d, fill="none", stroke=PLUM, stroke_width=NAIL_LINE),
             lunula(Pen(0, 0, f.angle), r))


def nail_shiny(doc, f):
    """Buffed: a glossy deeper pink with a bright shine stripe, a second gleam and a sparkle."""
    r = f.r
    face = doc.linear([(0, PINK_L), (0.55, PINK), (1, PINK_D)])
    d = nail_outline(Pen(0, 0, f.angle), r, -0.62 * r, -0.98 * r)
    sx, sy = Pen(0, 0, f.angle).p(0.3 * r, -0.55 * r).split()
    return g(path(d, fill=face, stroke=PLUM, stroke_width=NAIL_LINE), lunula(Pen(0, 0, f.angle), r),
             shine(Pen(0, 0, f.angle), r, strong=True),
             path(Pen(0, 0, f.angle).M(0.38 * r, 0.35 * r).L(0.38 * r, 0.1 * r).d(), fill="none", stroke=WHITE,
                  stroke_width=r * 0.1, stroke_linecap="round", stroke_opacity=0.9),
             sparkle(float(sx), float(sy), r * 0.42, fill=WHITE, stroke=PLUM, stroke_width=2))


def nail_length(f, k):
    """Nail length k (1 short ... 6 long) for the nail-art stage: a bare natural nail."""
    r = f.r
    ext = LENGTHS[k - 1] * r
    edge = -0.62 * r - 0.5 * ext
    tip = -0.98 * r - ext
    d = nail_outline(Pen(0, 0, f.angle), r, edge, tip)
    parts = [path(d, fill=NAIL_BED, stroke=PLUM, stroke_width=NAIL_LINE)]
    if ext:
        parts.append(path(tip_band(Pen(0, 0, f.angle), r, edge, tip), fill=NAIL_EDGE, stroke=None))
        parts.append(path(d, fill="none", stroke=PLUM, stroke_width=NAIL_LINE))
    parts += [lunula(Pen(0, 0, f.angle), r), shine(Pen(0, 0, f.angle), r)]
    return g(*parts)


HAND_CELL = (-470, -370, 940, 760)
NAIL_CELL = (-60, -80, 120, 140)


def build():
    doc = Doc("hand", (-470, -370, 940, 760))
    doc.add("hand_shadow", hand_shadow(), cell=HAND_CELL)
    doc.add("hand_base", hand_base(doc), cell=HAND_CELL)
    for i, f in enumerate(geo.FINGERS, start=1):
        doc.add(f"nail_{i}_long", nail_long(f), cell=NAIL_CELL)
        doc.add(f"nail_{i}_cut", nail_cut(f), cell=NAIL_CELL)
        doc.add(f"nail_{i}_filed", nail_filed(f), cell=NAIL_CELL)
        doc.add(f"nail_{i}_shiny", nail_shiny(doc, f), cell=NAIL_CELL)
        doc.add(f"nail_{i}_tip", nail_tip(f), cell=NAIL_CELL)
        for k in range(1, len(LENGTHS) + 1):
            doc.add(f"nail_{i}_len{k}", nail_length(f, k), cell=NAIL_CELL)
    return doc
