"""layers.svg: the coverage layers that the care steps rub on or off, registered like hand_base,
plus the eight callus spots and the small hints and progress bars shown over spots and nails.

A coverage step measures how much of a layer's painted area the strokes cover, so every layer is
painted solidly enough to be counted (fill-opacity 0.35 or more: well above the 1/16 threshold)
and keeps its pieces on the skin."""

import math

from shellart.palette import (AQUA, AQUA_D, AQUA_L, LILAC_L, LILAC_XL, MINT, MINT_D, MINT_L,
                              PINK_L, PINK_XL, WHITE, YELLOW, YELLOW_L)
from shellart.props import scatter, sparkle
from shellart.svgkit import Doc, circle, ellipse, g, num, path, rect, PLUM

from . import geometry as geo
from .hands import silhouette_d
from .pen import blob_d

DIRT, DIRT_D = "#B79C86", "#8F735F"


def points_on_skin(seed, count, gap, margin, keep_nails_clear=True):
    box = (-440, -330, 440, geo.WRIST_BOTTOM)
    pts = scatter(seed, count * 6, box, gap)
    out = [(x, y, k) for x, y, k in pts
           if geo.inside_hand(x, y, margin) and not (keep_nails_clear and geo.on_finger_tip(x, y, 6))]
    return out[:count]


def layer_dirt():
    """Grubby smudges and specks over the backs of the hands and the fingers."""
    parts = []
    for i, (x, y, k) in enumerate(points_on_skin(11, 34, 52, 16)):
        r = 14 + 12 * k
        radii = [r * (0.75 + 0.4 * ((i * 7 + j * 3) % 5) / 4) for j in range(7)]
        parts.append(path(blob_d(x, y, radii, turn=i * 37), fill=DIRT, stroke=DIRT_D, stroke_width=3,
                          fill_opacity=0.75))
        parts.append(circle(x - r * 0.3, y - r * 0.2, r * 0.18, fill=DIRT_D, stroke=None, fill_opacity=0.8))
    for x, y, k in points_on_skin(12, 40, 30, 8):
        parts.append(circle(x, y, 3 + 3 * k, fill=DIRT_D, stroke=None, fill_opacity=0.7))
    return g(*parts)


def layer_foam():
    """Thick soap foam: overlapping white puffs that cover both hands, with a few bubbles."""
    puffs = []
    for x in range(-430, 431, 34):
        for y in range(-330, geo.WRIST_BOTTOM, 34):
            jx = x + 9 * math.sin(y * 0.7 + x)
            jy = y + 9 * math.cos(x * 0.3 + y)
            if geo.inside_hand(jx, jy, 4):
                puffs.append((jx, jy, 26 + 8 * abs(math.sin(jx * 0.13 + jy * 0.07))))
    shade = [circle(x + 3, y + 5, r, fill=LILAC_L, stroke=None) for x, y, r in puffs]
    face = [circle(x, y, r - 3, fill=WHITE, stroke=None) for x, y, r in puffs]
    rims = [circle(x, y, r + 2, fill=PLUM, stroke=None, fill_opacity=0.35) for x, y, r in puffs]
    bubbles = []
    for i, (x, y, r) in enumerate(puffs[::7]):
        rr = 8 + (i % 3) * 4
        bubbles.append(circle(x + 6, y - 4, rr, fill=AQUA_L, stroke=AQUA_D, stroke_width=2.5, fill_opacity=0.8))
        bubbles.append(circle(x + 6 - rr * 0.35, y - 4 - rr * 0.35, rr * 0.25, fill=WHITE, stroke=None))
    return g(*rims, *shade, *face, *bubbles)


def drop(x, y, s, tone):
    """A water drop, pointed end up, s tall."""
    w = s * 0.62
    d = (f"M{num(x)} {num(y - s / 2)}C{num(x + w * 0.25)} {num(y - s * 0.2)} {num(x + w / 2)} {num(y)} "
         f"{num(x + w / 2)} {num(y + s * 0.16)}A{num(w / 2)} {num(w / 2)} 0 0 1 {num(x - w / 2)} {num(y + s * 0.16)}"
         f"C{num(x - w / 2)} {num(y)} {num(x - w * 0.25)} {num(y - s * 0.2)} {num(x)} {num(y - s / 2)}Z")
    light, main = tone
    return g(path(d, fill=main, stroke=AQUA_D, stroke_width=3, fill_opacity=0.8),
             ellipse(x - w * 0.18, y + s * 0.1, w * 0.12, s * 0.13, fill=WHITE, stroke=None, fill_opacity=0.9),
             circle(x + w * 0.16, y + s * 0.28, w * 0.06, fill=light, stroke=None))


def layer_water(seed, count):
    parts = []
    for i, (x, y, k) in enumerate(points_on_skin(seed, count, 44, 14, keep_nails_clear=False)):
        s = 26 + 22 * k
        parts.append(drop(x, y, s, (WHITE, AQUA if i % 3 else AQUA_L)))
    return g(*parts)


def layer_mask():
    """A creamy mint mask over the backs of the hands and the fingers, nails left free."""
    d = silhouette_d(finger_share=0.86, bottom=geo.WRIST_BOTTOM)
    swirls = []
    for x, y, k in points_on_skin(21, 16, 80, 30):
        swirls.append(path(f"M{num(x - 16)} {num(y)}q8 -12 16 0t16 0", fill="none", stroke=WHITE,
                           stroke_width=5, stroke_linecap="round", stroke_opacity=0.7))
    dots = [circle(x, y, 4 + 3 * k, fill=MINT_D, stroke=None, fill_opacity=0.8)
            for x, y, k in points_on_skin(22, 24, 50, 24)]
    # the rim is stroked under the fill so that the overlapping shapes show one outline
    return g(path(d, fill=MINT_D, stroke=MINT_D, stroke_width=8), path(d, fill=MINT_L, stroke=None),
             *dots, *swirls)


def layer_toner():
    """A rosy glow that settles on the skin, with sparkles: the last, finishing touch."""
    sparkles = [sparkle(x, y, 9 + 9 * k, fill=WHITE, stroke=None, fill_opacity=0.95)
                for x, y, k in points_on_skin(31, 22, 70, 20, keep_nails_clear=False)]
    return g(path(silhouette_d(bottom=geo.WRIST_BOTTOM), fill=PINK_L, stroke=None, fill_opacity=0.45),
             path(silhouette_d(finger_share=0.7, bottom=geo.WRIST_BOTTOM - 30), fill=WHITE, stroke=None,
                  fill_opacity=0.2),
             *sparkles)


# --- callus spots ------------------------------------------------------------------------

def callus(i):
    """A rough, dry patch: a peach-beige blob with cracks, about 50 units across."""
    radii = [22 + 5 * math.sin(i * 1.7 + j * 2.1) for j in range(9)]
    cracks = f"M-10 -6l6 5l-3 7M6 -9l2 7l7 3M-2 8l5 3"
    return g(path(blob_d(0, 0, radii, turn=i * 23), fill="#E9BFA0", stroke="#B78A6E", stroke_width=3.5),
             path(blob_d(-3, -3, [r * 0.55 for r in radii], turn=i * 23), fill="#F3D3BB", stroke=None),
             path(cracks, fill="none", stroke="#A77B61", stroke_width=2.5, stroke_linecap="round"),
             *(circle(x, y, 2, fill="#A77B61", stroke=None) for x, y in ((12, -2), (-12, 8), (2, 14))))


def spot_hint():
    """A dashed golden ring with a small arrow on top: rub here."""
    return g(circle(0, 0, 40, fill="none", stroke=YELLOW, stroke_width=6, stroke_dasharray="10 8",
                    stroke_linecap="round"),
             circle(0, 0, 40, fill="none", stroke=PLUM, stroke_width=2, stroke_opacity=0.5),
             path("M0 -46l-12 -16h7v-12h10v12h7Z", fill=YELLOW_L, stroke_width=3.5))


SPOT_BAR_W, SPOT_BAR_H = 80, 16


def spot_bar_back():
    return g(rect(1.5, -SPOT_BAR_H / 2 + 1.5, SPOT_BAR_W - 3, SPOT_BAR_H - 3, (SPOT_BAR_H - 3) / 2,
                  fill=LILAC_XL, stroke_width=3))


def spot_bar_fill(doc):
    face = doc.linear([(0, MINT_L), (1, MINT)])
    return g(rect(0, -SPOT_BAR_H / 2, SPOT_BAR_W, SPOT_BAR_H, fill=WHITE, stroke=None, fill_opacity=0),
             rect(4, -4, SPOT_BAR_W - 8, 8, 4, fill=face, stroke=None),
             rect(8, -3, SPOT_BAR_W - 16, 2, 1, fill=WHITE, stroke=None, fill_opacity=0.8))


HAND_CELL = (-470, -370, 940, 760)
SMALL_CELL = (-60, -80, 120, 120)


def build():
    doc = Doc("lay", (-470, -370, 940, 760))
    doc.add("layer_dirt", layer_dirt(), cell=HAND_CELL)
    doc.add("layer_foam", layer_foam(), cell=HAND_CELL)
    doc.add("layer_water_1", layer_water(41, 30), cell=HAND_CELL)
    doc.add("layer_water_2", layer_water(42, 44), cell=HAND_CELL)
    doc.add("layer_mask", layer_mask(), cell=HAND_CELL)
    doc.add("layer_toner", layer_toner(), cell=HAND_CELL)
    for i in range(1, 9):
        doc.add(f"callus_{i}", callus(i), cell=SMALL_CELL)
    doc.add("spot_hint", spot_hint(), cell=(-80, -90, 160, 160))
    doc.add("spot_bar_back", spot_bar_back(), cell=(-10, -50, 100, 100))
    doc.add("spot_bar_fill", spot_bar_fill(doc), cell=(-10, -50, 100, 100))
    return doc
