"""Scenery pieces for the full-stage backgrounds: walls, floors, bunting, furniture."""

import math

from .palette import PEACH, PLUM, TONES, WHITE, YELLOW, YELLOW_L
from .props import sparkle, scatter
from .svgkit import circle, el, g, num, path, rect, pts

W, H = 1280, 768


def wall(doc, top, bottom, y1=0, y2=H, stripe=None, stripe_w=36, gap=84):
    """A wall filling the stage width from y1 to y2 with optional soft stripes."""
    fill = doc.linear([(0, top), (1, bottom)])
    parts = [rect(0, y1, W, y2 - y1, fill=fill, stroke=None)]
    if stripe:
        parts.append(g(*(rect(x, y1, min(stripe_w, W - x), y2 - y1, fill=stripe, stroke=None,
                              fill_opacity=0.35) for x in range(18, W, gap))))
    return g(*parts)


def stage_frame():
    """An invisible stage-sized rectangle that pins a background's bounds to the stage."""
    return rect(0, 0, W, H, fill="none", stroke=None)


def hline(y, x1=0, x2=W, width=5, color=PLUM, **kw):
    """A straight horizontal rule as a thin rectangle (a stroked zero-height path confuses
    librsvg's bounds)."""
    return rect(x1, y - width / 2, x2 - x1, width, fill=color, stroke=None, **kw)


def band(fill, y1, y2, top_line=True, bottom_line=False):
    """A full-width strip whose outlines stop exactly at the stage edges (butt caps)."""
    parts = [rect(0, y1, W, y2 - y1, fill=fill, stroke=None)]
    for y, on in ((y1, top_line), (y2, bottom_line)):
        if on:
            parts.append(hline(y))
    return g(*parts)


def bunting(y, sag, colors, flags=14, x0=0, x1=W):
    """Triangle flags hanging from a sagging string across the stage."""
    def at(t):
        x = x0 + 3 + (x1 - x0 - 6) * t
        return x, y + sag * 4 * t * (1 - t)
    string = "M" + " L".join(f"{num(a)} {num(b)}" for a, b in (at(i / 40) for i in range(41)))
    parts = [path(string, fill="none", stroke_width=4, stroke_linecap="butt")]
    for i in range(flags):
        t0, t1 = (i + 0.15) / flags, (i + 0.85) / flags
        (ax, ay), (bx, by) = at(t0), at(t1)
        mx, my = at((t0 + t1) / 2)
        tip = (mx, my + 0.9 * (bx - ax))
        parts.append(path(pts([(ax, ay), (bx, by), tip]), fill=colors[i % len(colors)], stroke_width=4))
        parts.append(circle(mx, my + 0.32 * (bx - ax), (bx - ax) * 0.09, fill=WHITE, stroke=None,
                            fill_opacity=0.8))
    return g(*parts)


def floor(doc, y, top, bottom, plank=None, plank_gap=160):
    fill = doc.linear([(0, top), (1, bottom)])
    parts = [band(fill, y, H)]
    if plank:
        for i, x in enumerate(range(plank_gap // 2, W, plank_gap)):
            parts.append(rect(x + (i % 2) * 20 - 2, y + 16, 4, H - y - 16, fill=plank, stroke=None))
        parts.append(hline(y + 10, width=6, color=WHITE, fill_opacity=0.5))
    return g(*parts)


def wall_sparkles(seed, count, box, avoid=(), sizes=(8, 18)):
    """Little sparkles spread over free wall space, kept out of the avoid boxes."""
    out = []
    for x, y, k in scatter(seed, count * 4, box, 60):
        if any(a[0] <= x <= a[2] and a[1] <= y <= a[3] for a in avoid):
            continue
        s = sizes[0] + (sizes[1] - sizes[0]) * k
        fill = (WHITE, YELLOW_L, YELLOW)[int(k * 2.99)]
        out.append(sparkle(x, y, s, fill=fill, stroke=None, fill_opacity=0.9))
        if len(out) == count:
            break
    return g(*out)


def rounded_panels(x, y, w, h, n, color, alpha=0.5):
    """Inset panel outlines on a wainscot or cabinet front."""
    gap = 18
    pw = (w - gap * (n + 1)) / n
    return g(*(rect(x + gap + i * (pw + gap), y + gap, pw, h - 2 * gap, 18, fill="none",
                    stroke=color, stroke_width=4, stroke_opacity=alpha) for i in range(n)))


def knob(cx, cy, r=9, fill=YELLOW):
    return g(circle(cx, cy, r, fill=fill, stroke_width=4),
             circle(cx - r * 0.3, cy - r * 0.3, r * 0.3, fill=WHITE, stroke=None))


def plant(doc, x, y, h, pot="pink"):
    """A round potted plant standing with its pot's bottom centre at (x, y)."""
    light, main, dark = TONES[pot]
    leaf = doc.linear([(0, "#B6EBCF"), (1, "#6FCB9F")])
    leaves = []
    for ang in (-60, -30, 0, 30, 60):
        a = math.radians(ang - 90)
        lx, ly = x + math.cos(a) * h * 0.38, y - h * 0.45 + math.sin(a) * h * 0.4
        leaves.append(el("ellipse", cx=lx, cy=ly, rx=h * 0.11, ry=h * 0.24, fill=leaf, stroke=PLUM,
                         stroke_width=4, transform=f"rotate({ang} {num(lx)} {num(ly)})"))
    potfill = doc.linear([(0, light), (1, main)])
    return g(*leaves,
             path(f"M{num(x - h * 0.22)} {num(y - h * 0.36)}H{num(x + h * 0.22)}L{num(x + h * 0.17)} {num(y)}"
                  f"H{num(x - h * 0.17)}Z", fill=potfill),
             rect(x - h * 0.26, y - h * 0.42, h * 0.52, h * 0.1, h * 0.04, fill=dark))


def towel_stack(doc, x, y, w, tones):
    """Rolled towels stacked in a pyramid, bottom-left at (x, y)."""
    r = w / (2 * 3)
    parts = []
    rows = [(3, 0), (2, 1), (1, 2)]
    for count, row in rows:
        for i in range(count):
            cx = x + r + (i + row * 0.5) * 2 * r
            cy = y - r - row * 1.75 * r
            light, main, _ = TONES[tones[(i + row) % len(tones)]]
            parts.append(circle(cx, cy, r, fill=main))
            parts.append(circle(cx, cy, r * 0.62, fill=light, stroke_width=3.5))
            parts.append(path(f"M{num(cx)} {num(cy)}m-{num(r * 0.3)} 0a{num(r * 0.3)} {num(r * 0.3)} 0 1 1 "
                              f"{num(r * 0.3)} {num(r * 0.3)}", fill="none", stroke_width=3.5,
                              stroke_linecap="round"))
    return g(*parts)


def tiles(x, y, w, h, size, color, alpha=0.55, r=10):
    """A grid of rounded tile outlines inside the box."""
    out = []
    cols, rows = int(w // size), int(h // size)
    ox = x + (w - cols * size) / 2
    oy = y + (h - rows * size) / 2
    for i in range(cols):
        for j in range(rows):
            out.append(rect(ox + i * size + 4, oy + j * size + 4, size - 8, size - 8, r, fill="none",
                            stroke=color, stroke_width=3, stroke_opacity=alpha))
    return g(*out)


def window(doc, cx, cy, r):
    """A round window with sky and two clouds."""
    sky = doc.linear([(0, "#BFE6FA"), (1, "#E8F6FD")])
    return g(
        circle(cx, cy, r + 18, fill=WHITE),
        circle(cx, cy, r, fill=sky),
        cloud(cx - r * 0.3, cy - r * 0.15, r * 0.32),
        cloud(cx + r * 0.35, cy + r * 0.3, r * 0.24),
        path(f"M{num(cx - r)} {num(cy)}H{num(cx + r)}M{num(cx)} {num(cy - r)}V{num(cy + r)}", fill="none",
             stroke=WHITE, stroke_width=12),
        circle(cx, cy, r, fill="none"),
    )


def cloud(cx, cy, s):
    return path(f"M{num(cx - s * 1.2)} {num(cy + s * 0.4)}a{num(s * 0.5)} {num(s * 0.5)} 0 0 1 {num(s * 0.3)} {num(-s * 0.95)}"
                f"a{num(s * 0.7)} {num(s * 0.7)} 0 0 1 {num(s * 1.3)} {num(-s * 0.2)}"
                f"a{num(s * 0.55)} {num(s * 0.55)} 0 0 1 {num(s * 0.6)} {num(s * 1.15)}Z",
                fill=WHITE, stroke_width=3.5)


def duck(doc, x, y, s):
    """A rubber duck sitting with its bottom centre at (x, y), about 2s wide."""
    body = doc.linear([(0, YELLOW_L), (1, YELLOW)])
    return g(
        path(f"M{num(x - s)} {num(y - s * 0.55)}q{num(s * 0.1)} {num(s * 0.6)} {num(s)} {num(s * 0.55)}"
             f"q{num(s * 0.9)} 0 {num(s)} {num(-s * 0.7)}q{num(-s * 0.4)} {num(s * 0.15)} {num(-s * 0.7)} {num(-s * 0.1)}"
             f"q{num(-s * 0.6)} {num(-s * 0.3)} {num(-s * 1.3)} {num(s * 0.25)}Z", fill=body),
        circle(x + s * 0.25, y - s * 1.05, s * 0.5, fill=body),
        path(f"M{num(x + s * 0.68)} {num(y - s * 1.05)}q{num(s * 0.35)} {num(-s * 0.05)} {num(s * 0.45)} {num(s * 0.12)}"
             f"q{num(-s * 0.1)} {num(s * 0.18)} {num(-s * 0.47)} {num(s * 0.12)}Z", fill=PEACH, stroke_width=4),
        circle(x + s * 0.38, y - s * 1.18, s * 0.08, fill=PLUM, stroke=None),
        path(f"M{num(x - s * 0.55)} {num(y - s * 0.45)}q{num(s * 0.35)} {num(s * 0.35)} {num(s * 0.75)} {num(s * 0.05)}",
             fill="none", stroke_width=4, stroke_linecap="round"),
    )


def dispenser(doc, x, y, h, tone):
    """A pump bottle of soap, bottom centre at (x, y)."""
    light, main, dark = TONES[tone]
    body = doc.linear([(0, light), (1, main)], 0, 0, 1, 0)
    w = h * 0.5
    return g(
        path(f"M{num(x)} {num(y - h * 0.86)}V{num(y - h)}H{num(x + w * 0.6)}", fill="none", stroke_width=9,
             stroke_linecap="round"),
        path(f"M{num(x)} {num(y - h * 0.86)}V{num(y - h)}H{num(x + w * 0.6)}", fill="none", stroke=WHITE,
             stroke_width=3, stroke_linecap="round"),
        rect(x - w * 0.18, y - h * 0.86, w * 0.36, h * 0.14, 4, fill=WHITE),
        rect(x - w / 2, y - h * 0.74, w, h * 0.74, w * 0.3, fill=body),
        circle(x, y - h * 0.36, w * 0.2, fill=WHITE, stroke_width=3.5),
        rect(x - w * 0.34, y - h * 0.66, w * 0.1, h * 0.38, w * 0.05, fill=WHITE, stroke=None, fill_opacity=0.7),
    )
