"""feedback.svg: what answers the child: the celebration's stars and sparkles and its ribbon, the
show page's album and printer confirmations and the failed-save look, and the nail-art props
(polish bottles and a nail file) that wiggle when tapped. Each element is centred on (0,0),
except the bottles, which stand with their bottom centre (the point they wiggle about) at (0,0)."""

import math

from shellart.buttons import disc, icon_check, icon_cross, icon_print, icon_save
from shellart.curtain import hand_pointer
from shellart.palette import *  # noqa: F401,F403
from shellart.props import bottle, heart, sparkle
from shellart.svgkit import Doc, bold, circle, g, num, path, pts, rect


def star_points(r_out, r_in, n=5):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.pi * i / n - math.pi / 2
        out.append((r * math.cos(a), r * math.sin(a)))
    return out


def star(tone):
    """A chubby five-point star with a shine."""
    light, main, _ = TONES[tone]
    return g(bold(pts(star_points(40, 20)), main, 8),
             bold(pts(star_points(16, 8)), light, 4, edge=0))


def tap_hint(doc):
    """The idle nudge's tap: the pointing hand, its fingertip at (0,0), with press marks round the tip."""
    marks = "M-20 -14l-10 -9M0 -22v-13M20 -14l10 -9"
    return g(bold(marks, WHITE, 7, closed=False), hand_pointer(doc))


def ribbon(doc, w, h):
    """The praise word's banner: a rounded pink plate with folded tails."""
    face = doc.linear([(0, PINK_XL), (1, PINK_L)])
    tail = f"M{num(-w / 2 + 10)} {num(-h / 4)}L{num(-w / 2 - 44)} {num(-h / 6)}L{num(-w / 2 - 24)} {num(h / 6)}" \
           f"L{num(-w / 2 - 44)} {num(h / 2)}L{num(-w / 2 + 10)} {num(h / 2)}Z"
    mirrored = f"M{num(w / 2 - 10)} {num(-h / 4)}L{num(w / 2 + 44)} {num(-h / 6)}L{num(w / 2 + 24)} {num(h / 6)}" \
               f"L{num(w / 2 + 44)} {num(h / 2)}L{num(w / 2 - 10)} {num(h / 2)}Z"
    return g(
        path(tail, fill=PINK_D, stroke_width=5), path(mirrored, fill=PINK_D, stroke_width=5),
        rect(-w / 2, -h / 2 + 8, w, h, h / 2, fill=PINK_D),
        rect(-w / 2, -h / 2, w, h, h / 2, fill=face),
        rect(-w / 2 + 30, -h / 2 + 12, w - 60, 8, 4, fill=WHITE, stroke=None, fill_opacity=0.8),
        sparkle(-w / 2 + 34, -h / 2 + 4, 14, fill=YELLOW), sparkle(w / 2 - 34, h / 2 - 4, 12, fill=WHITE),
    )


def badge(doc, tone, mark):
    """A small round disc with a white mark: the tick or cross on the confirmation icons."""
    return g(disc(doc, 30, tone), mark(30))


def album(doc):
    """A small photo album, open, with a heart on its page."""
    cover = doc.linear([(0, LILAC_L), (1, LILAC)])
    return g(
        rect(-62, -46, 124, 96, 16, fill=LILAC_D),
        rect(-62, -54, 124, 96, 16, fill=cover),
        rect(-50, -44, 46, 76, 8, fill=WHITE, stroke_width=4),
        rect(4, -44, 46, 76, 8, fill=WHITE, stroke_width=4),
        rect(-44, -36, 34, 28, 4, fill=AQUA_L, stroke_width=3),
        path("M-44 -12Q-30 -30 -18 -16Q-14 -22 -10 -18V-8H-44Z", fill=MINT, stroke_width=3),
        heart(27, -8, 12, PINK, stroke_width=3),
        rect(-4, -56, 8, 100, 4, fill=LILAC_D, stroke_width=3),
    )


def album_saved(doc):
    return g(album(doc), g(badge(doc, "mint", icon_check), transform="translate(52 34)"))


def printer_done(doc):
    """The print button's printer with a page out and a mint tick."""
    return g(disc(doc, 66, "lilac"), icon_print(66), g(badge(doc, "mint", icon_check), transform="translate(50 40)"))


def save_failed(doc):
    """The saved-picture icon greyed, with a coral cross: the picture was not saved."""
    return g(disc(doc, 66, "grey"), icon_save(doc, 66), g(badge(doc, "peach", icon_cross), transform="translate(50 40)"))


def note_card(doc, w, h, tone):
    """The card the confirmation's words stand on."""
    light, main, dark = TONES[tone]
    face = doc.linear([(0, WHITE), (1, light)])
    return g(rect(-w / 2, -h / 2 + 8, w, h, 28, fill=dark),
             rect(-w / 2, -h / 2, w, h, 28, fill=face),
             rect(-w / 2 + 12, -h / 2 + 12, w - 24, h - 24, 18, fill="none", stroke=main, stroke_width=4))


def nail_file():
    """A nail file lying at a slant on the table, its middle at (0,0)."""
    d = "M-60 20l120 -40"
    return g(path(d, fill="none", stroke_width=24, stroke_linecap="round"),
             path(d, fill="none", stroke=PINK_L, stroke_width=14, stroke_linecap="round"),
             path("M-30 10l64 -21", fill="none", stroke=WHITE, stroke_width=3, stroke_linecap="round",
                  stroke_dasharray="4 6", stroke_opacity=0.9))


def build():
    doc = Doc("fb", (-300, -160, 600, 320))
    small = (-60, -60, 120, 120)
    icon = (-100, -100, 200, 200)
    doc.add("fb_star_yellow", star("yellow"), cell=small)
    doc.add("fb_star_pink", star("pink"), cell=small)
    doc.add("fb_star_mint", star("mint"), cell=small)
    doc.add("fb_sparkle", sparkle(0, 0, 30, fill=WHITE), cell=(-40, -40, 80, 80))
    doc.add("fb_tap_hint", tap_hint(doc), cell=(-60, -50, 120, 140))
    doc.add("fb_ribbon", ribbon(doc, 460, 100), cell=(-300, -80, 600, 160))
    doc.add("fb_note_card", note_card(doc, 420, 96, "mint"), cell=(-230, -70, 460, 140))
    doc.add("fb_note_card_failed", note_card(doc, 420, 96, "peach"), cell=(-230, -70, 460, 140))
    doc.add("fb_album", album(doc), cell=icon)
    doc.add("fb_album_saved", album_saved(doc), cell=icon)
    doc.add("fb_printer_done", printer_done(doc), cell=icon)
    doc.add("fb_save_failed", save_failed(doc), cell=icon)
    for tone, h in (("pink", 84), ("lilac", 70), ("aqua", 90)):
        doc.add(f"fb_bottle_{tone}", bottle(doc, 0, 0, h, tone), cell=(-60, -110, 120, 120))
    doc.add("fb_nail_file", nail_file(), cell=(-80, -45, 160, 90))
    return doc
