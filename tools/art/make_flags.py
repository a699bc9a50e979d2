#!/usr/bin/env python3
"""Writes the language picker's flags (assets/art/flags/<label>.svg), one file per flag label.

Usage: make_flags.py [--out DIR] [--sheet FILE]
  --out    where the SVG files go (default: assets/art/flags of this repository)
  --sheet  also write one review sheet with every flag and its label's place in the grid

Each file holds one top-level <g id="flag_<label>"> with no transform: a 30 x 20 flag with
rounded corners and a plum outline, its top-left corner at the file's (0,0). The pictures are
simple and recognisable (stripes, crosses, discs, stars), not heraldically exact, and carry no
text. "gg" is the fallback frame for a label that has no flag: a plain frame with a globe.
"""

import argparse
import math
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from shellart.svgkit import PLUM, el, g, num  # noqa: E402

W, H = 30, 20
CORNER = 3
EDGE = 1.2  # outline width
WHITE = "#FFFFFF"


# --- drawing helpers (all in flag units, origin at the top-left corner) ---

def box(x, y, w, h, fill):
    return el("rect", x=x, y=y, width=w, height=h, fill=fill)


def hstripes(*colours, weights=None):
    """Horizontal bands top to bottom; `weights` gives their relative heights."""
    weights = weights or [1] * len(colours)
    total, y, out = sum(weights), 0.0, []
    for colour, weight in zip(colours, weights):
        h = H * weight / total
        out.append(box(0, num(y), W, num(h + 0.05), colour))  # a hair of overlap hides seams
        y += h
    return "".join(out)


def vstripes(*colours, weights=None):
    """Vertical bands left to right."""
    weights = weights or [1] * len(colours)
    total, x, out = sum(weights), 0.0, []
    for colour, weight in zip(colours, weights):
        w = W * weight / total
        out.append(box(num(x), 0, num(w + 0.05), H, colour))
        x += w
    return "".join(out)


def disc(cx, cy, r, fill, **kw):
    return el("circle", cx=cx, cy=cy, r=r, fill=fill, **kw)


def poly(points, fill, **kw):
    d = "M" + " L".join(f"{num(float(x))} {num(float(y))}" for x, y in points) + " Z"
    return el("path", d=d, fill=fill, **kw)


def star(cx, cy, r, fill, turn=0.0, points=5):
    """A star with its first point up (turned by `turn` degrees)."""
    pts = []
    for k in range(points * 2):
        radius = r if k % 2 == 0 else r * 0.42
        a = math.radians(turn - 90 + k * 180 / points)
        pts.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    return poly(pts, fill)


def nordic_cross(field, cross, inner=None):
    """The Scandinavian cross, its upright shifted towards the hoist; `inner` a second, thinner cross."""
    out = [box(0, 0, W, H, field), box(9, 0, 5, H, cross), box(0, 7.5, W, 5, cross)]
    if inner:
        out += [box(10.25, 0, 2.5, H, inner), box(0, 8.75, W, 2.5, inner)]
    return "".join(out)


def crescent(cx, cy, r, fill, cut, shift):
    """A crescent: a disc with a disc of the field colour `cut` laid over it, shifted right."""
    return disc(cx, cy, r, fill) + disc(cx + shift, cy, r * 0.8, cut)


def wheel(cx, cy, r, colour):
    spokes = "".join(
        el("path", d=f"M{num(cx)} {num(cy)} L{num(cx + r * math.cos(a))} {num(cy + r * math.sin(a))}")
        for a in (math.radians(k) for k in range(0, 360, 30)))
    return (disc(cx, cy, r, "none", stroke=colour, stroke_width=0.6)
            + g(spokes, fill="none", stroke=colour, stroke_width=0.35)
            + disc(cx, cy, 0.7, colour))


# --- the flags, by label ---

def en_us():
    red, blue = "#D93A4A", "#3C4E9A"
    stripes = "".join(box(0, num(k * H / 7), W, num(H / 7 + 0.05), red if k % 2 == 0 else WHITE) for k in range(7))
    dots = "".join(disc(num(2 + c * 2.6 + (r % 2) * 1.3), num(1.8 + r * 2.2), 0.55, WHITE)
                   for r in range(4) for c in range(5 - r % 2))
    return stripes + box(0, 0, 14, num(H * 4 / 7), blue) + dots


def en_uk():
    blue, red = "#2E3F8F", "#D93A4A"
    diag = f"M0 0 L{W} {H} M{W} 0 L0 {H}"
    return (box(0, 0, W, H, blue)
            + el("path", d=diag, stroke=WHITE, stroke_width=4, fill="none")
            + el("path", d=diag, stroke=red, stroke_width=1.4, fill="none")
            + box(12, 0, 6, H, WHITE) + box(0, 7, W, 6, WHITE)
            + box(13.3, 0, 3.4, H, red) + box(0, 8.3, W, 3.4, red))


def es_ar():
    sky = "#8CC8F0"
    return hstripes(sky, WHITE, sky) + disc(15, 10, 2.6, "#F6C445", stroke="#C98A1A", stroke_width=0.5)


def es_mx():
    return (vstripes("#1F8A50", WHITE, "#D93A4A")
            + disc(15, 10, 2.8, "#9C6B3A") + el("ellipse", cx=15, cy=12, rx=3.2, ry=1.1, fill="#1F8A50"))


def br():
    return (box(0, 0, W, H, "#2E9B50")
            + poly([(15, 2), (28, 10), (15, 18), (2, 10)], "#F6D13A")
            + disc(15, 10, 5, "#2E4A9A")
            + el("path", d="M10.3 9 Q15 7.4 19.7 10.6", stroke=WHITE, stroke_width=0.9, fill="none"))


def pt():
    return (vstripes("#1F7A3A", "#D93A3A", weights=[2, 3])
            + disc(12, 10, 4, "#F6C445") + poly([(10.3, 7.6), (13.7, 7.6), (13.7, 11), (12, 12.6), (10.3, 11)],
                                                  WHITE, stroke="#D93A3A", stroke_width=0.9))


def zh():
    yellow = "#F8D33A"
    small = [(10, 2.6, 20), (12, 4.8, 45), (12, 7.8, 0), (10, 10, 20)]
    return (box(0, 0, W, H, "#D9332F") + star(5, 5.2, 3.3, yellow)
            + "".join(star(x, y, 1.1, yellow, turn) for x, y, turn in small))


def es():
    red = "#C7303A"
    return hstripes(red, "#F6C445", red, weights=[1, 2, 1]) + box(6, 7.2, 3.2, 5.6, red) + box(6.6, 6.4, 2, 1, "#C98A1A")


def ja():
    return box(0, 0, W, H, WHITE) + disc(15, 10, 5.6, "#D9332F")


def tr():
    red = "#D9332F"
    return box(0, 0, W, H, red) + crescent(11, 10, 5.2, WHITE, red, 1.4) + star(18.2, 10, 2.5, WHITE, turn=-18)


def ko():
    bars = []
    for cx, cy, angle in ((5.5, 4.5, 56), (24.5, 4.5, -56), (5.5, 15.5, -56), (24.5, 15.5, 56)):
        for k in (-1.1, 0, 1.1):
            a = math.radians(angle)
            dx, dy = math.cos(a) * 2.2, math.sin(a) * 2.2  # half-length along the bar
            ox, oy = -math.sin(a) * k, math.cos(a) * k       # offset across
            bars.append(f"M{num(cx + ox - dx)} {num(cy + oy - dy)} L{num(cx + ox + dx)} {num(cy + oy + dy)}")
    red, blue = "#D9332F", "#2E4A9A"
    # The two halves of the disc, each with a small disc of its colour pushed into the other: an S.
    swirl = g(el("path", d="M10 10 A5 5 0 0 1 20 10 Z", fill=red), el("path", d="M10 10 A5 5 0 0 0 20 10 Z", fill=blue),
              disc(12.5, 10, 2.5, red), disc(17.5, 10, 2.5, blue), transform="rotate(30 15 10)")
    return (box(0, 0, W, H, WHITE) + swirl
            + el("path", d=" ".join(bars), stroke="#2B2B2B", stroke_width=0.7, fill="none"))


def ar():
    green = "#1F7A4A"
    swoop = "M8 8.5 Q10 6.5 12 8.5 T16 8.5 T20 8.5 T24 7.5"  # a flowing band, no letters
    sword = "M8 13.2 L22 13.2 L24 12.4 L22 12.2 L8 12.2 Z"
    return (box(0, 0, W, H, green) + el("path", d=swoop, stroke=WHITE, stroke_width=1.2, fill="none",
                                        stroke_linecap="round")
            + el("path", d=sword, fill=WHITE) + box(8, 11.4, 1, 2.6, WHITE))


def ms():
    red, blue, yellow = "#D9332F", "#2E3F8F", "#F6C445"
    stripes = "".join(box(0, num(k * H / 8), W, num(H / 8 + 0.05), red if k % 2 == 0 else WHITE) for k in range(8))
    return stripes + box(0, 0, 15, 10, blue) + crescent(6, 5, 3.3, yellow, blue, 1.1) + star(11, 5, 2, yellow)


def hi():
    return hstripes("#F39A3A", WHITE, "#1F8A4A") + wheel(15, 10, 2.8, "#2E3F8F")


def cs():
    return (hstripes(WHITE, "#D9332F") + poly([(0, 0), (14, 10), (0, 20)], "#2E4A9A"))


def gg():
    """The fallback: a soft frame with a globe, for a language whose flag is not drawn."""
    line = PLUM
    return (box(0, 0, W, H, "#F4E8FA")
            + disc(15, 10, 6.5, "#BDEFD9", stroke=line, stroke_width=0.8)
            + el("ellipse", cx=15, cy=10, rx=3, ry=6.5, fill="none", stroke=line, stroke_width=0.7)
            + el("path", d="M8.5 10 L21.5 10 M9.4 6.8 L20.6 6.8 M9.4 13.2 L20.6 13.2 M15 3.5 L15 16.5",
                 stroke=line, stroke_width=0.7, fill="none"))


FLAGS = {
    "en_us": en_us,
    "en_uk": en_uk,
    "ru": lambda: hstripes(WHITE, "#2E4A9A", "#D9332F"),
    "fr": lambda: vstripes("#2E4A9A", WHITE, "#D9332F"),
    "es_ar": es_ar,
    "es_mx": es_mx,
    "br": br,
    "pt": pt,
    "nl": lambda: hstripes("#C7303A", WHITE, "#2E4A9A"),
    "zh": zh,
    "de": lambda: hstripes("#2B2B2B", "#D9332F", "#F6C445"),
    "es": es,
    "it": lambda: vstripes("#1F8A4A", WHITE, "#D9332F"),
    "ja": ja,
    "pl": lambda: hstripes(WHITE, "#D9334A"),
    "sv": lambda: nordic_cross("#2E6AB0", "#F6C445"),
    "tr": tr,
    "ko": ko,
    "ar": ar,
    "ms": ms,
    "th": lambda: hstripes("#D9332F", WHITE, "#2E3F8F", WHITE, "#D9332F", weights=[1, 1, 2, 1, 1]),
    "da": lambda: nordic_cross("#C7303A", WHITE),
    "fi": lambda: nordic_cross(WHITE, "#2E5AA0"),
    "hu": lambda: hstripes("#D9332F", WHITE, "#2E8A4A"),
    "nb": lambda: nordic_cross("#C7303A", WHITE, "#2E3F8F"),
    "hi": hi,
    "cs": cs,
    "gg": gg,
}


def flag_group(label):
    """The element of one flag: its picture clipped to the rounded card, then the outline."""
    clip = f"clip_{label}"
    card = dict(x=0, y=0, width=W, height=H, rx=CORNER)
    return g(el("defs", el("clipPath", el("rect", **card), id=clip)),
             g(FLAGS[label](), clip_path=f"url(#{clip})"),
             el("rect", fill="none", stroke=PLUM, stroke_width=EDGE, **card),
             id=f"flag_{label}")


def document(body, x, y, w, h):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" viewBox="{num(x)} {num(y)} {num(w)} {num(h)}" '
            f'width="{num(w)}" height="{num(h)}">\n{body}\n</svg>\n')


def sheet():
    """Every flag in a grid of 6 columns, labelled by its place (no text in the flags themselves)."""
    cells = []
    for k, label in enumerate(FLAGS):
        x, y = (k % 6) * 40 + 5, (k // 6) * 30 + 5
        cells.append(el("svg", flag_group(label), x=x, y=y, width=W + 2, height=H + 2,
                        viewBox=f"-1 -1 {W + 2} {H + 2}"))
    return document("".join(cells), 0, 0, 245, 30 * math.ceil(len(FLAGS) / 6) + 5)


def main():
    repo = pathlib.Path(__file__).resolve().parents[2]
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", type=pathlib.Path, default=repo / "assets" / "art" / "flags")
    ap.add_argument("--sheet", type=pathlib.Path)
    args = ap.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    pad = EDGE
    for label in FLAGS:
        text = document(flag_group(label), -pad, -pad, W + 2 * pad, H + 2 * pad)
        (args.out / f"{label}.svg").write_text(text, encoding="utf-8")
    print(f"{len(FLAGS)} flags in {args.out}")
    if args.sheet:
        args.sheet.write_text(sheet(), encoding="utf-8")


if __name__ == "__main__":
    main()
