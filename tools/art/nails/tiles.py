"""Repeating pattern tiles for the nail designs (SVG <pattern> in user units, anchored at the
nail's centre), and the defs helper that adds a pattern or clip path to a file once."""

import math

from care.pen import blob_d
from shellart.props import heart_d, scatter, sparkle_d
from shellart.svgkit import circle, el, g, num, path, rect


def define(doc, def_id, body):
    """Adds a <pattern> / <clipPath> to the file's defs once and returns its url()."""
    if def_id not in doc.defs:
        doc.defs[def_id] = (("def", def_id), body)
    return f"url(#{def_id})"


def pattern(doc, def_id, size, *children, turn=0, shift=(0, 0)):
    """A square tile size wide repeating from (shift) and turned by turn degrees."""
    transform = f"rotate({num(float(turn))})" if turn else None
    return define(doc, def_id, el("pattern", *children, id=def_id, patternUnits="userSpaceOnUse",
                                  x=shift[0], y=shift[1], width=size, height=size,
                                  patternTransform=transform))


def star_d(cx, cy, s, points=5, inner=0.45):
    out = []
    for i in range(points * 2):
        rr = s if i % 2 == 0 else s * inner
        a = math.pi * i / points - math.pi / 2
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return "M" + "L".join(f"{num(x)} {num(y)}" for x, y in out) + "Z"


def flower(cx, cy, s, petal, middle):
    petals = "".join(blob_d(cx + s * 0.55 * math.cos(a), cy + s * 0.55 * math.sin(a), [s * 0.45] * 6)
                     for a in (2 * math.pi * i / 5 - math.pi / 2 for i in range(5)))
    return g(path(petals, fill=petal, stroke=None), circle(cx, cy, s * 0.33, fill=middle, stroke=None))


def stagger(size, draw):
    """Motif at the tile's corners and middle, so the repeat reads as a staggered grid."""
    h = size / 2
    return [draw(0, 0), draw(size, 0), draw(0, size), draw(size, size), draw(h, h)]


# --- tiles: each returns the children of a tile and its size ---

def stripes(colour, size, share=0.5):
    return [rect(0, 0, size * share, size, fill=colour, stroke=None)], size


def dots(colour, size, r):
    return stagger(size, lambda x, y: circle(x, y, r, fill=colour, stroke=None)), size


def hearts(colour, size, s):
    return stagger(size, lambda x, y: path(heart_d(x, y, s), fill=colour, stroke=None)), size


def stars(colour, size, s):
    return stagger(size, lambda x, y: path(star_d(x, y, s), fill=colour, stroke=None)), size


def sparkles(colour, size, s):
    return stagger(size, lambda x, y: path(sparkle_d(x, y, s), fill=colour, stroke=None)), size


def flowers(petal, middle, size, s):
    return stagger(size, lambda x, y: flower(x, y, s, petal, middle)), size


def glitter(colours, seed, size=24):
    """Specks and tiny sparkles of several colours; the same on every tile edge (wrapped)."""
    out = []
    for i, (x, y, k) in enumerate(scatter(seed, 16, (0, 0, size, size), 4.2)):
        c = colours[i % len(colours)]
        for dx in (-size, 0, size):
            for dy in (-size, 0, size):
                px, py = x + dx, y + dy
                if -3 < px < size + 3 and -3 < py < size + 3:
                    out.append(path(sparkle_d(px, py, 2.6), fill=c, stroke=None) if k > 0.75
                               else circle(px, py, 0.9 + 0.9 * k, fill=c, stroke=None))
    return out, size


def checks(colour, size):
    h = size / 2
    return [rect(0, 0, h, h, fill=colour, stroke=None), rect(h, h, h, h, fill=colour, stroke=None)], size


def zigzag(colour, size, width):
    h = size / 2
    d = f"M-2 {num(h * 0.5)}L{num(h)} {num(-h * 0.1)}L{num(size + 2)} {num(h * 0.5)}"
    d2 = f"M-2 {num(h * 1.5)}L{num(h)} {num(h * 0.9)}L{num(size + 2)} {num(h * 1.5)}"
    return [path(d + d2, fill="none", stroke=colour, stroke_width=width, stroke_linejoin="miter")], size


def waves(colour, size, width):
    h = size / 2
    d = (f"M0 {num(h)}Q{num(size / 4)} {num(h - size / 4)} {num(h)} {num(h)}"
         f"T{num(size)} {num(h)}")
    return [path(d, fill="none", stroke=colour, stroke_width=width)], size


def leopard(ring, spot, size=26):
    out = []
    for x, y, t in ((6, 7, 0), (19, 18, 40), (19, 4, 80), (5, 20, 120)):
        for dx in (-size, 0, size):
            for dy in (-size, 0, size):
                cx, cy = x + dx, y + dy
                if -8 < cx < size + 8 and -8 < cy < size + 8:
                    out.append(path(blob_d(cx, cy, [5.2, 4.2, 5.6, 4.4, 5, 3.9], t), fill=spot, stroke=ring,
                                    stroke_width=2.2, stroke_dasharray="7 3"))
    return out, size


def zebra(colour, size=22):
    d = (f"M0 2C6 5 10 0 {size / 2} 3S{size - 4} 8 {size} 2V7C{size - 6} 11 13 6 {size / 2} 8S4 8 0 7Z"
         f"M0 13C5 16 9 12 {size / 2} 14S{size - 3} 18 {size} 13V17C{size - 5} 20 12 16 {size / 2} 18S4 19 0 17Z")
    return [path(d, fill=colour, stroke=None)], size


def cow(colour, size=34):
    return [path(blob_d(9, 10, [7, 5, 8, 6, 7, 5.5, 6.5], 10) + blob_d(26, 25, [6, 7.5, 5, 6.5, 5.5], 70)
                 + blob_d(28, 6, [3, 3.6, 2.8, 3.4], 0) + blob_d(9, 29, [3.4, 2.8, 3.6, 3], 30),
                 fill=colour, stroke=None)], size


def seeds(colour, size=12):
    return stagger(size, lambda x, y: path(f"M{num(x)} {num(y - 1.8)}Q{num(x + 1.4)} {num(y + 0.6)} {num(x)} "
                                           f"{num(y + 1.6)}Q{num(x - 1.4)} {num(y + 0.6)} {num(x)} {num(y - 1.8)}Z",
                                           fill=colour, stroke=None)), size


def plaid(a, b, size=20):
    return [rect(0, 6, size, 5, fill=a, stroke=None, fill_opacity=0.55),
            rect(6, 0, 5, size, fill=a, stroke=None, fill_opacity=0.55),
            rect(0, 15, size, 1.5, fill=b, stroke=None), rect(15, 0, 1.5, size, fill=b, stroke=None)], size
