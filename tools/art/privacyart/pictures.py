"""pictures.svg: the built-in pictures that popup scripts name, each drawn from (0,0) to its size
like a bitmap: a dark veil, the honey popup frame, the honey button, the two flags of a check box,
and the honey and blue vector panels."""

from shellart.palette import (AQUA, AQUA_D, AQUA_L, LILAC_L, MINT, MINT_D, PEACH, PEACH_D, PEACH_L, PINK_L,
                              PLUM, WHITE, YELLOW, YELLOW_D, YELLOW_L)
from shellart.props import heart, sparkle
from shellart.svgkit import Doc, bold, circle, ellipse, g, path, rect

FRAME_W, FRAME_H = 800, 560
BUTTON_W, BUTTON_H = 300, 100
FLAG = 96
LIP = 8


def panel(doc, w, h, light, main, dark, trim):
    """A rounded card with a darker lip, a soft top light, a stitched border and small hearts."""
    face = doc.linear([(0, light), (0.6, main), (1, main)])
    r = 46
    return g(
        rect(0, LIP, w, h - LIP, r, fill=dark),
        rect(0, 0, w, h - LIP, r, fill=face),
        rect(18, 18, w - 36, h - LIP - 36, r - 16, fill="none", stroke=trim, stroke_width=5,
             stroke_dasharray="14 12", stroke_linecap="round"),
        ellipse(w / 2, 44, w * 0.36, 20, fill=WHITE, stroke=None, fill_opacity=0.4),
        g(heart(0, 0, 15, PINK_L), transform=f"translate({w - 56} {h - 62})"),
        g(heart(0, 0, 11, LILAC_L), transform=f"translate({w - 92} {h - 48})"),
        g(sparkle(0, 0, 14, WHITE), transform="translate(52 54)"),
    )


def dark(doc):
    return rect(0, 0, 100, 100, 0, fill=PLUM, stroke=None, fill_opacity=0.72)


def honey_button(doc):
    face = doc.linear([(0, YELLOW_L), (0.55, YELLOW), (1, YELLOW)])
    r = (BUTTON_H - LIP) / 2
    return g(
        rect(0, LIP, BUTTON_W, BUTTON_H - LIP, r, fill=YELLOW_D),
        rect(0, 0, BUTTON_W, BUTTON_H - LIP, r, fill=face),
        rect(10, 10, BUTTON_W - 20, BUTTON_H - LIP - 20, r - 10, fill="none", stroke=WHITE, stroke_width=4,
             stroke_opacity=0.6),
        rect(r, 12, BUTTON_W - 2 * r, 16, 8, fill=WHITE, stroke=None, fill_opacity=0.5),
    )


def flag(doc, ticked):
    """A check box: up is an empty box, down the same box with a tick."""
    face = doc.linear([(0, WHITE), (1, PINK_L)])
    s = FLAG - LIP
    body = [rect(0, LIP, FLAG, s, 24, fill=PEACH_D), rect(0, 0, FLAG, s, 24, fill=face)]
    if ticked:
        body.append(bold(f"M24 46L42 64L72 26", MINT, 12, closed=False))
    return g(*body)


def build():
    doc = Doc("pp", (0, 0, FRAME_W, FRAME_H))
    doc.add("bmp_bg_dark", dark(doc), cell=(0, 0, 100, 100))
    doc.add("bmp_bg_honey", panel(doc, FRAME_W, FRAME_H, YELLOW_L, PEACH_L, PEACH_D, PEACH),
            cell=(0, 0, FRAME_W, FRAME_H))
    doc.add("bmp_btn_honey", honey_button(doc), cell=(0, 0, BUTTON_W, BUTTON_H))
    doc.add("bmp_flag_up", flag(doc, False), cell=(0, 0, FLAG, FLAG))
    doc.add("bmp_flag_down", flag(doc, True), cell=(0, 0, FLAG, FLAG))
    doc.add("vec_bg_honey", panel(doc, FRAME_W, FRAME_H, WHITE, YELLOW_L, YELLOW_D, YELLOW),
            cell=(0, 0, FRAME_W, FRAME_H))
    doc.add("vec_bg_blue", panel(doc, FRAME_W, FRAME_H, WHITE, AQUA_L, AQUA_D, AQUA),
            cell=(0, 0, FRAME_W, FRAME_H))
    return doc


__all__ = ["build", "FRAME_W", "FRAME_H", "BUTTON_W", "BUTTON_H", "FLAG", "MINT_D"]
