"""tools.svg: the eight care tools that follow the pointer, each drawn with its working tip at
(0,0) (where it rubs, pours or cuts), and a faint hit area round each tip for the rub detector.

tool1 sponge (foam), tool2 shower head (rinse), tool3 towel (drying), tool4 scrub brush (callus
spots and the hand mask), tool5 nail clipper (open and shut looks), tool6 nail file (steel, long and thin), tool7 nail
buffer (a round puff: the shine step), tool8 cotton pad (toner).

Every tool is drawn with its handle to the upper left of its tip: the step menu that hands the tool
over sits at the screen's lower right, so a tool taken there (and grown by the nail steps' zoom)
stays on the stage."""

from shellart.palette import (AQUA, AQUA_D, AQUA_L, GREY, GREY_D, GREY_L, LILAC, LILAC_L, MINT, MINT_D,
                              MINT_L, PEACH, PEACH_D, PEACH_L, PINK, PINK_D, PINK_L, PINK_XL, WHITE, YELLOW,
                              YELLOW_D, YELLOW_L)
from shellart.props import sparkle
from shellart.svgkit import Doc, circle, ellipse, ellipse_path, g, line_path, path, rect, PLUM

from .pen import Pen, blob_d

HIT_R = 32


def rrect_turned(cx, cy, w, h, r, angle, **kw):
    """A rounded rectangle centred on (cx, cy), turned by angle, as a path (tight bounds)."""
    pen = Pen(cx, cy, angle)
    x0, x1, y0, y1 = -w / 2, w / 2, -h / 2, h / 2
    d = (pen.M(x0 + r, y0).L(x1 - r, y0).Q(x1, y0, x1, y0 + r).L(x1, y1 - r).Q(x1, y1, x1 - r, y1)
         .L(x0 + r, y1).Q(x0, y1, x0, y1 - r).L(x0, y0 + r).Q(x0, y0, x0 + r, y0).Z().d())
    return path(d, **kw)


def hit_area():
    return g(circle(0, 0, HIT_R, fill=WHITE, stroke=None, fill_opacity=0.01))


def sponge(doc):
    face = doc.linear([(0, YELLOW_L), (1, YELLOW)])
    holes = [(-42, -18, 7), (-12, -26, 5), (20, -14, 8), (46, -28, 5), (-30, 10, 5), (4, 6, 6), (40, 12, 6)]
    foam = [(-56, 40, 16), (-30, 46, 19), (0, 44, 17), (28, 48, 18), (56, 40, 15)]
    return g(
        rect(-76, -46, 152, 84, 28, fill=PINK_L),
        rect(-76, -50, 152, 70, 28, fill=face),
        *(circle(x, y, r, fill=YELLOW_D, stroke=None, fill_opacity=0.8) for x, y, r in holes),
        rect(-56, -40, 70, 8, 4, fill=WHITE, stroke=None, fill_opacity=0.7),
        *(circle(x, y, r + 4, fill=PLUM, stroke=None) for x, y, r in foam),
        *(circle(x, y, r, fill=WHITE, stroke=None) for x, y, r in foam),
        circle(64, -58, 10, fill=AQUA_L, stroke_width=3), circle(-70, -62, 7, fill=AQUA_L, stroke_width=3),
    )


def shower(doc):
    chrome = doc.linear([(0, WHITE), (1, GREY)])
    streams = "".join(f"M{x0} -62Q{(x0 + x1) / 2} -30 {x1} 6" for x0, x1 in ((-12, -34), (4, -10), (20, 14), (36, 38)))
    drops = [(-38, 14), (-12, 20), (14, 22), (40, 14), (-24, -6), (26, -4)]
    return g(
        line_path(streams, AQUA_D, 9, stroke_opacity=0.9),
        line_path(streams, AQUA_L, 4),
        *(circle(x, y, 6, fill=AQUA, stroke=AQUA_D, stroke_width=2.5) for x, y in drops),
        path("M46 -98L126 -176", fill="none", stroke=PLUM, stroke_width=34, stroke_linecap="round"),
        path("M46 -98L126 -176", fill="none", stroke=AQUA, stroke_width=24, stroke_linecap="round"),
        path("M56 -112L112 -166", fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round",
             stroke_opacity=0.7),
        path(ellipse_path(14, -80, 56, 30, -20), fill=chrome),
        path(ellipse_path(12, -74, 44, 18, -20), fill=GREY_L, stroke_width=3),
        *(circle(x, y, 3, fill=PLUM, stroke=None) for x, y in ((-12, -68), (4, -72), (20, -78), (34, -84),
                                                                  (0, -62), (18, -66))),
    )


def towel(doc):
    face = doc.linear([(0, MINT_L), (1, MINT)])
    return g(
        rect(-80, -40, 160, 88, 22, fill=MINT_D),
        rect(-80, -54, 160, 88, 22, fill=face),
        rect(-80, -20, 160, 14, fill=WHITE, stroke=None, fill_opacity=0.85),
        rect(-80, 2, 160, 8, fill=WHITE, stroke=None, fill_opacity=0.85),
        path("M-80 -20h160M-80 -6h160M-80 2h160M-80 10h160", fill="none", stroke_width=3, stroke_opacity=0.35),
        rect(-80, -54, 160, 88, 22, fill="none"),
        path("M-58 -44q20 -6 40 0", fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round",
             stroke_opacity=0.7),
        *(line_path(f"M{x} 48v14", PLUM, 4) for x in range(-60, 61, 20)),
    )


def scrub_brush(doc):
    wood = doc.linear([(0, PEACH_L), (1, PEACH)])
    bristles = doc.linear([(0, MINT_L), (1, MINT)])
    return g(
        path("M34 -30L118 -104", fill="none", stroke=PLUM, stroke_width=32, stroke_linecap="round"),
        path("M34 -30L118 -104", fill="none", stroke=PEACH, stroke_width=22, stroke_linecap="round"),
        circle(112, -98, 5, fill=PLUM, stroke=None),
        path(ellipse_path(0, 6, 64, 34), fill=bristles),
        *(line_path(f"M{x} {y}v12", MINT_D, 4) for x, y in ((-44, 6), (-26, 14), (-8, 18), (10, 18), (28, 14),
                                                            (46, 6))),
        path(ellipse_path(0, -10, 58, 28), fill=wood),
        path("M-30 -20q30 -14 60 0", fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round",
             stroke_opacity=0.7),
        sparkle(-70, -34, 10, fill=WHITE, stroke_width=2.5),
    )


def clipper(doc, shut):
    """A nail clipper seen from the side, its jaws at (0,0). shut: the jaws snapped together."""
    steel = doc.linear([(0, WHITE), (1, GREY)])
    gap = 0 if shut else 10
    lever_tip = -26 if shut else -70
    return g(
        path(f"M-6 {gap}Q-14 {8 + gap} -2 {18 + gap}L150 {26}Q168 {22} 158 {8}L40 {-2 + gap / 2}Z", fill=steel),
        path(f"M-6 {-gap}Q-14 {-8 - gap} -2 {-18 - gap}L150 -6Q168 -2 158 10L40 {2 - gap / 2}Z", fill=steel),
        circle(120, 8, 7, fill=GREY_D, stroke_width=3),
        path(f"M122 -2L20 {lever_tip}Q6 {lever_tip - 4} 8 {lever_tip + 10}L112 6Z", fill=PINK, stroke_width=5,
             stroke_linejoin="round"),
        path(f"M100 -2L36 {lever_tip + 14}", fill="none", stroke=WHITE, stroke_width=4, stroke_linecap="round",
             stroke_opacity=0.7),
        circle(150, 10, 5, fill=WHITE, stroke_width=3),
        *([sparkle(-18, -22, 10, fill=YELLOW, stroke_width=2.5)] if shut else []),
    )


def nail_file(doc):
    """A long, thin steel file with cross-cut teeth and a pink grip: it shapes the free edge."""
    steel = doc.linear([(0, WHITE), (0.5, GREY), (1, GREY_D)])
    body = rrect_turned(66, -47, 196, 24, 12, -35, fill=steel)
    grip = rrect_turned(122, -86, 80, 32, 16, -35, fill=PINK)
    pen = Pen(66, -47, -35)
    teeth = "".join(pen.M(u, -8).L(u + 8, 8).d() + pen.M(u + 8, -8).L(u, 8).d() for u in range(-86, 26, 14))
    return g(body,
             path(teeth, fill="none", stroke=GREY_D, stroke_width=2.2, stroke_linecap="round"),
             grip,
             path(Pen(122, -86, -35).M(-26, -7).L(26, -7).d(), fill="none", stroke=WHITE, stroke_width=4,
                  stroke_linecap="round", stroke_opacity=0.8),
             *(circle(float(x), float(y), 3, fill=PINK_D, stroke=None)
               for x, y in (Pen(122, -86, -35).p(u, 5).split() for u in (-18, 0, 18))))


def buffer(doc):
    """A round polishing puff: a soft white felt pad under a mint dome handle, with a gleam. It
    makes the nail shine, so it looks nothing like the file. It works with the end of its pad, so
    that held from the lower right it reaches little past the pointer."""
    felt = doc.linear([(0, WHITE), (1, AQUA_L)])
    dome = doc.linear([(0, MINT_L), (1, MINT)])
    return g(transform="translate(36 0)", *(
        path(ellipse_path(0, -14, 60, 20), fill=felt),
        path("M-56 -20Q-58 -30 -48 -34H48Q58 -30 56 -20Z", fill=AQUA, stroke_width=4),
        path("M-44 -34Q-44 -92 0 -96Q44 -92 44 -34Z", fill=dome),
        path("M-28 -50Q-28 -78 -2 -82", fill="none", stroke=WHITE, stroke_width=7, stroke_linecap="round",
             stroke_opacity=0.8),
        circle(0, -100, 10, fill=MINT_D, stroke_width=3.5),
        path("M-40 -10Q0 0 40 -10", fill="none", stroke=GREY, stroke_width=3, stroke_linecap="round",
             stroke_dasharray="2 7"),
        sparkle(58, -54, 14, fill=YELLOW, stroke_width=3), sparkle(-60, -60, 9, fill=WHITE, stroke_width=2.5),
        sparkle(30, 10, 8, fill=YELLOW_L, stroke_width=2.5),
    ))


def cotton_pad(doc):
    wet = doc.radial([(0, PINK_L), (1, PINK_XL)])
    quilts = [(x, y) for x in (-24, 0, 24) for y in (-24, 0, 24) if x * x + y * y < 900]
    return g(
        circle(0, 6, 54, fill=GREY_L),
        circle(0, 0, 54, fill=WHITE),
        path(blob_d(6, 4, [30, 34, 28, 36, 30, 32, 27, 35]), fill=wet, stroke=None),
        *(circle(x, y, 3, fill=GREY, stroke=None) for x, y in quilts),
        circle(0, 0, 44, fill="none", stroke=GREY, stroke_width=3, stroke_dasharray="6 8",
               stroke_linecap="round"),
        path("M52 -62c10 14 14 22 14 28a14 14 0 0 1 -28 0c0 -6 4 -14 14 -28Z", fill=PINK, stroke_width=3.5),
        ellipse(47, -36, 4, 6, fill=WHITE, stroke=None),
    )


TOOLS = (
    ("tool1_sponge", sponge), ("tool2_shower", shower), ("tool3_towel", towel), ("tool4_scrub_brush", scrub_brush),
    ("tool5_clipper", None), ("tool6_file", nail_file), ("tool7_buffer", buffer), ("tool8_cotton_pad", cotton_pad),
)


def leftward(drawing):
    """The drawing mirrored about its tip's vertical: drawn reaching right, held reaching left."""
    return g(drawing, transform="scale(-1 1)")


def build():
    doc = Doc("tool", (-200, -220, 400, 400))
    cell = (-180, -200, 300, 300)
    for name, draw in TOOLS:
        if draw is None:
            doc.add(f"{name}_open", leftward(clipper(doc, False)), cell=cell)
            doc.add(f"{name}_shut", leftward(clipper(doc, True)), cell=cell)
        else:
            doc.add(name, leftward(draw(doc)), cell=cell)
        doc.add(f"{name}_hit", hit_area(), cell=cell)
    return doc
