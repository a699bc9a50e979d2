"""rings.svg and bracelets.svg: six rings for the ring slots jzMc.j1..j10 and six bracelets for the
wrist slots shMc.s1, s2, each centred on its slot, and a round grid swatch of each.

A ring is drawn upright across a finger of the paint's radius (shape.R): turned and scaled like
the nail paint it lies across its finger (see shape.nail_fit); its swatch shows it whole, a round
band with its top piece. A bracelet lies across a wrist."""

import math

from care import geometry as geo
from shellart.jewels import gem
from shellart.palette import (AQUA, LILAC, LILAC_L, LILAC_XL, MINT, PEACH, PINK,
                              PINK_D, PINK_L, PINK_XL, WHITE, YELLOW, YELLOW_D, YELLOW_L, TONES)
from shellart.props import heart_d, sparkle, sparkle_d
from shellart.svgkit import Doc, circle, g, num, path

from . import tiles
from .designs import RED, SKY, PURPLE, SILVER
from .shape import R

RING_HALF = R + 8           # a band reaches a little past each side of the finger
WRIST_HALF = geo.WRIST_HALF_W + 10
SWATCH_R = 52

METALS = {
    "gold": (YELLOW_L, YELLOW, YELLOW_D),
    "silver": ("#FFFFFF", SILVER, "#A9A6BE"),
    "rose": (PINK_XL, PINK_L, PINK_D),
    "lilac": (LILAC_XL, LILAC_L, LILAC),
}


def band(doc, half, depth, thick, metal):
    """A band across a finger or wrist, bowed a little as it goes round (y grows downwards)."""
    light, main, dark = METALS[metal]
    face = doc.linear([(0, light), (0.5, main), (1, dark)])
    top, bot = -thick / 2, thick / 2
    d = (f"M{num(-half)} {num(top)}Q0 {num(top + depth)} {num(half)} {num(top)}"
         f"L{num(half)} {num(bot)}Q0 {num(bot + depth)} {num(-half)} {num(bot)}Z")
    shine = f"M{num(-half * 0.7)} {num(top + 3 + depth * 0.2)}Q0 {num(top + 3 + depth * 0.55)} {num(half * 0.2)} {num(top + 3 + depth * 0.48)}"
    return g(path(d, fill=face, stroke_width=4),
             path(shine, fill="none", stroke=WHITE, stroke_width=2.5, stroke_linecap="round", stroke_opacity=0.85))


def round_gem(cx, cy, r, colour):
    return g(circle(cx, cy, r, fill=colour, stroke_width=3.5),
             circle(cx, cy, r * 0.55, fill=WHITE, stroke=None, fill_opacity=0.35),
             circle(cx - r * 0.35, cy - r * 0.35, r * 0.22, fill=WHITE, stroke=None))


def band_ends(half, thick, metal):
    """Where the band turns round the finger: a darker sliver past each side of it."""
    _, _, dark = METALS[metal]
    return g(*(path(f"M{num(k * (half - 3))} {num(-thick / 2 - 1)}Q{num(k * (half + 6))} {num(-thick / 2 + 3)} "
                    f"{num(k * (half + 5))} {num(thick / 2 + 5)}Q{num(k * (half + 1))} {num(thick / 2 + 3)} "
                    f"{num(k * (half - 3))} {num(thick / 2 + 1)}Z", fill=dark, stroke_width=3)
               for k in (-1, 1)))


def top_piece(doc, n):
    """Ring n's top piece (heart, stone, flower, star, pearls or diamond), centred near (0, 2)."""
    metal, top = RINGS[n - 1]
    if top == "heart":
        return g(path(heart_d(0, 1, 15), fill=RED, stroke_width=3.5), circle(-6, -5, 3, fill=WHITE, stroke=None))
    if top == "blue":
        return g(circle(0, 2, 19, fill=METALS[metal][1], stroke_width=3.5), round_gem(0, 2, 13, SKY))
    if top == "flower":
        return g(g(*(round_gem(11 * math.cos(a), 2 + 11 * math.sin(a), 7.5, PINK_L)
                     for a in (2 * math.pi * i / 5 - math.pi / 2 for i in range(5)))),
                 round_gem(0, 2, 7, YELLOW))
    if top == "star":
        return path(tiles.star_d(0, 3, 19), fill=YELLOW, stroke_width=3.5)
    if top == "pearls":
        return g(*(round_gem(x, 3 + abs(x) * 0.15, r, WHITE) for x, r in ((-17, 8), (17, 8), (0, 11))))
    return gem(doc, 0, 4, 17, "aqua")


def ring(doc, n):
    """Ring n (1..6) as it sits on a finger: its band round the finger (bowed, with the turn of the
    band showing at each side) and its top piece in the middle, at (0,0)."""
    metal, _ = RINGS[n - 1]
    return g(band_ends(RING_HALF, 15, metal), band(doc, RING_HALF, 9, 15, metal), top_piece(doc, n))


def whole_ring(doc, n):
    """Ring n seen whole, for its swatch: a round band standing up, its top piece at the top."""
    metal, _ = RINGS[n - 1]
    light, main, dark = METALS[metal]
    face = doc.linear([(0, light), (0.5, main), (1, dark)])
    loop = (f"M-34 8A34 30 0 1 1 34 8A34 30 0 1 1 -34 8Z"
            f"M-22 10A22 19 0 1 0 22 10A22 19 0 1 0 -22 10Z")
    return g(path(loop, fill=face, stroke_width=4, fill_rule="evenodd"),
             path("M-24 28Q0 44 24 28", fill="none", stroke=WHITE, stroke_width=3, stroke_linecap="round",
                  stroke_opacity=0.8),
             g(top_piece(doc, n), transform="translate(0 -24)"))


RINGS = (("gold", "heart"), ("silver", "blue"), ("rose", "flower"), ("gold", "star"), ("lilac", "pearls"),
         ("gold", "diamond"))


def bead_row(half, depth, colours, r, gap):
    """Beads along the bowed line of a bracelet."""
    out = []
    n = int(2 * half / gap) + 1
    for i in range(n):
        x = -half + i * 2 * half / (n - 1)
        y = depth * (1 - (x / half) ** 2)
        out.append(round_gem(x, y, r, colours[i % len(colours)]))
    return out


def bracelet(doc, n):
    """Bracelet n (1..6) across the wrist, centred on the wrist slot."""
    h, depth = WRIST_HALF, 10
    kind = BRACELETS[n - 1]
    if kind == "beads":
        return g(*bead_row(h, depth, (PINK, LILAC, MINT, YELLOW, AQUA, PEACH), 12, 21))
    if kind == "pearls":
        return g(*bead_row(h, depth, (WHITE, PINK_XL), 10, 18), round_gem(0, depth + 16, 13, PINK_L))
    if kind == "heart":
        links = [circle(x, depth * (1 - (x / h) ** 2), 6, fill="none", stroke=YELLOW_D, stroke_width=4)
                 for x in (h * (i / 9 - 1) for i in range(19))]
        return g(band(doc, h, depth, 12, "gold"), *links,
                 path(heart_d(0, depth + 20, 15), fill=RED, stroke_width=3.5), circle(-6, depth + 14, 3, fill=WHITE, stroke=None))
    if kind == "braid":
        face = band(doc, h, depth, 24, "lilac")
        marks = "".join(f"M{num(x)} {num(depth * (1 - (x / h) ** 2) - 10)}l8 20" for x in range(-int(h) + 8, int(h) - 8, 12))
        return g(face, path(marks, fill="none", stroke=PINK, stroke_width=4.5, stroke_linecap="round"),
                 circle(-h + 2, 0, 7, fill=MINT, stroke_width=3), circle(h - 2, 0, 7, fill=MINT, stroke_width=3))
    if kind == "charms":
        charms = []
        for i, x in enumerate((-60, -20, 20, 60)):
            y = depth * (1 - (x / h) ** 2) + 20
            shape = (tiles.star_d(x, y, 11), heart_d(x, y, 8), sparkle_d(x, y, 12), tiles.star_d(x, y, 11))[i]
            charms.append(path(f"M{num(x)} {num(y - 18)}v8", fill="none", stroke_width=3.5))
            charms.append(path(shape, fill=(YELLOW, PINK, AQUA, LILAC)[i], stroke_width=3))
        return g(band(doc, h, depth, 14, "silver"), *charms)
    if kind == "bangle":
        gems = [round_gem(x, depth * (1 - (x / h) ** 2), 7, c) for x, c in
                ((-54, PINK), (-18, SKY), (18, MINT), (54, PURPLE))]
        return g(band(doc, h, depth, 22, "gold"), *gems,
                 sparkle(h - 14, -18, 8, fill=WHITE, stroke_width=2.5))
    raise ValueError(kind)


BRACELETS = ("beads", "pearls", "heart", "braid", "charms", "bangle")


def swatch(doc, body, scale, tone, dy=0.0):
    light, main, _ = TONES[tone]
    return g(circle(0, 0, SWATCH_R, fill=light, stroke_width=4),
             circle(0, 0, SWATCH_R - 7, fill="none", stroke=WHITE, stroke_width=3, stroke_opacity=0.9),
             g(body, transform=f"translate(0 {num(dy)}) scale({num(scale)})"))


TONE_CYCLE = ("pink", "lilac", "mint", "peach", "aqua", "yellow")


def build_rings():
    doc = Doc("rg", (-60, -60, 120, 120))
    for n in range(1, 7):
        doc.add(f"ring_{n}", ring(doc, n), cell=(-50, -50, 100, 100))
    for n in range(1, 7):
        doc.add(f"ring_swatch_{n}", swatch(doc, whole_ring(doc, n), 1.05, TONE_CYCLE[n - 1], 4),
                cell=(-60, -60, 120, 120))
    return doc


def build_bracelets():
    doc = Doc("br", (-110, -60, 220, 120))
    for n in range(1, 7):
        doc.add(f"bracelet_{n}", bracelet(doc, n), cell=(-110, -60, 220, 120))
    for n in range(1, 7):
        doc.add(f"bracelet_swatch_{n}", swatch(doc, bracelet(doc, n), 0.47, TONE_CYCLE[n - 1], -5),
                cell=(-60, -60, 120, 120))
    return doc
