"""dialogs.svg: the leave and resume panels of the leave-and-resume dialog and their buttons.

The panels are drawn for the dialog's design size, 800 x 480, centred on (0,0); the game scales
them to the dialog's size. The tray in the lower middle is where the cross-promotion strip sits
(x 206..592, y 300..448 of the design size)."""

from .buttons import icon_check, icon_cross, icon_play, plate
from .palette import *  # noqa: F401,F403
from .preloader import card
from .props import bottle, heart, sparkle
from .svgkit import Doc, g, rect

W, H = 800, 480
TRAY = (206 - W / 2, 300 - H / 2, 386, 148)  # x, y, w, h around the centre


def tray(doc):
    x, y, w, h = TRAY
    fill = doc.linear([(0, LILAC_XL), (1, WHITE)])
    return g(
        rect(x - 6, y - 6, w + 12, h + 12, 30, fill=fill, stroke=LILAC, stroke_width=4),
        rect(x + 6, y + 6, w - 12, h - 12, 22, fill="none", stroke=LILAC_L, stroke_width=3,
             stroke_dasharray="10 8", stroke_linecap="round"),
    )


def panel(doc, header, left_tone, right_tone):
    return g(
        card(doc, W, H, header=header),
        tray(doc),
        bottle(doc, -W / 2 + 92, H / 2 - 30, 120, left_tone),
        bottle(doc, -W / 2 + 160, H / 2 - 34, 86, "peach"),
        bottle(doc, W / 2 - 92, H / 2 - 30, 120, right_tone),
        heart(W / 2 - 165, H / 2 - 70, 16, PINK, stroke_width=3),
        sparkle(-W / 2 + 48, -H / 2 + 42, 16, fill=WHITE, stroke_width=3),
        sparkle(W / 2 - 48, -H / 2 + 42, 16, fill=WHITE, stroke_width=3),
        sparkle(-W / 2 + 250, H / 2 - 150, 12, fill=YELLOW, stroke_width=3),
        sparkle(W / 2 - 250, H / 2 - 150, 12, fill=YELLOW, stroke_width=3),
    )


def button(doc, w, h, tone, icon):
    """A label plate with its icon on the left, so that it reads without words."""
    r = h * 0.42
    return g(plate(doc, w, h, tone), g(icon(r), transform=f"translate({-w / 2 + h * 0.55} 0)"))


def build():
    doc = Doc("dlg", (-420, -260, 840, 520))
    doc.add("dlg_leave_panel", panel(doc, "pink", "pink", "lilac"))
    doc.add("dlg_resume_panel", panel(doc, "mint", "mint", "aqua"))
    cell = (-170, -80, 340, 160)
    doc.add("dlg_btn_yes", button(doc, 240, 100, "mint", icon_check), cell=cell)
    doc.add("dlg_btn_no", button(doc, 240, 100, "pink", icon_cross), cell=cell)
    doc.add("dlg_btn_ok", button(doc, 280, 110, "mint", icon_play), cell=cell)
    return doc
