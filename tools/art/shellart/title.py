"""title.svg: the game's logo, the word Glintora in puffy rounded letters, centred on (0,0).

Each letter is a centre line drawn three times (a dark offset for depth, a wide plum outline, a
narrower pastel core), which gives round bubble letters without any font."""

import math

from .palette import *  # noqa: F401,F403
from .props import heart, sparkle, sparkle_d
from .svgkit import Doc, circle, el, ellipse, g, num, path, rect

OUTER, CORE = 50, 36   # stroke widths in letter units
GAP = 52               # space between letters' centre-line extents
SCALE = 0.66


def _g_glyph():
    r, cx, cy = 62, 62, -62
    sx, sy = cx + r * math.cos(math.radians(-40)), cy + r * math.sin(math.radians(-40))
    ex, ey = cx + r * math.cos(math.radians(8)), cy + r * math.sin(math.radians(8))
    return f"M{num(sx)} {num(sy)}A{r} {r} 0 1 0 {num(ex)} {num(ey)}L{num(ex)} -56H86", 0, 124, (28, -100)


GLYPHS = {
    # centre line, left extent, right extent, a point for the shine
    "G": _g_glyph(),
    "l": ("M0 -145V0", 0, 0, (0, -128)),
    "i": ("M0 -84V0", 0, 0, (0, -70)),
    "n": ("M0 0V-50A42 42 0 0 1 84 -50V0", 0, 84, (20, -80)),
    "t": ("M0 -130V-30Q0 0 30 0M-26 -86H36", -26, 36, (0, -114)),
    "o": ("M0 -46A46 46 0 1 0 92 -46A46 46 0 1 0 0 -46Z", 0, 92, (20, -78)),
    "r": ("M0 0V-54Q0 -92 48 -90", 0, 48, (6, -76)),
    "a": ("M92 -46A46 46 0 1 0 92 -45.9M92 -90V0", 0, 92, (28, -80)),
}
COLOURS = {"G": "pink", "l": "peach", "i": "mint", "n": "lilac", "t": "pink", "o": "peach", "r": "mint",
           "a": "lilac"}


def layout(word):
    """Each letter's x offset so that the word is centred on x = 0."""
    xs, x = [], 0.0
    for ch in word:
        _, left, right, _ = GLYPHS[ch]
        xs.append(x - left)
        x += right - left + GAP
    width = x - GAP
    return [v - width / 2 for v in xs], width


def word_art(doc, word):
    xs, _ = layout(word)
    depth, outline, core, shine = [], [], [], []
    for ch, x in zip(word, xs):
        d, _, _, (hx, hy) = GLYPHS[ch]
        light, main, dark = TONES[COLOURS[ch]]
        fill = doc.linear([(0, light), (0.45, light), (1, main)], 0, -150, 0, 10, user=True)
        t = f"translate({num(x)} 0)"
        common = dict(fill="none", stroke_linecap="round", stroke_linejoin="round", transform=t)
        depth.append(el("path", d=d, stroke=PLUM, stroke_width=OUTER, **dict(common, transform=f"translate({num(x)} 12)")))
        outline.append(el("path", d=d, stroke=PLUM, stroke_width=OUTER, **common))
        core.append(el("path", d=d, stroke=fill, stroke_width=CORE, **common))
        shine.append(ellipse(x + hx, hy, 7, 10, fill=WHITE, stroke=None, fill_opacity=0.9))
    return g(*depth, *outline, *core, *shine)


def cloud_plate(doc, w, h):
    """A puffy rounded plate behind the letters."""
    fill = doc.linear([(0, WHITE), (1, LILAC_XL)])
    bumps = []
    n = 7
    for i in range(n):
        x = -w / 2 + w * (i + 0.5) / n
        bumps.append((x, -h / 2 + 24, w / n * 0.62))
        bumps.append((x, h / 2 - 24, w / n * 0.62))
    body = [rect(-w / 2, -h / 2 + 20, w, h - 40, (h - 40) / 2, fill=fill, stroke=None)]
    under = [rect(-w / 2, -h / 2 + 20, w, h - 40, (h - 40) / 2, fill=PLUM, stroke=PLUM, stroke_width=10)]
    for x, y, r in bumps:
        under.append(circle(x, y, r, fill=PLUM, stroke=PLUM, stroke_width=10))
        body.append(circle(x, y, r, fill=fill, stroke=None))
    return g(
        g(*(circle(x, y + 14, r, fill=PINK, stroke=None) for x, y, r in bumps),
          rect(-w / 2, -h / 2 + 34, w, h - 40, (h - 40) / 2, fill=PINK, stroke=None)),
        g(*under), g(*body))


def painted_fingertip(doc, x, y, angle):
    """A fingertip with a glossy pink nail, its tip near (x, y), turned by angle degrees."""
    skin = doc.linear([(0, SKIN), (1, SKIN_D)], 0, 0, 1, 0)
    nail = doc.linear([(0, PINK_L), (1, PINK_D)], 0, 0, 1, 1)
    return g(
        rect(-34, -10, 68, 200, 34, fill=skin),
        path("M-24 54V18a24 24 0 0 1 48 0V54q0 10 -10 10h-28q-10 0 -10 -10Z", fill=nail, stroke_width=4.5),
        rect(-14, 10, 8, 30, 4, fill=WHITE, stroke=None, fill_opacity=0.85),
        path(sparkle_d(8, 40, 9), fill=WHITE, stroke=None),
        path("M-18 104q18 8 36 0", fill="none", stroke_width=4, stroke_linecap="round", stroke_opacity=0.5),
        transform=f"translate({num(x)} {num(y)}) rotate({num(angle)}) scale(0.7)")


def build():
    doc = Doc("title", (-360, -145, 720, 290))
    xs, width = layout("Glintora")
    dot_x = xs[2] * SCALE
    letters = g(word_art(doc, "Glintora"), transform=f"translate(0 {num(55)}) scale({SCALE})")
    art = [
        cloud_plate(doc, 620, 190),
        painted_fingertip(doc, 264, -98, 22),
        letters,
        sparkle(dot_x, 55 - 130 * SCALE, 30, fill=YELLOW, stroke_width=5),
        sparkle(dot_x + 30, 55 - 158 * SCALE, 11, fill=WHITE, stroke_width=3),
        sparkle(-300, -84, 22, fill=YELLOW), sparkle(-322, 70, 13, fill=WHITE, stroke_width=3),
        sparkle(160, -100, 14, fill=WHITE, stroke_width=3),
        heart(-200, 104, 14, PINK, stroke_width=4), heart(150, 108, 11, LILAC, stroke_width=4),
    ]
    doc.add("title_glintora", *art)
    return doc
