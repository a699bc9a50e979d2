"""backgrounds.svg: the six full-stage backgrounds, each drawn in stage units from (0,0)."""

import math

from .palette import *  # noqa: F401,F403  (the palette is a flat list of colour names)
from .props import bottle, bubble, dots, heart, scatter, shelf, soft_shadow, sparkle
from .scenery import (H, W, band, hline, bunting, dispenser, duck, floor, knob, plant, rounded_panels,
                      stage_frame, tiles, towel_stack, wall, wall_sparkles, window)
from .drapes import pleats, scallops, swept_drape
from .jewels import jewel_box, ring, ring_cone
from .svgkit import Doc, circle, el, ellipse, g, line_path, num, path, rect


def mirror(doc, cx, cy, rx, ry):
    """An oval vanity mirror with a ring of light bulbs."""
    frame = doc.linear([(0, PEACH_L), (1, PINK)])
    glass = doc.linear([(0, "#E9F7FB"), (0.6, LILAC_XL), (1, "#DDEAF8")], 0, 0, 0.4, 1)
    bulbs = []
    for i in range(16):
        x, y = cx + (rx + 2) * math.cos(2 * math.pi * i / 16), cy + (ry + 2) * math.sin(2 * math.pi * i / 16)
        bulbs.append(circle(x, y, 17, fill=YELLOW_L, stroke=YELLOW, stroke_width=7, stroke_opacity=0.45))
        bulbs.append(circle(x, y, 11, fill=WHITE, stroke_width=4))
    return g(
        ellipse(cx + 8, cy + 12, rx + 30, ry + 30, fill=PLUM, stroke=None, fill_opacity=0.1),
        ellipse(cx, cy, rx + 26, ry + 26, fill=frame),
        ellipse(cx, cy, rx - 8, ry - 8, fill=glass),
        path(f"M{num(cx - rx * 0.62)} {num(cy + ry * 0.1)}L{num(cx - rx * 0.1)} {num(cy - ry * 0.72)}"
             f"L{num(cx + rx * 0.12)} {num(cy - ry * 0.72)}L{num(cx - rx * 0.5)} {num(cy + ry * 0.32)}Z",
             fill=WHITE, stroke=None, fill_opacity=0.55),
        path(f"M{num(cx - rx * 0.3)} {num(cy + ry * 0.5)}L{num(cx + rx * 0.28)} {num(cy - ry * 0.45)}"
             f"L{num(cx + rx * 0.38)} {num(cy - ry * 0.3)}L{num(cx - rx * 0.2)} {num(cy + ry * 0.62)}Z",
             fill=WHITE, stroke=None, fill_opacity=0.4),
        *bulbs,
    )


def vanity(doc, x, y, w, h):
    """A table with drawers; its top surface at y."""
    top = doc.linear([(0, WHITE), (1, PINK_L)])
    front = doc.linear([(0, PINK_L), (1, PINK)])
    dw = (w - 60) / 2
    return g(
        rect(x + 20, y + 20, 20, h + 10, 8, fill=PINK_D),
        rect(x + w - 40, y + 20, 20, h + 10, 8, fill=PINK_D),
        rect(x + 10, y + 18, w - 20, h - 50, 20, fill=front),
        rect(x + 30, y + 36, dw, h - 86, 16, fill=PINK_L, stroke_width=4),
        rect(x + 30 + dw + 0, y + 36, dw, h - 86, 16, fill=PINK_L, stroke_width=4),
        knob(x + 30 + dw / 2, y + 36 + (h - 86) / 2),
        knob(x + 30 + dw * 1.5, y + 36 + (h - 86) / 2),
        rect(x - 14, y - 6, w + 28, 30, 15, fill=top),
    )


def bg_start(doc):
    parts = [
        stage_frame(),
        wall(doc, PINK_XL, "#FFD9E7", 0, 600, stripe=WHITE),
        bunting(6, 46, [PINK, LILAC, MINT, PEACH, YELLOW], flags=6, x0=0, x1=400),
        bunting(6, 46, [YELLOW, PEACH, MINT, LILAC, PINK], flags=6, x0=880, x1=W),
        band(LILAC_L, 560, 612),
        rounded_panels(0, 560, W, 60, 8, WHITE, 0.6),
        floor(doc, 612, LILAC, LILAC_D, plank="#9278C8"),
        ellipse(640, 712, 470, 48, fill=PINK_L, stroke_width=5),
        ellipse(640, 712, 420, 34, fill="none", stroke=WHITE, stroke_width=5, stroke_dasharray="14 12",
                stroke_opacity=0.8),
    ]
    for sx in (52, 952):
        for sy, seed in ((250, 1), (430, 2)):
            items = []
            tones = ["pink", "lilac", "mint", "peach", "aqua", "yellow"]
            for i in range(4):
                t = tones[(i + seed * 2 + (sx > 500)) % len(tones)]
                items.append(bottle(doc, sx + 42 + i * 65, sy, 82 - (i % 2) * 14, t))
            parts.append(shelf(doc, sx, sy, 276))
            parts.extend(items)
    parts.append(vanity(doc, 380, 520, 520, 190))
    parts.append(mirror(doc, 640, 292, 228, 196))
    parts += [bottle(doc, 440, 516, 64, "pink"), bottle(doc, 492, 516, 52, "lilac"),
              bottle(doc, 842, 516, 60, "mint")]
    parts.append(g(rect(760, 470, 50, 48, 14, fill=AQUA_L),
                   line_path("M774 470L766 420", PLUM, 10), line_path("M774 470L766 420", PEACH, 4),
                   line_path("M788 470L796 414", PLUM, 10), line_path("M788 470L796 414", LILAC, 4),
                   circle(766, 416, 8, fill=PINK), circle(797, 410, 8, fill=MINT)))
    parts.append(plant(doc, 1172, 700, 146, "mint"))
    parts.append(plant(doc, 100, 700, 130, "lilac"))
    parts.append(wall_sparkles(11, 22, (20, 90, 1260, 550),
                               avoid=[(40, 150, 340, 440), (940, 150, 1240, 440), (380, 60, 900, 540)]))
    parts.append(g(sparkle(470, 150, 22, fill=WHITE, stroke=None), sparkle(805, 390, 16, fill=WHITE, stroke=None),
                   sparkle(760, 150, 12, fill=WHITE, stroke=None)))
    doc.add("bg_start", *parts)


SPOUT = "M{x} {y}v-68q0 -40 40 -40h20q40 0 40 40v30"


def basin(doc, cx, y, w):
    """A white wash basin set into the counter top at y, with a curved tap and foamy water."""
    bowl = doc.linear([(0, WHITE), (1, "#E4E9F6")])
    water = doc.linear([(0, AQUA_L), (1, AQUA)])
    metal = doc.linear([(0, WHITE), (0.5, LILAC_L), (1, LILAC)], 0, 0, 1, 0)
    foam = [bubble(cx + dx, y + dy, r) for dx, dy, r in
            ((-120, -8, 16), (-80, -20, 22), (90, -14, 18), (130, -4, 12), (40, -26, 12), (-20, -18, 10))]
    return g(
        circle(cx - 120, y - 176, 22, fill=PINK_L), circle(cx - 120, y - 176, 8, fill=WHITE),
        circle(cx + 120, y - 176, 22, fill=AQUA_L), circle(cx + 120, y - 176, 8, fill=WHITE),
        path(SPOUT.format(x=cx - 50, y=y - 168), fill="none", stroke_width=42, stroke_linecap="round"),
        path(SPOUT.format(x=cx - 50, y=y - 168), fill="none", stroke=metal, stroke_width=32,
             stroke_linecap="round"),
        rect(cx - 82, y - 190, 64, 40, 16, fill=metal),
        path(f"M{cx - 56} {y - 240}q0 -26 30 -28", fill="none", stroke=WHITE, stroke_width=8,
             stroke_linecap="round"),
        rect(cx + 32, y - 214, 36, 16, 8, fill=LILAC),
        path(f"M{num(cx - w / 2 + 20)} {y + 10}q0 110 {num(w / 2 - 20)} 110q{num(w / 2 - 20)} 0 {num(w / 2 - 20)} -110Z",
             fill=bowl),
        ellipse(cx, y, w / 2, 50, fill=bowl),
        ellipse(cx, y + 4, w / 2 - 24, 34, fill=water),
        path(f"M{num(cx - w / 2 + 40)} {y + 6}q{num(w / 4 - 40)} 18 {num(w / 2 - 40)} 0", fill="none",
             stroke=WHITE, stroke_width=5, stroke_linecap="round", stroke_opacity=0.8),
        *foam,
    )


def bg_game2(doc):
    parts = [
        stage_frame(),
        wall(doc, MINT_XL, "#CDEFF0", 0, 560),
        tiles(0, 26, W, 494, 80, "#B4E3D6", 0.8),
        band(doc.linear([(0, WHITE), (1, "#DDF3F3")]), 0, 26, top_line=False, bottom_line=True),
        # The round window sits between the hands' index fingers, under the progress bar; the
        # top-left corner stays plain for the more-games button, which the nail steps' zoom pushes
        # towards the corner.
        window(doc, 640, 140, 58),
        shelf(doc, 930, 250, 280, tone="mint"),
        dispenser(doc, 980, 250, 96, "pink"), dispenser(doc, 1050, 250, 76, "lilac"),
        duck(doc, 1150, 250, 34),
        band(doc.linear([(0, WHITE), (1, PEACH_XL)]), 520, 560),
        band(doc.linear([(0, LILAC_L), (1, LILAC)]), 560, H),
        rounded_panels(0, 560, W, H - 560, 5, WHITE, 0.7),
        *(knob(x, 640) for x in (235, 287, 992, 1045)),
        basin(doc, 640, 520, 520),
        towel_stack(doc, 60, 520, 220, ["pink", "peach", "lilac"]),
        dispenser(doc, 1060, 520, 110, "mint"),
        duck(doc, 1170, 520, 40),
        plant(doc, 990, 520, 100, "peach"),
    ]
    for x, y, r in ((330, 460, 22), (380, 120, 34), (470, 250, 18), (800, 90, 28), (880, 380, 20),
                    (1190, 120, 22), (620, 170, 14), (330, 380, 14), (1230, 420, 16)):
        parts.append(bubble(x, y, r, tint=AQUA))
    doc.add("bg_game2", *parts)


def cushion(doc, cx, cy, w, h, tone):
    light, main, dark = TONES[tone]
    fill = doc.linear([(0, light), (1, main)])
    return g(
        soft_shadow(cx, cy + h * 0.42, w * 0.52, h * 0.22),
        rect(cx - w / 2, cy - h / 2, w, h, h / 2, fill=fill),
        rect(cx - w / 2 + 24, cy - h / 2 + 14, w - 48, h - 28, (h - 28) / 2, fill="none", stroke=WHITE,
             stroke_width=4, stroke_dasharray="12 10", stroke_opacity=0.9),
    )


def manicure_table(doc, y):
    """A wide table top seen from the front, its back edge at y; fills the stage below."""
    top = doc.linear([(0, PEACH_XL), (1, PEACH_L)])
    edge = doc.linear([(0, PEACH), (1, PEACH_D)])
    return g(
        band(top, y, H - 56),
        band(edge, H - 56, H),
        hline(y + 14, 40, W - 40, 6, WHITE, fill_opacity=0.7),
    )


def bg_game3(doc):
    """The manicure table. The hands lie on the cushion at the left (x 56..644, y 40..522); the
    grid panel and the buttons cover the right and the bottom, so the wall there stays plain."""
    parts = [
        stage_frame(),
        wall(doc, LILAC_XL, LILAC_L, 0, 470),
        dots(7, 70, (20, 20, 1260, 450), 7, WHITE, 0.8),
        manicure_table(doc, 470),
        cushion(doc, 350, 560, 500, 110, "mint"),
    ]
    # The bottles and the file on the table are props of their own (feedback.svg) that wiggle when
    # tapped; the table leaves their places at x 560..900, y 610..700 free.
    parts += [
        wall_sparkles(23, 10, (20, 20, 1260, 440), avoid=[(40, 20, 660, 470), (690, 80, 1070, 470),
                                                         (990, 0, 1260, 130)]),
    ]
    doc.add("bg_game3", *parts)


def arch(doc, cx, top, w, bottom):
    """A rounded arch niche in the wall from top to bottom."""
    fill = doc.linear([(0, LILAC_L), (1, PINK_L)])
    glow = doc.radial([(0, WHITE, 0.9), (1, WHITE, 0)])
    r = w / 2
    d = f"M{num(cx - r)} {num(bottom)}V{num(top + r)}a{num(r)} {num(r)} 0 0 1 {num(w)} 0V{num(bottom)}Z"
    inner = (f"M{num(cx - r + 22)} {num(bottom)}V{num(top + r)}a{num(r - 22)} {num(r - 22)} 0 0 1 {num(w - 44)} 0"
             f"V{num(bottom)}Z")
    return g(path(d, fill=PEACH_L), path(inner, fill=fill), ellipse(cx, top + r + 20, r * 0.8, r * 0.9,
                                                                     fill=glow, stroke=None))


def glass_counter(doc, y):
    """A jewellery display counter: glass top at y, a glass case with rings on cushions, a base."""
    glass = doc.linear([(0, "#E9F8FC"), (1, "#CBEAF4")])
    base = doc.linear([(0, LILAC), (1, LILAC_D)])
    parts = [band(doc.linear([(0, WHITE), (1, AQUA_L)]), y, y + 30, bottom_line=True),
             band(glass, y + 30, H - 70),
             band(base, H - 70, H)]
    # Two ring stands under the hands' cushion, clear of the more-games button at the left and of
    # the panel and the show button at the right.
    for i, cx in enumerate((400, 630)):
        tone = ("pink", "mint", "lilac", "aqua")[i]
        parts.append(ellipse(cx, y + 150, 95, 26, fill=TONES["pink"][1] if i % 2 == 0 else TONES["lilac"][1]))
        parts.append(ring(doc, cx - 40, y + 118, 22, tone))
        parts.append(ring(doc, cx + 40, y + 122, 18, ("peach", "aqua", "mint", "pink")[i]))
    for x in range(80, W, 240):
        parts.append(path(f"M{x} {y + 60}l60 -24M{x + 20} {y + 90}l90 -36", fill="none", stroke=WHITE,
                          stroke_width=8, stroke_linecap="round", stroke_opacity=0.7))
    # The base's two plates carry the labels of the more-games and show buttons.
    parts.append(rounded_panels(0, H - 70, 330, 70, 1, WHITE, 0.6))
    parts.append(rounded_panels(W - 330, H - 70, 330, 70, 1, WHITE, 0.6))
    return g(*parts)


def bg_game4(doc):
    """The jewellery counter. The hands lie in the arch at the left (x 56..644, y 40..522); the
    tabs, the grid panel and the buttons take the right."""
    parts = [
        stage_frame(),
        wall(doc, PEACH_XL, PEACH_L, 0, 500, stripe=WHITE, stripe_w=14, gap=60),
        bunting(6, 36, [PINK, MINT, LILAC, YELLOW], flags=16),
        arch(doc, 350, 40, 660, 500),
        ring_cone(doc, 1060, 500, 150),
        jewel_box(doc, 1160, 500, 110, "mint"),
        wall_sparkles(31, 14, (20, 90, 1260, 470), avoid=[(10, 30, 690, 500), (700, 40, 1010, 500),
                                                          (990, 0, 1260, 130), (980, 330, 1260, 500)]),
        glass_counter(doc, 500),
        cushion(doc, 350, 540, 500, 90, "pink"),
    ]
    doc.add("bg_game4", *parts)


def stage_floor(doc, y):
    boards = doc.linear([(0, PEACH_L), (1, PEACH)])
    front = doc.linear([(0, PINK), (1, PINK_D)])
    parts = [band(boards, y, H - 60), band(front, H - 60, H)]
    for i, x in enumerate(range(40, W, 80)):
        parts.append(circle(x + 20, H - 30, 11, fill=(YELLOW_L, WHITE)[i % 2], stroke_width=4))
    return g(*parts)


def bg_show(doc):
    back = doc.linear([(0, "#B893DB"), (1, "#8F6BC0")])
    spot = doc.radial([(0, WHITE, 0.55), (1, WHITE, 0)])
    parts = [
        stage_frame(),
        rect(0, 0, W, 620, fill=back, stroke=None),
        pleats(doc, 0, W, 0, 620, "lilac", 16),
        rect(0, 0, W, 620, fill=PLUM, stroke=None, fill_opacity=0.12),
        el("ellipse", cx=350, cy=300, rx=350, ry=300, fill=spot),
        stage_floor(doc, 620),
        el("ellipse", cx=350, cy=650, rx=330, ry=30, fill=WHITE, fill_opacity=0.35),
        swept_drape(doc, -1, 0, 270, 0, 650, 380, "pink"),
        swept_drape(doc, 1, W, W - 270, 0, 650, 380, "pink"),
        scallops(0, W, 70, 40, 10, PINK_D),
        rect(0, 0, W, 72, fill=doc.linear([(0, PINK), (1, PINK_D)]), stroke=None),
        hline(70, width=5),
        rect(0, 30, W, 14, fill=YELLOW, stroke=None),
        hline(30, width=4), hline(44, width=4),
        wall_sparkles(41, 16, (690, 100, 1010, 610), avoid=[(0, 0, 700, 560)], sizes=(10, 20)),
    ]
    # The hand and its frame fill the picture area (0,0)-(700,550) at the left; sparkles to its right.
    for x, y, c in ((760, 150, YELLOW), (990, 160, WHITE), (720, 590, WHITE), (975, 500, YELLOW),
                    (840, 300, WHITE), (1060, 110, YELLOW)):
        parts.append(sparkle(x, y, 18, fill=c))
    doc.add("bg_show", *parts)


def bg_preloader(doc):
    sky = doc.linear([(0, PINK_L), (0.55, LILAC_L), (1, MINT_L)], 0, 0, 1, 1)
    parts = [stage_frame(), rect(0, 0, W, H, fill=sky, stroke=None)]
    for x, y, r, c in ((150, 130, 150, WHITE), (1130, 640, 190, WHITE), (1060, 110, 90, PEACH_L),
                       (240, 650, 110, LILAC_XL), (660, 60, 70, MINT_XL)):
        parts.append(circle(x, y, min(r, x, y, W - x, H - y), fill=c, stroke=None, fill_opacity=0.45))
    for x, y, k in scatter(5, 26, (40, 40, W - 40, H - 40), 110):
        r = min(10 + 34 * k, x - 4, y - 4, W - x - 4, H - y - 4)
        parts.append(bubble(x, y, r, alpha=0.9))
    parts.append(wall_sparkles(17, 14, (30, 30, W - 30, H - 30), sizes=(10, 22)))
    for x, y, c in ((90, 380, PINK), (1215, 240, LILAC), (560, 700, MINT), (820, 40, PEACH)):
        parts.append(heart(x, y, 16, c, stroke_width=4))
    doc.add("bg_preloader", *parts)


BUILDERS = [bg_start, bg_game2, bg_game3, bg_game4, bg_show, bg_preloader]


def build():
    doc = Doc("bg", (0, 0, W, H))
    for make in BUILDERS:
        make(doc)
    return doc
