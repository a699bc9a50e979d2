"""The sixty nail designs, as data: a base paint (a colour or a gradient along the nail), repeating
tiles over it, single motifs in the middle and a French tip. paint() draws one design on one nail."""

from dataclasses import dataclass

from shellart.palette import (AQUA, AQUA_L, LILAC, LILAC_L, MINT, MINT_D, MINT_L, PEACH, PEACH_L,
                              PINK, PINK_L, PINK_XL, WHITE, YELLOW, YELLOW_D, YELLOW_L)
from shellart.props import heart_d, sparkle_d
from shellart.svgkit import g, num, path, rect, PLUM

from . import tiles
from .shape import OUTLINE

# brighter polish colours next to the pastels
RED, CORAL, HOT, BERRY = "#FF5C7A", "#FF8A6E", "#FF4F9A", "#D8407E"
BLUE, SKY, TEAL, PURPLE = "#6E9CFF", "#8CC8FF", "#3FC7B4", "#9A6BE3"
NIGHT, GOLD, SILVER, TAN = "#3E3A7A", "#F2C14E", "#DCDCEA", "#F5D7A1"
BROWN, INK, GREEN, ORANGE = "#8B5A3C", "#4A2B45", "#7CCB6A", "#FFB14E"
RAINBOW = (RED, ORANGE, YELLOW, GREEN, SKY, PURPLE)


@dataclass(frozen=True)
class Design:
    base: object                  # "#RRGGBB" or a tuple of gradient stops, tip to cuticle
    tiles: tuple = ()             # (tile name, tile args, turn degrees)
    motif: tuple = None           # (motif name, args...)
    french: str = None            # colour of a French tip
    ink: str = None               # the pen tip's colour; the base colour by default

    @property
    def pen_colour(self):
        if self.ink:
            return self.ink
        return self.base if isinstance(self.base, str) else self.base[len(self.base) // 2]


def grad(*colours):
    return tuple(colours)


def bands(*colours):
    """Hard-edged bands of equal height (a gradient whose stops meet)."""
    n = len(colours)
    return tuple(("band", i / n, (i + 1) / n, c) for i, c in enumerate(colours))


def t(name, *args, turn=0):
    return (name, args, turn)


DESIGNS = (
    # 1-10 plain colours
    Design(PINK), Design(HOT), Design(RED), Design(CORAL), Design(YELLOW),
    Design(MINT), Design(AQUA), Design(BLUE), Design(LILAC), Design(PURPLE),
    # 11-18 gradients
    Design(grad(PINK_L, LILAC)), Design(grad(YELLOW, PEACH, PINK)), Design(grad(MINT_L, AQUA)),
    Design(grad(SKY, LILAC, PINK_L)), Design(grad(PURPLE, HOT, ORANGE)), Design(bands(*RAINBOW), ink=GREEN),
    Design(grad(NIGHT, PURPLE, PINK)), Design(grad(WHITE, PINK)),
    # 19-24 stripes
    Design(PINK_XL, (t("stripes", PINK, 10),)), Design(WHITE, (t("stripes", MINT, 9, turn=45),)),
    Design(YELLOW_L, (t("stripes", LILAC, 12, turn=90),)), Design(WHITE, (t("stripes", RED, 10, turn=-45),), ink=RED),
    Design(AQUA, (t("stripes", WHITE, 8, 0.35, turn=90),)), Design(bands(*RAINBOW), (t("stripes", WHITE, 12, 0.25, turn=45),), ink=YELLOW),
    # 25-29 dots
    Design(PINK, (t("dots", WHITE, 12, 2.4),)), Design(WHITE, (t("dots", HOT, 11, 2.2),), ink=HOT),
    Design(MINT, (t("dots", YELLOW, 14, 2.6), t("dots", PINK, 14, 1.6, turn=0))), Design(LILAC, (t("dots", YELLOW_L, 9, 1.4),)),
    Design(AQUA, (t("dots", WHITE, 20, 5),)),
    # 30-33 hearts
    Design(PINK_L, (t("hearts", RED, 16, 3.6),)), Design(LILAC, (t("hearts", WHITE, 14, 3),)),
    Design(WHITE, (t("hearts", PINK, 13, 2.8),), ink=PINK), Design(PEACH, motif=("heart", RED)),
    # 34-37 stars
    Design(NIGHT, (t("stars", YELLOW, 15, 4),)), Design(PINK, (t("stars", WHITE, 13, 3.2),)),
    Design(SKY, motif=("star", YELLOW)), Design(grad(NIGHT, PURPLE), (t("sparkles", WHITE, 12, 3),), motif=("moon", YELLOW_L)),
    # 38-41 flowers
    Design(MINT, (t("flowers", WHITE, YELLOW, 17, 5),)), Design(WHITE, (t("flowers", PINK, YELLOW, 15, 4.2),), ink=PINK),
    Design(YELLOW, motif=("flower", WHITE, ORANGE)), Design(LILAC_L, (t("flowers", PURPLE, WHITE, 11, 2.8),)),
    # 42-45 glitter
    Design(grad(YELLOW_L, GOLD), (t("glitter", (WHITE, YELLOW_D, "#FFF8D8"), 3),), ink=GOLD),
    Design(grad(WHITE, SILVER), (t("glitter", (WHITE, LILAC, SKY), 5),), ink=SILVER),
    Design(grad(PINK_L, HOT), (t("glitter", (WHITE, PINK_XL, YELLOW_L), 7),)),
    Design(bands(*RAINBOW), (t("glitter", (WHITE, WHITE, YELLOW_L), 11),), ink=SKY),
    # 46-49 French tips
    Design(PINK_XL, french=WHITE, ink=WHITE), Design(PEACH_L, french=HOT, ink=HOT),
    Design(LILAC_L, (t("dots", WHITE, 10, 1.5),), french=PURPLE, ink=PURPLE), Design(PINK_L, french=GOLD, ink=GOLD),
    # 50-53 animal prints
    Design(TAN, (t("leopard", BROWN, "#C98F55"),), ink=TAN), Design(WHITE, (t("zebra", INK),), ink=INK),
    Design(WHITE, (t("cow", INK),), ink=WHITE), Design(PINK_L, (t("leopard", BERRY, PINK),), ink=BERRY),
    # 54-60 more patterns and pictures
    Design(WHITE, (t("checks", PINK, 14),), ink=PINK), Design(MINT_L, (t("plaid", TEAL, WHITE),), ink=TEAL),
    Design(PEACH_L, (t("zigzag", CORAL, 12, 2.6),), ink=CORAL), Design(grad(SKY, BLUE), (t("waves", WHITE, 12, 2.2),), ink=BLUE),
    Design(RED, (t("seeds", YELLOW_L),), motif=("leaf", GREEN)), Design(WHITE, motif=("rainbow",), ink=SKY),
    Design(grad(AQUA_L, MINT), (t("sparkles", WHITE, 14, 3.4),), french=PINK, ink=MINT_D),
)

assert len(DESIGNS) == 60


def base_fill(doc, base):
    if isinstance(base, str):
        return base
    if base and base[0][0] == "band":
        stops = []
        for _, a, b, c in base:
            stops += [(a, c), (b, c)]
        return doc.linear(stops)
    n = len(base) - 1
    return doc.linear([(i / n, c) for i, c in enumerate(base)])


def tile_fill(doc, key, spec, scale):
    name, args, turn = spec
    children, size = getattr(tiles, name)(*args)
    if scale != 1:
        children = [g(*children, transform=f"scale({num(scale)})")]
        size *= scale
    return tiles.pattern(doc, f"{key}-{name}", size, *children, turn=turn)


def motif(spec, nail):
    """A single picture in the middle of the nail, sized to its width."""
    name, *args = spec
    mx, my = nail.middle
    s = nail.r * 0.5
    if name == "heart":
        return path(heart_d(mx, my, s), fill=args[0], stroke=PLUM, stroke_width=2.5)
    if name == "star":
        return path(tiles.star_d(mx, my, s * 1.1), fill=args[0], stroke=PLUM, stroke_width=2.5)
    if name == "flower":
        return tiles.flower(mx, my, s * 1.1, args[0], args[1])
    if name == "moon":
        cy = nail.tip + nail.r * 0.85
        return path(f"M{num(s * 0.3)} {num(cy - s)}A{num(s)} {num(s)} 0 1 0 {num(s * 0.3)} {num(cy + s)}"
                    f"A{num(s * 1.25)} {num(s * 1.25)} 0 0 1 {num(s * 0.3)} {num(cy - s)}Z", fill=args[0],
                    stroke=None)
    if name == "leaf":   # a strawberry's green cap over the free edge
        y = nail.tip + 0.5 * nail.r
        w = nail.box[2]
        return path(f"M{num(-w)} {num(nail.tip)}V{num(y)}Q{num(-w * 0.6)} {num(y + 12)} {num(-w * 0.3)} {num(y + 4)}"
                    f"Q0 {num(y + 16)} {num(w * 0.3)} {num(y + 4)}Q{num(w * 0.6)} {num(y + 12)} {num(w)} {num(y)}"
                    f"V{num(nail.tip)}Z", fill=args[0], stroke=PLUM, stroke_width=2.5)
    if name == "rainbow":
        arcs = []
        for i, c in enumerate(RAINBOW):
            rr = s * (1.2 - 0.14 * i)
            arcs.append(path(f"M{num(mx - rr)} {num(my + s * 0.4)}A{num(rr)} {num(rr)} 0 0 1 {num(mx + rr)} "
                             f"{num(my + s * 0.4)}", fill="none", stroke=c, stroke_width=s * 0.14))
        return g(*arcs, path(sparkle_d(mx, my - s * 1.1, s * 0.35), fill=YELLOW, stroke=None))
    raise ValueError(name)


def french_tip(colour, nail):
    x0, y0, x1, _ = nail.box
    yf = nail.tip + 0.42 * nail.r + 0.5 * nail.ext
    d = 0.12 * nail.r
    return path(f"M{num(x0)} {num(y0)}L{num(x0)} {num(yf + d)}Q0 {num(yf - 2 * d)} {num(x1)} {num(yf + d)}"
                f"L{num(x1)} {num(y0)}Z", fill=colour, stroke=None)


def shine(nail):
    r = nail.r
    return path(f"M{num(-0.36 * r)} {num(0.3 * r)}L{num(-0.36 * r)} {num(-0.55 * r - 0.5 * nail.ext)}",
                fill="none", stroke=WHITE, stroke_width=0.14 * r, stroke_linecap="round", stroke_opacity=0.7)


def paint(doc, number, nail, clip_url, key="dz", scale=1.0):
    """Design number (1..60) on the nail: everything inside the nail outline, the outline on top.

    A transparent box of the nail's size holds the element's bounds to the nail (clip paths do
    not count in bounds); every motif also stays inside that box."""
    design = DESIGNS[number - 1]
    outline = nail.outline()
    x0, y0, x1, y1 = nail.box
    inner = [path(outline, fill=base_fill(doc, design.base), stroke=None)]
    for i, spec in enumerate(design.tiles):
        inner.append(path(outline, fill=tile_fill(doc, f"{key}{number}-{i}", spec, scale), stroke=None))
    if design.motif:
        inner.append(motif(design.motif, nail))
    if design.french:
        inner.append(french_tip(design.french, nail))
    inner.append(shine(nail))
    return g(rect(x0, y0, x1 - x0, y1 - y0, fill=WHITE, stroke=None, fill_opacity=0),
             g(*inner, clip_path=clip_url),
             path(outline, fill="none", stroke=PLUM, stroke_width=OUTLINE * scale, stroke_linejoin="round"))
