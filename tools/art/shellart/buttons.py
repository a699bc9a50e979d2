"""buttons.svg: round icon buttons and a label plate, each centred on (0,0).

A button is a glossy disc on a darker lip with a white icon outlined in plum, so that it reads
without words."""

import math

from .palette import *  # noqa: F401,F403
from .props import heart, sparkle
from .svgkit import Doc, bold, circle, ellipse, g, num, path, pts, rect

LIP = 8  # how far the darker base shows under a button


def disc(doc, r, tone):
    """The round button body."""
    light, main, dark = TONES[tone]
    face = doc.linear([(0, light), (0.55, main), (1, main)])
    return g(
        circle(0, LIP, r, fill=dark),
        circle(0, 0, r, fill=face),
        circle(0, 0, r - 9, fill="none", stroke=WHITE, stroke_width=4, stroke_opacity=0.55),
        ellipse(0, -r * 0.5, r * 0.56, r * 0.26, fill=WHITE, stroke=None, fill_opacity=0.45),
    )


def plate(doc, w, h, tone):
    light, main, dark = TONES[tone]
    face = doc.linear([(0, light), (0.55, main), (1, main)])
    r = h / 2
    return g(
        rect(-w / 2, -h / 2 + LIP, w, h, r, fill=dark),
        rect(-w / 2, -h / 2, w, h, r, fill=face),
        rect(-w / 2 + 9, -h / 2 + 9, w - 18, h - 18, r - 9, fill="none", stroke=WHITE, stroke_width=4,
             stroke_opacity=0.55),
        rect(-w / 2 + r * 0.6, -h / 2 + 12, w - r * 1.2, h * 0.2, h * 0.1, fill=WHITE, stroke=None,
             fill_opacity=0.45),
    )


def scaled(points, r, dx=0.0, dy=0.0):
    return [((x + dx) * r, (y + dy) * r) for x, y in points]


# --- icons: drawn for a unit radius and scaled by the button radius r ---

def icon_play(r):
    return bold(pts(scaled([(-0.28, -0.42), (0.46, 0), (-0.28, 0.42)], r, dx=0.04)), WHITE, r * 0.12)


def icon_arrow(r, direction=1):
    p = [(-0.5, -0.17), (0.04, -0.17), (0.04, -0.44), (0.54, 0), (0.04, 0.44), (0.04, 0.17), (-0.5, 0.17)]
    return bold(pts([(x * direction * r, y * r) for x, y in p]), WHITE, r * 0.08)


def icon_replay(r):
    """A clockwise circular arrow; the head sits at the upper left, pointing into the gap."""
    rr = r * 0.38
    a, b = math.radians(-50), math.radians(220)
    ax, ay = rr * math.cos(a), rr * math.sin(a)
    bx, by = rr * math.cos(b), rr * math.sin(b)
    tx, ty = -math.sin(b), math.cos(b)          # direction of travel at the end
    nx, ny = math.cos(b), math.sin(b)           # outwards
    tip = (bx + tx * rr * 0.55, by + ty * rr * 0.55)
    base = (bx - tx * rr * 0.05, by - ty * rr * 0.05)
    head = pts([tip, (base[0] + nx * rr * 0.58, base[1] + ny * rr * 0.58),
                (base[0] - nx * rr * 0.58, base[1] - ny * rr * 0.58)])
    arc = f"M{num(ax)} {num(ay)}A{num(rr)} {num(rr)} 0 1 1 {num(bx)} {num(by)}"
    return g(bold(arc, WHITE, r * 0.16, closed=False), bold(head, WHITE, r * 0.06))


def icon_grid(r):
    s, gap = r * 0.34, r * 0.1
    colours = [PINK_L, MINT_L, LILAC_L, YELLOW_L]
    out = []
    for i, (cx, cy) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        x = cx * (gap / 2 + s / 2) - s / 2
        y = cy * (gap / 2 + s / 2) - s / 2
        out.append(rect(x, y, s, s, s * 0.26, fill=colours[i], stroke_width=5))
        out.append(rect(x + s * 0.18, y + s * 0.16, s * 0.22, s * 0.14, s * 0.07, fill=WHITE, stroke=None))
    return g(*out)


def icon_save(doc, r):
    x0, y0, w, h = -0.48 * r, -0.42 * r, 0.78 * r, 0.66 * r
    sky = doc.linear([(0, AQUA_L), (1, WHITE)])
    hill = f"M{num(x0 + 6)} {num(y0 + h - 6)}Q{num(x0 + w * 0.3)} {num(y0 + h * 0.45)} {num(x0 + w * 0.55)} {num(y0 + h * 0.7)}" \
           f"Q{num(x0 + w * 0.75)} {num(y0 + h * 0.55)} {num(x0 + w - 6)} {num(y0 + h * 0.72)}V{num(y0 + h - 6)}Z"
    arrow = [(-0.1, -0.2), (0.1, -0.2), (0.1, 0.02), (0.24, 0.02), (0, 0.3), (-0.24, 0.02), (-0.1, 0.02)]
    return g(
        rect(x0, y0, w, h, r * 0.1, fill=WHITE, stroke_width=5),
        rect(x0 + 8, y0 + 8, w - 16, h - 16, r * 0.05, fill=sky, stroke=None),
        path(hill, fill=MINT, stroke_width=4),
        circle(x0 + w * 0.72, y0 + h * 0.3, r * 0.08, fill=YELLOW, stroke_width=4),
        circle(0.28 * r, 0.26 * r, 0.3 * r, fill=PINK, stroke_width=5),
        bold(pts(scaled(arrow, r, dx=0.28, dy=0.24)), WHITE, r * 0.04),
    )


def icon_print(r):
    return g(
        rect(-0.3 * r, -0.5 * r, 0.6 * r, 0.42 * r, r * 0.05, fill=WHITE, stroke_width=5),
        rect(-0.52 * r, -0.16 * r, 1.04 * r, 0.48 * r, r * 0.14, fill=LILAC_L, stroke_width=5),
        circle(0.36 * r, -0.02 * r, r * 0.05, fill=MINT, stroke_width=3),
        rect(-0.36 * r, 0.12 * r, 0.72 * r, 0.08 * r, r * 0.04, fill=PLUM, stroke=None),
        rect(-0.28 * r, 0.16 * r, 0.56 * r, 0.4 * r, r * 0.04, fill=WHITE, stroke_width=5),
        heart(0, 0.36 * r, r * 0.1, PINK, stroke_width=3),
    )


def icon_note(r):
    stems = f"M{num(-0.16 * r)} {num(0.28 * r)}V{num(-0.36 * r)}L{num(0.36 * r)} {num(-0.46 * r)}V{num(0.2 * r)}"
    return g(
        bold(stems, WHITE, r * 0.12, closed=False),
        ellipse(-0.3 * r, 0.3 * r, r * 0.19, r * 0.15, fill=WHITE, stroke_width=5,
                transform=f"rotate(-20 {num(-0.3 * r)} {num(0.3 * r)})"),
        ellipse(0.22 * r, 0.22 * r, r * 0.19, r * 0.15, fill=WHITE, stroke_width=5,
                transform=f"rotate(-20 {num(0.22 * r)} {num(0.22 * r)})"),
    )


def icon_speaker(r, waves=True):
    body = [(-0.5, -0.16), (-0.24, -0.16), (0.04, -0.42), (0.04, 0.42), (-0.24, 0.16), (-0.5, 0.16)]
    out = [bold(pts(scaled(body, r, dx=0.02)), WHITE, r * 0.08)]
    if waves:
        for rr in (0.26, 0.46):
            a = rr * r
            out.append(bold(f"M{num(0.14 * r + a * 0.5)} {num(-a * 0.87)}A{num(a)} {num(a)} 0 0 1 "
                            f"{num(0.14 * r + a * 0.5)} {num(a * 0.87)}", WHITE, r * 0.09, closed=False))
    return g(*out)


def icon_slash(r):
    return bold(f"M{num(-0.5 * r)} {num(-0.5 * r)}L{num(0.5 * r)} {num(0.5 * r)}", PINK_D, r * 0.12, closed=False)


def icon_check(r):
    return bold(f"M{num(-0.38 * r)} {num(0.02 * r)}L{num(-0.1 * r)} {num(0.3 * r)}L{num(0.42 * r)} {num(-0.3 * r)}",
                WHITE, r * 0.17, closed=False)


def icon_cross(r):
    a = 0.3 * r
    return bold(f"M{num(-a)} {num(-a)}L{num(a)} {num(a)}M{num(a)} {num(-a)}L{num(-a)} {num(a)}", WHITE, r * 0.17,
                closed=False)


def build():
    doc = Doc("btn", (-160, -160, 320, 320))
    big, mid, small = 104, 78, 44
    doc.add("btn_play", disc(doc, big, "pink"), icon_play(big),
            sparkle(-big * 0.62, -big * 0.55, 14, fill=WHITE, stroke_width=3))
    doc.add("btn_more", disc(doc, mid, "peach"), icon_grid(mid))
    doc.add("btn_next", disc(doc, mid, "mint"), icon_arrow(mid, 1))
    doc.add("btn_back", disc(doc, small, "peach"), icon_arrow(small, -1))
    doc.add("btn_replay", disc(doc, mid, "lilac"), icon_replay(mid))
    doc.add("btn_save", disc(doc, mid, "aqua"), icon_save(doc, mid))
    doc.add("btn_print", disc(doc, mid, "yellow"), icon_print(mid))
    doc.add("btn_music_on", disc(doc, small, "pink"), icon_note(small))
    doc.add("btn_music_off", disc(doc, small, "grey"), icon_note(small), icon_slash(small))
    doc.add("btn_effects_on", disc(doc, small, "lilac"), icon_speaker(small))
    doc.add("btn_effects_off", disc(doc, small, "grey"), icon_speaker(small, waves=False), icon_slash(small))
    doc.add("btn_ok", disc(doc, mid, "mint"), icon_check(mid))
    doc.add("btn_close", disc(doc, small, "pink"), icon_cross(small))
    doc.add("btn_label_plate", plate(doc, 260, 90, "pink"))
    return doc
