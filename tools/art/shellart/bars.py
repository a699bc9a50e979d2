"""Progress bars: an empty track and its fill, both with their left edge at x = 0 and centred on
y = 0, so that scaling the fill's x from 0 to 1 grows it to the right inside the track."""

from .palette import LILAC_L, LILAC_XL, TONES, WHITE
from .svgkit import g, num, path, rect

BAR_W, BAR_H = 520, 40
INSET = 7


def track(doc):
    inside = doc.linear([(0, LILAC_L), (1, LILAC_XL)])
    return g(
        rect(2.5, -BAR_H / 2 + 2.5, BAR_W - 5, BAR_H - 5, (BAR_H - 5) / 2, fill=inside),
        rect(16, -12, BAR_W - 32, 5, 2.5, fill=WHITE, stroke=None, fill_opacity=0.9),
    )


def fill(doc, tone="pink"):
    light, main, dark = TONES[tone]
    face = doc.linear([(0, light), (0.5, main), (1, dark)])
    h = BAR_H - 2 * INSET
    top, bottom = -h / 2, h / 2
    stripes = []
    step, slant, width = 40, 16, 16
    for x in range(INSET + h // 2 + 4, BAR_W - INSET - h // 2 - width - slant, step):
        stripes.append(path(f"M{x + slant} {num(top)}h{width}L{x + width} {num(bottom)}h{-width}Z", fill=WHITE,
                            stroke=None, fill_opacity=0.3))
    return g(
        # transparent box that gives the fill exactly the track's bounds
        rect(0, -BAR_H / 2, BAR_W, BAR_H, fill=WHITE, stroke=None, fill_opacity=0),
        rect(INSET, top, BAR_W - 2 * INSET, h, h / 2, fill=face, stroke=None),
        *stripes,
        rect(INSET + 10, top + 4, BAR_W - 2 * INSET - 20, 5, 2.5, fill=WHITE, stroke=None, fill_opacity=0.7),
    )
