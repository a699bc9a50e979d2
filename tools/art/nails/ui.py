"""The stages' controls: the grid panels, the nail-length items, the page, eraser and show buttons,
the zoom bar, the decoration tool bar, the accessory tabs and the show page's frame.

Buttons follow the shell's (shellart.buttons): a glossy disc on a darker lip, a white icon."""

import math

from care.hands import LENGTHS, nail_outline, tip_band
from care.pen import Pen
from shellart.buttons import disc, icon_arrow, icon_cross
from shellart.palette import (LILAC, LILAC_L, LILAC_XL, MINT_D, PINK, PINK_D, PINK_L, PINK_XL, SKIN,
                              WHITE, YELLOW, YELLOW_D, YELLOW_L)
from shellart.props import heart_d, sparkle
from shellart.svgkit import Doc, circle, g, num, path, pts, rect, PLUM

from . import jewels, paintfiles

SMALL, MID = 44, 78            # button radii: 96 and 164 units with the outline and lip
ZOOM_W, ZOOM_H = 310, 60
PANEL_W, PANEL_H = 384, 480    # the nail-art panel: a 4 x 5 grid at a pitch of 90
ZOOM_MIN, ZOOM_MAX = 55, 255   # where the knob can be, in the bar's units


def card(doc, w, h, tone="lilac"):
    light, main = (LILAC_XL, LILAC_L) if tone == "lilac" else (PINK_XL, PINK_L)
    face = doc.linear([(0, light), (1, main)])
    return g(rect(-w / 2 + 6, -h / 2 + 10, w, h, 34, fill=PLUM, stroke=None, fill_opacity=0.16),
             rect(-w / 2, -h / 2, w, h, 34, fill=face),
             rect(-w / 2 + 12, -h / 2 + 12, w - 24, h - 24, 24, fill="none", stroke=WHITE, stroke_width=4,
                  stroke_dasharray="10 9", stroke_linecap="round"),
             sparkle(w / 2 - 22, -h / 2 + 24, 10, fill=YELLOW_L, stroke_width=2.5),
             sparkle(-w / 2 + 22, h / 2 - 26, 8, fill=WHITE, stroke_width=2.5))


FINGER_R = 17   # the finger in a length item: a fingertip standing up from the disc's bottom


def length_item(k):
    """Grid item for nail length k: a fingertip standing in a white disc with a pink nail of that
    length, the fingertip at the same height in all six, so the nail's reach tells them apart."""
    r, disc = FINGER_R, SMALL - 2
    nail_y = 10                                    # the nail's centre: where the fingertip ends
    foot = math.sqrt(disc ** 2 - r ** 2)           # where the finger's sides meet the disc's rim
    finger = (f"M{num(-r)} {num(foot)}V{num(nail_y)}A{num(r)} {num(r)} 0 0 1 {num(r)} {num(nail_y)}"
              f"V{num(foot)}A{num(disc)} {num(disc)} 0 0 1 {num(-r)} {num(foot)}Z")
    ext = LENGTHS[k - 1] * r
    edge, tip = -0.62 * r - 0.5 * ext, -0.98 * r - ext
    pen = Pen(0, nail_y, 0)
    nail = nail_outline(pen, r, edge, tip)
    parts = [circle(0, 0, disc, fill=WHITE, stroke_width=4),
             path(finger, fill=SKIN, stroke_width=3.5),
             path(nail, fill=PINK, stroke_width=3.5)]
    if ext:
        parts.append(path(tip_band(Pen(0, nail_y, 0), r, edge, tip), fill=WHITE, stroke=None))
        parts.append(path(nail, fill="none", stroke_width=3.5))
    parts += [path(Pen(0, nail_y, 0).M(-0.36 * r, 0.25 * r).L(-0.36 * r, -0.4 * r).d(), fill="none", stroke=WHITE,
                   stroke_width=3, stroke_linecap="round", stroke_opacity=0.8),
              circle(0, 0, disc - 7, fill="none", stroke=LILAC_L, stroke_width=3)]
    return g(*parts)


def sticker_back():
    """The disc a sticker stands on in its grid, as large as a design swatch's cell allows."""
    return g(circle(0, 0, 42, fill=LILAC_XL, stroke_width=4),
             circle(0, 0, 35, fill="none", stroke=WHITE, stroke_width=3, stroke_dasharray="7 6",
                    stroke_linecap="round"))


def swatch_mark():
    """The mark of the chosen swatch: a golden ring round it and a green tick badge at its corner."""
    return g(circle(0, 0, 45, fill="none", stroke=PLUM, stroke_width=11),
             circle(0, 0, 45, fill="none", stroke=YELLOW, stroke_width=6),
             circle(29, -29, 13, fill=MINT_D, stroke_width=3.5),
             path("M23 -29l4.5 5l8 -10", fill="none", stroke=WHITE, stroke_width=4, stroke_linecap="round",
                  stroke_linejoin="round"))


def page_icon(r):
    """Two stacked cards with an arrow: the next page of a grid."""
    k = r / SMALL
    return g(rect(-24 * k, -20 * k, 30 * k, 36 * k, 6 * k, fill=LILAC_XL, stroke_width=3.5),
             rect(-16 * k, -12 * k, 30 * k, 36 * k, 6 * k, fill=WHITE, stroke_width=3.5),
             g(icon_arrow(r * 0.55), transform=f"translate({num(12 * k)} {num(6 * k)})"))


def eraser_icon(doc):
    return g(paintfiles.eraser(doc), transform="translate(-22 26) scale(0.36)")


def zoom_track(doc):
    face = doc.linear([(0, LILAC_XL), (1, LILAC_L)])
    h = ZOOM_H
    plus = "M14 0H30M22 -8V8"
    minus = f"M{ZOOM_W - 30} 0H{ZOOM_W - 14}"
    return g(rect(2, -h / 2 + 2, ZOOM_W - 4, h - 4, (h - 4) / 2, fill=face, stroke_width=4),
             rect(ZOOM_MIN, -5, ZOOM_MAX - ZOOM_MIN, 10, 5, fill=LILAC, stroke_width=3),
             *(circle(x, 0, 3, fill=WHITE, stroke=None) for x in range(ZOOM_MIN + 25, ZOOM_MAX, 50)),
             path(plus, fill="none", stroke=PLUM, stroke_width=5, stroke_linecap="round"),
             path(minus, fill="none", stroke=PLUM, stroke_width=5, stroke_linecap="round"))


def zoom_knob(doc):
    face = doc.linear([(0, PINK_L), (1, PINK)])
    return g(circle(0, 4, 40, fill=PINK_D), circle(0, 0, 40, fill=face),
             circle(-8, -8, 19, fill="none", stroke=WHITE, stroke_width=6),
             path("M6 6L19 19", fill="none", stroke=WHITE, stroke_width=8, stroke_linecap="round"))


def turn_icon(r):
    """Two curved arrows round a square corner: turn and size the sticker."""
    a = r * 0.42
    arc = f"M{num(-a)} {num(-a * 0.2)}A{num(a)} {num(a)} 0 0 1 {num(a * 0.2)} {num(-a)}"
    arc2 = f"M{num(a)} {num(a * 0.2)}A{num(a)} {num(a)} 0 0 1 {num(-a * 0.2)} {num(a)}"
    heads = (pts([(a * 0.2 - 2, -a - 9), (a * 0.2 + 11, -a), (a * 0.2 - 2, -a + 9)])
             + pts([(-a * 0.2 + 2, a + 9), (-a * 0.2 - 11, a), (-a * 0.2 + 2, a - 9)]))
    return g(path(arc + arc2, fill="none", stroke=PLUM, stroke_width=11, stroke_linecap="round"),
             path(arc + arc2, fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round"),
             path(heads, fill=WHITE, stroke_width=3.5))


def toolbar_ring():
    return g(circle(0, 0, 76, fill="none", stroke=WHITE, stroke_width=5, stroke_dasharray="12 10",
                    stroke_linecap="round"),
             circle(0, 0, 76, fill="none", stroke=PLUM, stroke_width=2, stroke_dasharray="12 10",
                    stroke_opacity=0.6))


def show_icon(r):
    """A star on a little stage: show the finished hand."""
    k = r / MID
    return g(path(pts([(-40 * k, 28 * k), (40 * k, 28 * k), (32 * k, 40 * k), (-32 * k, 40 * k)]), fill=WHITE,
                  stroke_width=4),
             path(_star(0, -6 * k, 32 * k), fill=YELLOW_L, stroke_width=5),
             sparkle(-34 * k, -30 * k, 9 * k, fill=WHITE, stroke_width=3),
             sparkle(36 * k, -20 * k, 7 * k, fill=WHITE, stroke_width=3))


def _star(cx, cy, s):
    from .tiles import star_d
    return star_d(cx, cy, s, inner=0.5)


def tab(doc, tone, icon):
    light, main = (PINK_L, PINK) if tone == "pink" else (LILAC_L, LILAC)
    face = doc.linear([(0, light), (1, main)])
    return g(path("M-75 46V-26Q-75 -46 -55 -46H55Q75 -46 75 -26V46Z", fill=face, stroke_width=4.5),
             path("M-62 -30Q-62 -36 -54 -36H-10", fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round",
                  stroke_opacity=0.7),
             icon)


# The show frame is drawn at stage size round the picture area (0,0)-(700,550) that the show
# screen saves: its square outer edge lies just outside that area, so the saved picture is all
# frame and hand, with no curtain at its edges or corners.
FRAME_W, FRAME_H, FRAME_BAND = 704, 554, 26
LEDGE_H = 46   # the ledge the frame stands on, which hides the wrists' cuffs below the frame


def show_frame(doc):
    """A gold frame around the finished hand: square outside, rounded opening, corner hearts,
    standing on a ledge."""
    w, h, band = FRAME_W, FRAME_H, FRAME_BAND
    gold = doc.linear([(0, YELLOW_L), (0.5, YELLOW), (1, YELLOW_D)], 0, 0, 1, 1)
    wood = doc.linear([(0, PINK_L), (1, PINK_D)])
    outer = f"M{-w / 2} {-h / 2}H{w / 2}V{h / 2}H{-w / 2}Z"
    iw, ih = w - 2 * band, h - 2 * band
    inner = f"M{-iw / 2} {-ih / 2 + 24}V{ih / 2 - 24}Q{-iw / 2} {ih / 2} {-iw / 2 + 24} {ih / 2}H{iw / 2 - 24}" \
            f"Q{iw / 2} {ih / 2} {iw / 2} {ih / 2 - 24}V{-ih / 2 + 24}Q{iw / 2} {-ih / 2} {iw / 2 - 24} {-ih / 2}" \
            f"H{-iw / 2 + 24}Q{-iw / 2} {-ih / 2} {-iw / 2} {-ih / 2 + 24}Z"
    beads = [circle(x, y, 4.5, fill=WHITE, stroke=None, fill_opacity=0.85)
             for x in range(-w // 2 + 60, w // 2 - 50, 36) for y in (-h / 2 + band / 2, h / 2 - band / 2)]
    beads += [circle(x, y, 4.5, fill=WHITE, stroke=None, fill_opacity=0.85)
              for y in range(-h // 2 + 60, h // 2 - 50, 36) for x in (-w / 2 + band / 2, w / 2 - band / 2)]
    corners = [path(heart_d(x, y, 12), fill=PINK, stroke_width=3.5) for x in (-w / 2 + band / 2 + 4, w / 2 - band / 2 - 4)
               for y in (-h / 2 + band / 2 + 4, h / 2 - band / 2 - 4)]
    ledge = g(rect(-w / 2 - 8, h / 2 - 6, w + 16, LEDGE_H, 12, fill=wood, stroke_width=5),
              path(f"M{-w / 2 + 10} {h / 2 + 8}H{w / 2 - 10}", fill="none", stroke=WHITE, stroke_width=5,
                   stroke_linecap="round", stroke_opacity=0.6))
    return g(ledge, path(outer + inner, fill=gold, stroke_width=5, fill_rule="evenodd"), *beads, *corners,
             path(heart_d(0, -h / 2 + band / 2 + 3, 14), fill=PINK_L, stroke_width=3.5),
             sparkle(0, -h / 2 + band / 2, 7, fill=WHITE, stroke_width=2.5))


def build_nail_ui():
    doc = Doc("nui", (-200, -260, 400, 520))
    doc.add("grid_panel", card(doc, PANEL_W, PANEL_H), cell=(-200, -260, 400, 520))
    doc.add("swatch_mark", swatch_mark(), cell=(-60, -60, 120, 120))
    doc.add("sticker_back", sticker_back(), cell=(-60, -60, 120, 120))
    for k in range(1, 7):
        doc.add(f"length_{k}", length_item(k), cell=(-60, -60, 120, 120))
    doc.add("btn_page", disc(doc, SMALL, "lilac"), page_icon(SMALL), cell=(-60, -60, 120, 120))
    doc.add("btn_eraser", disc(doc, SMALL, "aqua"), eraser_icon(doc), cell=(-60, -60, 120, 120))
    doc.add("zoom_track", zoom_track(doc), cell=(-10, -170, 340, 340))
    doc.add("zoom_knob", zoom_knob(doc), cell=(-60, -60, 120, 120))
    doc.add("toolbar_ring", toolbar_ring(), cell=(-100, -100, 200, 200))
    doc.add("toolbar_handle", disc(doc, SMALL, "mint"), turn_icon(SMALL), cell=(-60, -60, 120, 120))
    doc.add("toolbar_delete", disc(doc, SMALL, "pink"), icon_cross(SMALL), cell=(-60, -60, 120, 120))
    return doc


def build_jewel_ui():
    doc = Doc("jui", (-470, -390, 940, 780))
    doc.add("jewel_panel", card(doc, 170, 420, "pink"), cell=(-230, -230, 460, 460))
    ring_icon = g(jewels.whole_ring(doc, 1), transform="translate(0 6) scale(0.9)")
    bracelet_icon = g(jewels.bracelet(doc, 1), transform="translate(0 2) scale(0.6)")
    doc.add("tab_rings", tab(doc, "pink", ring_icon), cell=(-90, -90, 180, 180))
    doc.add("tab_bracelets", tab(doc, "lilac", bracelet_icon), cell=(-90, -90, 180, 180))
    doc.add("btn_show", disc(doc, MID, "yellow"), show_icon(MID), cell=(-100, -100, 200, 200))
    doc.add("show_frame", show_frame(doc), cell=(-390, -300, 780, 660))
    return doc
