"""Stage drapery: pleated curtains, swept side drapes, scalloped valances, tassels."""

from .palette import PLUM, TONES, YELLOW, YELLOW_D, YELLOW_L
from .svgkit import circle, g, num, path, rect


def pleats(doc, x0, x1, y0, y1, tone, count, wave=0.0):
    """Vertical folds between x0 and x1: alternating light and dark soft stripes."""
    light, main, dark = TONES[tone]
    w = (x1 - x0) / count
    fold = doc.linear([(0, dark), (0.35, main), (0.6, light), (1, main)], 0, 0, 1, 0)
    parts = [rect(x0, y0, x1 - x0, y1 - y0, fill=main, stroke=None)]
    for i in range(count):
        x = x0 + i * w
        parts.append(rect(x, y0, w, y1 - y0, fill=fold, stroke=None))
        if i:
            parts.append(rect(x - 1.5, y0, 3, y1 - y0, fill=PLUM, stroke=None, fill_opacity=0.35))
    return g(*parts)


def scallops(x0, x1, y, depth, count, fill):
    """A row of downward half-round scallops hanging from y; the outline stops short of x0 and x1
    so that nothing is drawn outside them."""
    w = (x1 - x0) / count
    arcs = "".join(f"a{num(w / 2)} {num(depth)} 0 0 0 {num(w)} 0" for _ in range(count))
    body = path(f"M{num(x0)} {num(y)}{arcs}V{num(y - depth)}H{num(x0)}Z", fill=fill, stroke=None)
    inner = "".join(f"a{num(w / 2)} {num(depth)} 0 0 0 {num(w)} 0" for _ in range(count - 2))
    edge = path(f"M{num(x0 + 3)} {num(y + depth * 0.34)}A{num(w / 2)} {num(depth)} 0 0 0 {num(x0 + w)} {num(y)}"
                f"{inner}A{num(w / 2)} {num(depth)} 0 0 0 {num(x1 - 3)} {num(y + depth * 0.34)}",
                fill="none", stroke_width=5, stroke_linecap="round")
    return g(body, edge)


def tassel(doc, cx, cy, s):
    gold = doc.linear([(0, YELLOW_L), (1, YELLOW_D)])
    return g(
        circle(cx, cy, s * 0.45, fill=gold, stroke_width=4),
        path(f"M{num(cx - s * 0.35)} {num(cy + s * 0.35)}L{num(cx - s * 0.5)} {num(cy + s * 1.5)}"
             f"H{num(cx + s * 0.5)}L{num(cx + s * 0.35)} {num(cy + s * 0.35)}Z", fill=gold, stroke_width=4),
        rect(cx - s * 0.5, cy + s * 0.45, s, s * 0.22, s * 0.1, fill=YELLOW, stroke_width=3.5),
    )


def swept_drape(doc, side, x_edge, x_in, top, bottom, tie_y, tone):
    """A side curtain gathered at tie_y; side is -1 for the left, +1 for the right."""
    light, main, dark = TONES[tone]
    fill = doc.linear([(0, dark), (0.5, main), (1, light)], 0, 0, 1, 0) if side < 0 else \
        doc.linear([(0, light), (0.5, main), (1, dark)], 0, 0, 1, 0)
    gather = x_edge + (x_in - x_edge) * 0.45
    # the inner edge: down from the top, pulled in to the tie, then out again to the floor
    curve = (f"C{num(x_in)} {num(tie_y - 120)} {num(gather - side * 10)} {num(tie_y - 40)} {num(gather)} {num(tie_y)}"
             f"C{num(gather + (x_in - gather) * 0.8)} {num(tie_y + 80)} {num(x_in)} {num(bottom - 40)} {num(x_in)} {num(bottom)}")
    d = f"M{num(x_edge)} {num(top)}H{num(x_in)}{curve}H{num(x_edge)}Z"
    fold1 = (f"M{num(x_edge + (x_in - x_edge) * 0.3)} {num(top)}Q{num(x_edge + (x_in - x_edge) * 0.35)} {num(tie_y - 60)}"
             f" {num(gather - (x_in - x_edge) * 0.06)} {num(tie_y)}")
    fold2 = (f"M{num(x_edge + (x_in - x_edge) * 0.62)} {num(top)}Q{num(x_edge + (x_in - x_edge) * 0.6)} {num(tie_y - 60)}"
             f" {num(gather + (x_in - x_edge) * 0.04)} {num(tie_y)}")
    fold3 = (f"M{num(gather)} {num(tie_y + 10)}Q{num(gather + (x_in - gather) * 0.5)} {num(tie_y + 140)}"
             f" {num(x_edge + (x_in - x_edge) * 0.7)} {num(bottom)}")
    edge = f"M{num(x_in)} {num(top)}{curve}H{num(x_edge - side * 3)}"  # stops inside the stage edge
    return g(
        path(d, fill=fill, stroke=None),
        path(edge, fill="none", stroke_width=5, stroke_linecap="butt"),
        *(path(f, fill="none", stroke=PLUM, stroke_width=4, stroke_opacity=0.45, stroke_linecap="butt")
          for f in (fold1, fold2, fold3)),
        tassel(doc, gather, tie_y - 10, 40),
    )
