"""Jewellery props: rings, gems, bead strings and stands."""

import math

from .palette import AQUA, LILAC, MINT, PINK, PLUM, TONES, WHITE, YELLOW, YELLOW_D, YELLOW_L
from .props import sparkle
from .svgkit import circle, ellipse, g, num, path, pts, rect


def gem_points(cx, cy, s):
    """A cut gem (a flat-topped diamond) centred near (cx, cy), about 2s wide."""
    return [(cx - s, cy - s * 0.35), (cx - s * 0.55, cy - s * 0.85), (cx + s * 0.55, cy - s * 0.85),
            (cx + s, cy - s * 0.35), (cx, cy + s * 0.95)]


def gem(doc, cx, cy, s, tone):
    light, main, dark = TONES[tone]
    fill = doc.linear([(0, light), (1, dark)], 0, 0, 1, 1)
    return g(
        path(pts(gem_points(cx, cy, s)), fill=fill, stroke_width=max(3, s / 6)),
        path(pts([(cx - s * 0.55, cy - s * 0.85), (cx - s * 0.2, cy - s * 0.35), (cx + s * 0.2, cy - s * 0.35),
                  (cx + s * 0.55, cy - s * 0.85)]), fill=WHITE, stroke=None, fill_opacity=0.55),
        path(f"M{num(cx - s)} {num(cy - s * 0.35)}H{num(cx + s)}", fill="none", stroke_width=max(2, s / 10),
             stroke_opacity=0.6),
    )


def ring(doc, cx, cy, r, tone="pink", band=YELLOW):
    """A ring standing up: a gold band centred on (cx, cy) with a gem on top."""
    metal = doc.linear([(0, YELLOW_L), (1, YELLOW_D)])
    w = r * 0.34
    return g(
        circle(cx, cy, r, fill="none", stroke=PLUM, stroke_width=w + 10),
        circle(cx, cy, r, fill="none", stroke=metal, stroke_width=w),
        path(f"M{num(cx - r * 0.7)} {num(cy - r * 0.5)}a{num(r)} {num(r)} 0 0 1 {num(r * 0.5)} {num(-r * 0.45)}",
             fill="none", stroke=WHITE, stroke_width=max(2, w * 0.3), stroke_linecap="round"),
        gem(doc, cx, cy - r - w * 0.1 - r * 0.5, r * 0.78, tone),
    )


def bead_string(cx, y0, span, sag, n, colors, r):
    """A necklace of beads hanging between (cx - span/2, y0) and (cx + span/2, y0)."""
    out = []
    for i in range(n):
        t = (i + 0.5) / n
        x = cx - span / 2 + span * t
        y = y0 + sag * 4 * t * (1 - t)
        out.append(circle(x, y, r, fill=colors[i % len(colors)], stroke_width=3.5))
        out.append(circle(x - r * 0.3, y - r * 0.3, r * 0.28, fill=WHITE, stroke=None))
    return g(*out)


def necklace_stand(doc, x, y, h):
    """A T-shaped stand with two bead necklaces; its foot's bottom centre at (x, y)."""
    wood = doc.linear([(0, TONES["lilac"][0]), (1, TONES["lilac"][1])], 0, 0, 1, 0)
    return g(
        rect(x - 60, y - 22, 120, 22, 11, fill=wood),
        rect(x - 9, y - h, 18, h - 18, 9, fill=wood),
        rect(x - 90, y - h - 10, 180, 22, 11, fill=wood),
        bead_string(x, y - h + 6, 150, 120, 13, [PINK, WHITE, LILAC, WHITE], 9),
        bead_string(x, y - h + 6, 120, 80, 10, [MINT, AQUA, YELLOW], 8),
        circle(x, y - h + 96, 14, fill=PINK), sparkle(x, y - h + 96, 8, fill=WHITE, stroke=None),
    )


def ring_cone(doc, x, y, h):
    """A cone-shaped ring holder with rings stacked on it; bottom centre at (x, y)."""
    velvet = doc.linear([(0, TONES["pink"][0]), (1, TONES["pink"][2])], 0, 0, 1, 0)
    parts = [ellipse(x, y - 6, h * 0.42, 12, fill=TONES["lilac"][1]),
             path(pts([(x - h * 0.28, y - 10), (x, y - h), (x + h * 0.28, y - 10)]), fill=velvet,
                  stroke_linejoin="round")]
    for k, (frac, tone) in enumerate(((0.3, "aqua"), (0.55, "mint"), (0.78, "lilac"))):
        cy = y - h * frac
        half = h * 0.28 * (1 - frac) + 8
        metal = doc.linear([(0, YELLOW_L), (1, YELLOW_D)])
        parts.append(ellipse(x, cy, half, 8, fill="none", stroke=PLUM, stroke_width=16))
        parts.append(ellipse(x, cy, half, 8, fill="none", stroke=metal, stroke_width=7))
        parts.append(gem(doc, x + (half * 0.1 if k % 2 else -half * 0.1), cy - 10, 10, tone))
    return g(*parts)


def jewel_box(doc, x, y, w, tone="mint"):
    """An open jewellery box with pearls; bottom-left corner at (x, y)."""
    light, main, dark = TONES[tone]
    h = w * 0.45
    body = doc.linear([(0, light), (1, main)])
    lid = doc.linear([(0, main), (1, dark)])
    pearls = [circle(x + w * (0.18 + 0.13 * i), y - h + 4 - 10 * math.sin(i * 0.9), 11, fill=WHITE,
                     stroke_width=3.5) for i in range(6)]
    return g(
        path(f"M{num(x + 6)} {num(y - h)}L{num(x + 20)} {num(y - h * 2.1)}H{num(x + w - 20)}L{num(x + w - 6)} {num(y - h)}Z",
             fill=lid),
        rect(x + 34, y - h * 1.9, w - 68, h * 0.7, 12, fill=TONES["pink"][0], stroke_width=4),
        *pearls,
        rect(x, y - h, w, h, 16, fill=body),
        rect(x + w / 2 - 14, y - h + 10, 28, 20, 6, fill=YELLOW, stroke_width=4),
    )

