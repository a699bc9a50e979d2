"""Small props shared by several pictures: sparkles, bubbles, polish bottles, hearts, shelves."""

import random

from .palette import PLUM, PLUM_SOFT, TONES, WHITE, YELLOW
from .svgkit import circle, ellipse, g, num, path, rect


def sparkle_d(cx, cy, s):
    """A four-point star with curved sides."""
    k = 0.18 * s
    return (f"M{num(cx)} {num(cy - s)}Q{num(cx + k)} {num(cy - k)} {num(cx + s)} {num(cy)}"
            f"Q{num(cx + k)} {num(cy + k)} {num(cx)} {num(cy + s)}"
            f"Q{num(cx - k)} {num(cy + k)} {num(cx - s)} {num(cy)}"
            f"Q{num(cx - k)} {num(cy - k)} {num(cx)} {num(cy - s)}Z")


def sparkle(cx, cy, s, fill=YELLOW, stroke=True, **kw):
    if stroke:
        kw.setdefault("stroke_width", max(2.5, min(5, s / 6)))
        return path(sparkle_d(cx, cy, s), fill=fill, **kw)
    return path(sparkle_d(cx, cy, s), fill=fill, stroke=None, **kw)


def bubble(cx, cy, r, alpha=1.0, tint=WHITE):
    """A soap bubble: pale ring with a shine."""
    return g(
        circle(cx, cy, r, fill=tint, fill_opacity=0.28 * alpha, stroke=WHITE, stroke_width=max(2, r / 9),
               stroke_opacity=0.9 * alpha),
        ellipse(cx - r * 0.38, cy - r * 0.4, r * 0.28, r * 0.17, fill=WHITE, stroke=None,
                transform=f"rotate(-35 {num(cx - r * 0.38)} {num(cy - r * 0.4)})", fill_opacity=0.9 * alpha),
        circle(cx + r * 0.42, cy + r * 0.38, r * 0.08, fill=WHITE, stroke=None, fill_opacity=0.8 * alpha))


def scatter(seed, count, box, min_gap=0):
    """Deterministic pseudo-random points inside box (x0, y0, x1, y1), kept apart by min_gap."""
    rnd = random.Random(seed)
    out = []
    tries = 0
    while len(out) < count and tries < count * 200:
        tries += 1
        p = (rnd.uniform(box[0], box[2]), rnd.uniform(box[1], box[3]), rnd.random())
        if all((p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2 >= min_gap ** 2 for q in out):
            out.append(p)
    return out


def bottle(doc, x, y, h, tone, cap=PLUM_SOFT):
    """A nail-polish bottle standing with its bottom centre at (x, y), h tall."""
    light, main, dark = TONES[tone]
    bw, bh = 0.62 * h, 0.56 * h
    cw, ch = 0.3 * h, 0.38 * h
    body = doc.linear([(0, light), (0.55, main), (1, dark)], 0, 0, 1, 0)
    capfill = doc.linear([(0, "#A77E9B"), (0.5, cap), (1, "#4A2240")], 0, 0, 1, 0)
    return g(
        ellipse(x, y + 2, bw * 0.55, h * 0.05, fill=PLUM, stroke=None, fill_opacity=0.15),
        rect(x - cw * 0.62, y - bh - 0.08 * h, cw * 1.24, 0.1 * h, 0.03 * h, fill=light),
        rect(x - cw / 2, y - bh - 0.06 * h - ch, cw, ch, cw * 0.35, fill=capfill),
        rect(x - bw / 2, y - bh, bw, bh, bw * 0.3, fill=body),
        rect(x - bw * 0.32, y - bh * 0.82, bw * 0.13, bh * 0.5, bw * 0.065, fill=WHITE, stroke=None,
             fill_opacity=0.75),
        circle(x - bw * 0.255, y - bh * 0.2, bw * 0.06, fill=WHITE, stroke=None, fill_opacity=0.75),
        rect(x - cw * 0.28, y - bh - 0.03 * h - ch * 0.95, cw * 0.16, ch * 0.6, cw * 0.08, fill=WHITE,
             stroke=None, fill_opacity=0.45),
    )


def heart_d(cx, cy, s):
    """A heart whose middle is at (cx, cy), about 2s wide."""
    return (f"M{num(cx)} {num(cy + s * 0.9)}"
            f"C{num(cx - s * 1.6)} {num(cy - s * 0.1)} {num(cx - s * 0.9)} {num(cy - s * 1.35)} {num(cx)} {num(cy - s * 0.55)}"
            f"C{num(cx + s * 0.9)} {num(cy - s * 1.35)} {num(cx + s * 1.6)} {num(cy - s * 0.1)} {num(cx)} {num(cy + s * 0.9)}Z")


def heart(cx, cy, s, fill, **kw):
    return path(heart_d(cx, cy, s), fill=fill, **kw)


def shelf(doc, x, y, w, tone="peach"):
    """A rounded wall shelf whose top surface is at y, from x to x + w, with two brackets."""
    light, main, dark = TONES[tone]
    board = doc.linear([(0, light), (1, main)])
    return g(
        rect(x, y + 6, w, 26, 10, fill=PLUM, stroke=None, fill_opacity=0.12),
        path(f"M{num(x + 30)} {num(y + 20)}v30q0 12 12 12h16", fill="none", stroke_width=6,
             stroke_linecap="round"),
        path(f"M{num(x + w - 30)} {num(y + 20)}v30q0 12 -12 12h-16", fill="none", stroke_width=6,
             stroke_linecap="round"),
        rect(x, y, w, 24, 12, fill=board),
        rect(x + 14, y + 5, w - 28, 6, 3, fill=WHITE, stroke=None, fill_opacity=0.6),
    )


def soft_shadow(cx, cy, rx, ry, opacity=0.14):
    return ellipse(cx, cy, rx, ry, fill=PLUM, stroke=None, fill_opacity=opacity)


def dots(seed, count, box, r, color, alpha):
    return g(*(circle(x, y, r * (0.6 + 0.4 * k), fill=color, stroke=None, fill_opacity=alpha)
               for x, y, k in scatter(seed, count, box, r * 4)))
