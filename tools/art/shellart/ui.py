"""ui.svg: the advert loading screen with its bar, and the tile of the more-games panel."""

from . import bars
from .palette import *  # noqa: F401,F403
from .preloader import card
from .props import bubble, sparkle
from .svgkit import Doc, g, rect

W, H = 1280, 768


def loading_screen(doc):
    """A dimmed stage with a rounded card in the middle; drawn in stage units from (0,0)."""
    return g(
        rect(0, 0, W, H, fill=PLUM, stroke=None, fill_opacity=0.55),
        g(card(doc, 640, 320, header="mint"),
          sparkle(-270, -118, 14, fill=WHITE, stroke_width=3), sparkle(270, -118, 14, fill=WHITE, stroke_width=3),
          bubble(-282, 120, 16), bubble(-250, 134, 9), bubble(282, 120, 16), bubble(250, 134, 9),
          transform=f"translate({W / 2} {H / 2})"),
    )


def tile(doc):
    """A rounded tile with a framed picture area for a game's thumbnail, centred on (0,0)."""
    s, r = 200, 36
    face = doc.linear([(0, LILAC_L), (1, LILAC)])
    inner = doc.linear([(0, WHITE), (1, PINK_XL)])
    parts = [
        rect(-s / 2, -s / 2 + 8, s, s - 8, r, fill=LILAC_D),
        rect(-s / 2, -s / 2, s, s - 8, r, fill=face),
        rect(-s / 2 + 14, -s / 2 + 14, s - 28, s - 36, r - 14, fill=inner),
        rect(-s / 2 + 24, -s / 2 + 6, s - 48, 5, 2.5, fill=WHITE, stroke=None, fill_opacity=0.7),
    ]
    # a faint four-square mark so that a tile without a picture still looks finished
    for i, (cx, cy) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        q = 30
        parts.append(rect(cx * (q / 2 + 5) - q / 2, cy * (q / 2 + 5) - q / 2 - 4, q, q, 9,
                          fill=(PINK_L, MINT_L, LILAC_L, YELLOW_L)[i], stroke=LILAC_D, stroke_width=4))
    parts.append(sparkle(s / 2 - 18, -s / 2 + 18, 13, fill=YELLOW, stroke_width=3))
    return g(*parts)


def build():
    doc = Doc("ui", (-20, -20, W + 40, H + 40))
    bar_cell = (-10, -280, 560, 560)
    doc.add("ad_loading_panel", loading_screen(doc))
    doc.add("ad_bar_back", bars.track(doc), cell=bar_cell)
    doc.add("ad_bar_fill", bars.fill(doc, "mint"), cell=bar_cell)
    doc.add("more_games_tile", tile(doc), cell=(-130, -130, 260, 260))
    return doc
