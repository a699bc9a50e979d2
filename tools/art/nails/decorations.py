"""decorations.svg: the twenty stickers dragged onto the hand (icon_1 ... icon_20), each centred,
60 to 90 units across: gems, hearts, stars, bows, flowers and a few treats."""

import math

from care.pen import blob_d
from shellart.jewels import gem
from shellart.palette import (AQUA, LILAC, LILAC_L, MINT, PEACH, PINK, PINK_D, PINK_L, WHITE, YELLOW,
                              YELLOW_D, YELLOW_L)
from shellart.props import heart_d, sparkle, sparkle_d
from shellart.svgkit import Doc, circle, g, num, path

from . import tiles
from .designs import HOT, PURPLE, RED, SKY


def shine_dot(x, y, r):
    return circle(x, y, r, fill=WHITE, stroke=None, fill_opacity=0.9)


def round_jewel(doc, colour, r=32):
    face = doc.radial([(0, WHITE), (0.45, colour), (1, colour)], cx=0.35, cy=0.35, r=0.75)
    facets = "".join(f"M0 0L{num(r * 0.62 * math.cos(a))} {num(r * 0.62 * math.sin(a))}"
                     for a in (2 * math.pi * i / 8 for i in range(8)))
    return g(circle(0, 0, r, fill=YELLOW, stroke_width=4), circle(0, 0, r * 0.78, fill=face, stroke_width=3.5),
             path(facets, fill="none", stroke=WHITE, stroke_width=2, stroke_opacity=0.6), shine_dot(-r * 0.3, -r * 0.3, r * 0.13))


def heart_jewel(doc, colour, s=31):
    face = doc.linear([(0, WHITE), (0.4, colour), (1, colour)], 0, 0, 1, 1)
    return g(path(heart_d(0, 4, s), fill=face, stroke_width=4.5),
             path(heart_d(0, 4, s * 0.55), fill="none", stroke=WHITE, stroke_width=2.5, stroke_opacity=0.7),
             shine_dot(-s * 0.55, -s * 0.35, s * 0.12))


def puffy_star(colour, s=36):
    return g(path(tiles.star_d(0, 3, s, inner=0.5), fill=colour, stroke_width=4.5),
             path(tiles.star_d(-2, 1, s * 0.5, inner=0.5), fill=WHITE, stroke=None, fill_opacity=0.45),
             shine_dot(-s * 0.2, -s * 0.3, 3.5))


def bow(colour, dark, s=1.0):
    wing = lambda k: (f"M0 0C{num(k * 18 * s)} {num(-30 * s)} {num(k * 44 * s)} {num(-26 * s)} {num(k * 42 * s)} 0"
                      f"C{num(k * 44 * s)} {num(26 * s)} {num(k * 18 * s)} {num(30 * s)} 0 0Z")
    tail = lambda k: f"M{num(k * 6 * s)} {num(6 * s)}L{num(k * 22 * s)} {num(38 * s)}L{num(k * 10 * s)} {num(34 * s)}L{num(k * 2 * s)} {num(40 * s)}Z"
    return g(path(tail(-1), fill=dark, stroke_width=3.5), path(tail(1), fill=dark, stroke_width=3.5),
             path(wing(-1), fill=colour, stroke_width=4), path(wing(1), fill=colour, stroke_width=4),
             path(f"M{num(-30 * s)} {num(-6 * s)}Q{num(-22 * s)} {num(-14 * s)} {num(-14 * s)} {num(-10 * s)}", fill="none",
                  stroke=WHITE, stroke_width=3, stroke_linecap="round", stroke_opacity=0.8),
             circle(0, 0, 10 * s, fill=dark, stroke_width=4))


def lifted(drawing, dy=-9):
    """A drawing moved up so that its middle sits on (0,0) (the bows' tails hang low)."""
    return g(drawing, transform=f"translate(0 {dy})")


def big_flower(petal, middle, n=6, s=34):
    petals = "".join(blob_d(s * 0.55 * math.cos(a), s * 0.55 * math.sin(a), [s * 0.42] * 6)
                     for a in (2 * math.pi * i / n - math.pi / 2 for i in range(n)))
    return g(path(petals, fill=petal, stroke_width=4), circle(0, 0, s * 0.34, fill=middle, stroke_width=4),
             shine_dot(-s * 0.1, -s * 0.12, 3))


def butterfly():
    wings = (path("M0 -4C-20 -40 -44 -30 -38 -8C-34 6 -14 4 0 0Z", fill=PINK_L, stroke_width=4),
             path("M0 -4C20 -40 44 -30 38 -8C34 6 14 4 0 0Z", fill=PINK_L, stroke_width=4),
             path("M0 2C-14 6 -34 14 -26 30C-18 40 -6 24 0 6Z", fill=LILAC_L, stroke_width=4),
             path("M0 2C14 6 34 14 26 30C18 40 6 24 0 6Z", fill=LILAC_L, stroke_width=4))
    return g(*wings, circle(-22, -14, 6, fill=WHITE, stroke=None), circle(22, -14, 6, fill=WHITE, stroke=None),
             path("M0 -16C5 -16 5 20 0 24C-5 20 -5 -16 0 -16Z", fill=PURPLE, stroke_width=3.5),
             path("M-2 -15Q-8 -30 -14 -32M2 -15Q8 -30 14 -32", fill="none", stroke_width=3, stroke_linecap="round"))


def crown():
    d = "M-34 20L-38 -16L-18 2L0 -26L18 2L38 -16L34 20Z"
    return g(path(d, fill=YELLOW, stroke_width=4.5), path("M-34 20H34V28H-34Z", fill=YELLOW_D, stroke_width=4),
             circle(0, 8, 6, fill=PINK, stroke_width=3), circle(-20, 10, 4, fill=SKY, stroke_width=3),
             circle(20, 10, 4, fill=MINT, stroke_width=3),
             *(circle(x, y, 4, fill=WHITE, stroke_width=3) for x, y in ((-38, -18), (0, -28), (38, -18))))


def lollipop():
    swirl = "M0 -8" + "".join(f"A{num(4 + 3 * i)} {num(4 + 3 * i)} 0 0 1 {num((-1) ** i * (8 + 3 * i))} -8"
                              for i in range(1, 7))
    return g(path("M-3 14H3V44H-3Z", fill=WHITE, stroke_width=3.5), circle(0, -8, 27, fill=PINK_L, stroke_width=4.5),
             path(swirl, fill="none", stroke=HOT, stroke_width=4, stroke_linecap="round"),
             sparkle(20, -30, 7, fill=WHITE, stroke_width=2.5))


def rainbow_cloud():
    arcs = [path(f"M{-r} 14A{r} {r} 0 0 1 {r} 14", fill="none", stroke=c, stroke_width=8)
            for r, c in ((38, RED), (30, YELLOW), (22, MINT), (14, SKY))]
    cloud = lambda x: path(blob_d(x, 16, [13, 11, 14, 12, 13, 11], 15), fill=WHITE, stroke_width=3.5)
    return g(*arcs, cloud(-32), cloud(32))


STICKERS = (
    lambda d: round_jewel(d, PINK), lambda d: round_jewel(d, SKY), lambda d: g(gem(d, 0, 6, 34, "lilac")),
    lambda d: g(gem(d, 0, 6, 34, "mint")), lambda d: heart_jewel(d, RED), lambda d: heart_jewel(d, PINK),
    lambda d: heart_jewel(d, PURPLE), lambda d: puffy_star(YELLOW), lambda d: puffy_star(PINK_L),
    lambda d: g(path(sparkle_d(0, 0, 38), fill=AQUA, stroke_width=4.5), path(sparkle_d(0, 0, 16), fill=WHITE, stroke=None)),
    lambda d: lifted(bow(PINK, PINK_D)), lambda d: lifted(bow(LILAC, PURPLE)), lambda d: lifted(bow(MINT, "#3FB58E")),
    lambda d: big_flower(WHITE, YELLOW), lambda d: big_flower(PINK_L, YELLOW_L, 5),
    lambda d: big_flower(PEACH, WHITE, 8, 32), lambda d: butterfly(), lambda d: crown(), lambda d: lollipop(),
    lambda d: rainbow_cloud(),
)


def build():
    doc = Doc("dc", (-60, -60, 120, 120))
    for i, draw in enumerate(STICKERS, start=1):
        doc.add(f"deco_{i}", draw(doc), cell=(-55, -55, 110, 110))
    return doc
