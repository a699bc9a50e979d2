"""curtain.svg: the stage curtain, the stage badges with their icons and glow, and the tap hint."""

import math

from .drapes import pleats, tassel
from .jewels import ring
from .palette import *  # noqa: F401,F403
from .props import bottle, bubble, sparkle
from .svgkit import Doc, bold, circle, ellipse, g, num, path, pts, rect

CW, CH = 1280, 900          # curtain size, centred on (0,0)
BADGE_R = 80


def hem(doc, y, count):
    """The curtain's bottom edge: scallops with a gold braid and a tassel under every other one."""
    w = CW / count
    x0 = -CW / 2
    arcs = "".join(f"a{num(w / 2)} 34 0 0 0 {num(w)} 0" for _ in range(count))
    gold = doc.linear([(0, YELLOW_L), (1, YELLOW_D)])
    parts = [
        path(f"M{num(x0)} {num(y - 4)}V{num(y)}{arcs}V{num(y - 4)}Z", fill=PINK_D, stroke=None),
        rect(x0, y - 18, CW, 20, fill=gold, stroke=None),
        rect(x0, y - 20.5, CW, 5, fill=PLUM, stroke=None),
        rect(x0, y - 0.5, CW, 5, fill=PLUM, stroke=None),
    ]
    inner = "".join(f"a{num(w / 2)} 34 0 0 0 {num(w)} 0" for _ in range(count - 2))
    parts.append(path(f"M{num(x0 + 3)} {num(y + 11)}A{num(w / 2)} 34 0 0 0 {num(x0 + w)} {num(y)}{inner}"
                      f"A{num(w / 2)} 34 0 0 0 {num(-x0 - 3)} {num(y + 11)}", fill="none", stroke_width=5,
                      stroke_linecap="round"))
    for i in range(1, count, 2):
        parts.append(tassel(doc, x0 + i * w, y + 4, 20))
    return g(*parts)


def sash(doc, half_h):
    """A soft satin band across the middle, where the stage badges sit."""
    fill = doc.linear([(0, LILAC_L), (0.5, PINK_XL), (1, LILAC_L)])
    top = f"M{-CW / 2} {-half_h}" + "".join(
        f"Q{num(-CW / 2 + (i + 0.5) * 160)} {num(-half_h - 14 * (1 if i % 2 else -1))} {num(-CW / 2 + (i + 1) * 160)} {-half_h}"
        for i in range(8))
    bottom = "".join(
        f"Q{num(CW / 2 - (i + 0.5) * 160)} {num(half_h + 14 * (1 if i % 2 else -1))} {num(CW / 2 - (i + 1) * 160)} {half_h}"
        for i in range(8))
    d = top + f"L{CW / 2} {half_h}" + bottom + "Z"
    inset = f"scale({(CW - 6) / CW:.4f} 1)"
    return g(
        path(d, fill=PLUM, stroke=None, fill_opacity=0.15, transform="translate(0 10)"),
        path(d, fill=fill, stroke=None),
        path(top, fill="none", stroke_width=5, stroke_linecap="butt", transform=inset),
        path(f"M{CW / 2} {half_h}" + bottom, fill="none", stroke_width=5, stroke_linecap="butt", transform=inset),
        path(top, fill="none", stroke=WHITE, stroke_width=4, stroke_dasharray="12 10",
             transform=f"translate(0 16) {inset}"),
        path(f"M{CW / 2} {half_h}" + bottom, fill="none", stroke=WHITE, stroke_width=4, stroke_dasharray="12 10",
             transform=f"translate(0 -16) {inset}"),
    )


def curtain_panel(doc):
    half_w, half_h = CW / 2, CH / 2
    parts = [
        rect(-half_w, -half_h, CW, CH, fill="none", stroke=None),
        pleats(doc, -half_w, half_w, -half_h, half_h - 42, "pink", 16),
        rect(-half_w, -half_h, CW, 70, fill=doc.linear([(0, PINK_D), (1, PINK)]), stroke=None),
        rect(-half_w, -half_h + 70, CW, 5, fill=PLUM, stroke=None),
        sash(doc, 118),
        hem(doc, half_h - 40, 16),
    ]
    for x, y, s, c in ((-540, -300, 20, WHITE), (-380, -200, 12, YELLOW_L), (420, -320, 18, YELLOW_L),
                       (560, -180, 12, WHITE), (-560, 220, 14, YELLOW_L), (520, 250, 20, WHITE),
                       (-120, -330, 12, WHITE), (160, 300, 14, YELLOW_L), (-260, 320, 18, WHITE)):
        parts.append(sparkle(x, y, s, fill=c, stroke=None, fill_opacity=0.9))
    return g(*parts)


def badge(doc, done):
    """The round stage badge; done is the full-colour look, otherwise the still-to-come look."""
    r = BADGE_R
    if done:
        face = doc.radial([(0, PINK_XL), (0.7, PINK_L), (1, PINK)], cx=0.5, cy=0.35, r=0.65)
        rim = doc.linear([(0, YELLOW_L), (1, YELLOW_D)])
        lip = PINK_D
    else:
        face = doc.radial([(0, GREY_L), (1, GREY)], cx=0.5, cy=0.35, r=0.65)
        rim = doc.linear([(0, GREY_L), (1, GREY_D)])
        lip = GREY_D
    parts = [
        circle(0, 8, r, fill=lip),
        circle(0, 0, r, fill=rim),
        circle(0, 0, r - 14, fill=face),
    ]
    if done:
        parts += [
            ellipse(0, -r * 0.52, r * 0.5, r * 0.2, fill=WHITE, stroke=None, fill_opacity=0.6),
            circle(0, 0, r - 7, fill="none", stroke=WHITE, stroke_width=3, stroke_dasharray="3 9",
                   stroke_linecap="round", stroke_opacity=0.9),
            sparkle(-r * 0.72, -r * 0.62, 14, fill=WHITE, stroke_width=3),
            sparkle(r * 0.78, -r * 0.5, 9, fill=WHITE, stroke_width=2.5),
            circle(r * 0.7, r * 0.7, 26, fill=MINT),
            bold(f"M{num(r * 0.7 - 12)} {num(r * 0.7)}l8 9l16 -18", WHITE, 7, closed=False),
        ]
    else:
        parts += [
            circle(0, 0, r - 24, fill="none", stroke=WHITE, stroke_width=5, stroke_dasharray="1 13",
                   stroke_linecap="round"),
            circle(r * 0.7, r * 0.7, 26, fill=LILAC_L),
            lock(r * 0.7, r * 0.7 + 4),
        ]
    return g(*parts)


def lock(cx, cy):
    return g(
        path(f"M{num(cx - 8)} {num(cy - 4)}v-7a8 8 0 0 1 16 0v7", fill="none", stroke_width=5,
             stroke_linecap="round"),
        rect(cx - 13, cy - 6, 26, 20, 6, fill=YELLOW, stroke_width=4),
        circle(cx, cy + 3, 3, fill=PLUM, stroke=None),
    )


def silhouette(shapes, fill):
    """Path data drawn as one shape: every outline first, then every fill on top, so that the
    overlaps (fingers on a palm) show no inner lines."""
    return g(*(path(d, fill=PLUM, stroke_width=10) for d in shapes),
             *(path(d, fill=fill, stroke=None) for d in shapes))


def capsule_d(x0, y0, x1, y1, r):
    """A rounded bar from (x0, y0) to (x1, y1), r wide on each side."""
    ang = math.atan2(y1 - y0, x1 - x0)
    nx, ny = -math.sin(ang) * r, math.cos(ang) * r
    return (f"M{num(x0 + nx)} {num(y0 + ny)}L{num(x1 + nx)} {num(y1 + ny)}A{num(r)} {num(r)} 0 0 0 "
            f"{num(x1 - nx)} {num(y1 - ny)}L{num(x0 - nx)} {num(y0 - ny)}A{num(r)} {num(r)} 0 0 0 "
            f"{num(x0 + nx)} {num(y0 + ny)}Z")


def rrect_d(x, y, w, h, r):
    return (f"M{num(x + r)} {num(y)}H{num(x + w - r)}A{r} {r} 0 0 1 {num(x + w)} {num(y + r)}V{num(y + h - r)}"
            f"A{r} {r} 0 0 1 {num(x + w - r)} {num(y + h)}H{num(x + r)}A{r} {r} 0 0 1 {num(x)} {num(y + h - r)}"
            f"V{num(y + r)}A{r} {r} 0 0 1 {num(x + r)} {num(y)}Z")


def icon_care(doc):
    """An open hand with soap foam on the palm and bubbles around it."""
    skin = doc.linear([(0, SKIN), (1, SKIN_D)])
    shapes = [rrect_d(-26, -4, 52, 50, 22),
              capsule_d(-17, -30, -16, 4, 8), capsule_d(-3, -40, -3, 4, 8.5),
              capsule_d(11, -35, 10, 4, 8), capsule_d(24, -20, 21, 6, 7),
              capsule_d(-22, 30, -40, 8, 9)]
    foam = [(-10, 30, 10), (4, 26, 12), (17, 32, 9), (-2, 38, 9)]
    bubbles = [(38, -32, 14), (-40, -30, 11), (44, 12, 9), (20, -56, 8)]
    return g(
        silhouette(shapes, skin),
        path("M-17 -22v8M-3 -32v8M11 -27v8M23 -13v6", fill="none", stroke=WHITE, stroke_width=4,
             stroke_linecap="round", stroke_opacity=0.8),
        *(circle(x, y, r, fill=PLUM, stroke=PLUM, stroke_width=8) for x, y, r in foam),
        *(circle(x, y, r, fill=WHITE, stroke=None) for x, y, r in foam),
        *(g(bubble(x, y, r), circle(x, y, r, fill="none", stroke_width=3, stroke_opacity=0.6))
          for x, y, r in bubbles),
    )


def icon_polish(doc):
    return g(bottle(doc, 0, 52, 108, "lilac"), sparkle(36, -34, 12, fill=YELLOW, stroke_width=3),
             sparkle(-38, -8, 8, fill=WHITE, stroke_width=2.5))


def icon_ring(doc):
    return g(ring(doc, 0, 14, 34, "aqua"), sparkle(40, -34, 12, fill=YELLOW, stroke_width=3),
             sparkle(-42, -18, 8, fill=WHITE, stroke_width=2.5))


def glow(doc):
    """A soft burst of rays behind a badge."""
    fill = doc.radial([(0, YELLOW_L, 0.95), (0.55, YELLOW_L, 0.6), (1, WHITE, 0)], user=True, cx=0, cy=0, r=130)
    rays = []
    n = 12
    for i in range(n):
        a0, a1 = math.radians(i * 360 / n - 7), math.radians(i * 360 / n + 7)
        rays.append((0, 0))
        rays.append((130 * math.cos(a0), 130 * math.sin(a0)))
        rays.append((130 * math.cos(a1), 130 * math.sin(a1)))
    d = "".join(pts(rays[i:i + 3]) for i in range(0, len(rays), 3))
    return g(path(d, fill=fill, stroke=None), circle(0, 0, 100, fill=fill, stroke=None))


def hand_pointer(doc):
    """A pointing hand, its index fingertip at (0,0), leaning a little to the right."""
    skin = doc.linear([(0, SKIN), (1, SKIN_D)], 0, 0, 1, 0)
    shapes = [capsule_d(0, 12, 0, 60, 12),
              rrect_d(-12, 42, 52, 44, 18),
              capsule_d(26, 51, 38, 51, 9), capsule_d(26, 64, 40, 64, 9),
              capsule_d(24, 77, 36, 77, 8),
              capsule_d(-14, 60, 8, 70, 9)]
    return g(
        silhouette(shapes, skin),
        path("M22 43v8M24 58h12M24 71h10", fill="none", stroke_width=3.5, stroke_linecap="round",
             stroke_opacity=0.5),
        rect(-8, 2.5, 16, 14, 7, fill=PINK_L, stroke_width=3),
        rect(-10, 84, 48, 14, 7, fill=WHITE),
        rect(-2, 88, 10, 6, 3, fill=PINK_L, stroke=None),
        transform="rotate(-12) scale(0.86)",
    )


def build():
    doc = Doc("cur", (-660, -470, 1320, 940))
    badge_cell = (-150, -150, 300, 300)
    doc.add("curtain_panel", curtain_panel(doc))
    doc.add("badge_back_todo", badge(doc, False), cell=badge_cell)
    doc.add("badge_back_done", badge(doc, True), cell=badge_cell)
    doc.add("badge_icon_1", icon_care(doc), cell=badge_cell)
    doc.add("badge_icon_2", icon_polish(doc), cell=badge_cell)
    doc.add("badge_icon_3", icon_ring(doc), cell=badge_cell)
    doc.add("badge_glow", glow(doc), cell=badge_cell)
    doc.add("hand_pointer", hand_pointer(doc), cell=(-80, -40, 160, 160))
    return doc
