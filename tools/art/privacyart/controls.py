"""controls.svg: the parts of the age keypads, the year picker, the parental task and the two
main buttons, each centred on (0,0). Every key a child or a parent presses is at least 80 x 80."""

from shellart.palette import (AQUA, AQUA_D, AQUA_L, GREY_L, LILAC, LILAC_D, LILAC_L, LILAC_XL, MINT, MINT_D,
                              MINT_L, PEACH, PEACH_D, PEACH_L, PINK, PINK_D, PINK_L, PINK_XL, PLUM, WHITE, YELLOW,
                              YELLOW_D, YELLOW_L)
from shellart.svgkit import Doc, bold, circle, ellipse, g, path, pts, rect

LIP = 7
KEY = 90          # a digit key of the digit keypad
AGE_KEY = 84      # a key of the age keypad
DISPLAY = (386, 90)
AGE_DISPLAY = (560, 84)
ARROW = (120, 86)
WINDOW = (280, 236)
ANSWER = (105, 100)
TASK_CARD = (740, 190)
MAIN = 100


def key(doc, w, h, light, main, dark):
    """A soft square key with a darker lip and a top light."""
    face = doc.linear([(0, light), (0.6, main), (1, main)])
    r = min(w, h) * 0.28
    x, y = -w / 2, -h / 2
    return g(
        rect(x, y + LIP, w, h - LIP, r, fill=dark),
        rect(x, y, w, h - LIP, r, fill=face),
        rect(x + w * 0.22, y + 9, w * 0.56, h * 0.13, h * 0.065, fill=WHITE, stroke=None, fill_opacity=0.55),
    )


def display(doc, w, h):
    """The field an entry shows in: a dark slot, on which the keypads' grey and red digits read."""
    x, y = -w / 2, -h / 2
    return g(
        rect(x, y, w, h, h * 0.3, fill=LILAC_L),
        rect(x + 8, y + 8, w - 16, h - 16, h * 0.22, fill=PLUM, stroke=PLUM, stroke_width=3),
        rect(x + 20, y + 14, w - 40, 8, 4, fill=WHITE, stroke=None, fill_opacity=0.18),
    )


def arrow_key(doc, up):
    w, h = ARROW
    s = 1 if up else -1
    tri = pts([(-26, 12 * s), (0, -16 * s), (26, 12 * s)])
    return g(key(doc, w, h, MINT_L, MINT, MINT_D), g(bold(tri, WHITE, 8), transform=f"translate(0 {-LIP / 2})"))


def scroll_window(doc):
    """The picker's window: three rows, the middle one lit."""
    w, h = WINDOW
    x, y = -w / 2, -h / 2
    face = doc.linear([(0, LILAC_XL), (0.5, WHITE), (1, LILAC_XL)])
    return g(
        rect(x, y, w, h, 34, fill=face),
        rect(x + 12, -38, w - 24, 76, 22, fill=YELLOW_L, stroke=YELLOW_D, stroke_width=4),
    )


def task_card(doc):
    w, h = TASK_CARD
    x, y = -w / 2, -h / 2
    return g(
        rect(x, y, w, h, 40, fill=WHITE, stroke_width=5),
        rect(x + 14, y + 14, w - 28, h - 28, 30, fill="none", stroke=LILAC_L, stroke_width=4,
             stroke_dasharray="12 10", stroke_linecap="round"),
    )


def lock_icon():
    """A padlock: the privacy button."""
    return g(
        path("M-18 -4V-16A18 18 0 0 1 18 -16V-4", fill="none", stroke=PLUM, stroke_width=17,
             stroke_linecap="round"),
        path("M-18 -4V-16A18 18 0 0 1 18 -16V-4", fill="none", stroke=WHITE, stroke_width=7,
             stroke_linecap="round"),
        rect(-27, -6, 54, 40, 10, fill=YELLOW),
        circle(0, 10, 6, fill=PLUM, stroke=None),
        rect(-3, 10, 6, 13, 3, fill=PLUM, stroke=None),
    )


def family_icon():
    """A grown-up and a child side by side: the consent button."""
    return g(
        circle(-12, -20, 12, fill=PEACH_L),
        path("M-32 26V6A20 20 0 0 1 8 6V26Z", fill=AQUA),
        circle(18, -4, 9, fill=PEACH_L),
        path("M3 26V16A15 15 0 0 1 33 16V26Z", fill=PINK),
    )


def main_button(doc, tone, icon):
    light, main, dark = tone
    face = doc.linear([(0, light), (0.55, main), (1, main)])
    r = MAIN / 2
    return g(
        circle(0, LIP / 2, r - LIP / 2, fill=dark),
        circle(0, -LIP / 2, r - LIP / 2, fill=face),
        g(icon, transform=f"translate(0 {-LIP / 2 + 2})"),
    )


def build():
    doc = Doc("pc", (-400, -200, 800, 400))
    doc.add("key_digit", key(doc, KEY, KEY, PINK_XL, PINK_L, PINK), cell=(-60, -60, 120, 120))
    doc.add("key_back", key(doc, KEY, KEY, PEACH_L, PEACH, PEACH_D), cell=(-60, -60, 120, 120))
    doc.add("key_age", key(doc, AGE_KEY, AGE_KEY, LILAC_XL, LILAC_L, LILAC), cell=(-60, -60, 120, 120))
    doc.add("key_age_adult", key(doc, AGE_KEY, AGE_KEY, AQUA_L, AQUA, AQUA_D), cell=(-60, -60, 120, 120))
    doc.add("age_display", display(doc, *DISPLAY), cell=(-210, -60, 420, 120))
    doc.add("age20_display", display(doc, *AGE_DISPLAY), cell=(-300, -60, 600, 120))
    doc.add("scroll_up", arrow_key(doc, True), cell=(-70, -60, 140, 120))
    doc.add("scroll_down", arrow_key(doc, False), cell=(-70, -60, 140, 120))
    doc.add("scroll_window", scroll_window(doc), cell=(-150, -130, 300, 260))
    doc.add("task_card", task_card(doc), cell=(-380, -110, 760, 220))
    doc.add("task_answer", key(doc, *ANSWER, YELLOW_L, YELLOW, YELLOW_D), cell=(-60, -60, 120, 120))
    doc.add("main_privacy", main_button(doc, (LILAC_L, LILAC, LILAC_D), lock_icon()), cell=(-60, -60, 120, 120))
    doc.add("main_consent", main_button(doc, (MINT_L, MINT, MINT_D), family_icon()), cell=(-60, -60, 120, 120))
    return doc


__all__ = ["build", "GREY_L", "PINK_D"]
