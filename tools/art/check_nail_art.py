#!/usr/bin/env python3
"""Checks the nail-art and accessory art in assets/art/nails and assets/art/jewels: every element
the stages need exists, renders on its own, has about the size they expect and its registration
point where the README says; each paint layer covers its nail exactly and nothing outside it, also
once turned and scaled onto each of the ten nails of the care hands; the files stay small and
safe, and the READMEs list exactly the ids the files hold.

Needs rsvg-convert (Debian: librsvg2-bin). Exit status 0 when every check passes.
Usage: check_nail_art.py [ART_DIR]   (the folder holding nails/, jewels/ and care/)
"""

import functools
import pathlib
import re
import subprocess
import sys
import zlib
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from check_care_art import readme_ids  # noqa: E402
from check_shell_art import (FORBIDDEN, SVG_NS, check_files, drawn_box, element_problems,  # noqa: E402
                             file_problems, render, report)
from pngalpha import png_alpha, png_size  # noqa: E402
from nails.designs import DESIGNS  # noqa: E402
from nails.shape import OUTLINE, Nail, nail_fit  # noqa: E402

MAX_FILE_BYTES = 400 * 1024
SMALLEST_CONTROL = 80
N_DESIGNS = len(DESIGNS)

# id: (kind, nominal width, nominal height, is a control that must be at least 80 x 80)
#   paint  - registered like the nail of length K (width is K): drawn exactly over that nail
#   centre - drawn around (0,0)
#   tip    - (0,0), the tool's working point, lies on the drawing's edge or inside it
#   hangs  - the pen's body: drawn up and right of (0,0), where its tip goes
#   band   - a bracelet: its band centred on (0,0), charms may hang below
#   bar    - left edge on x = 0, centred on y = 0
EXPECTED = {
    **{f"nails/designs_len{k}.svg": {f"design_{k}_{d}": ("paint", k, 0, False) for d in range(1, N_DESIGNS + 1)}
       for k in range(1, 7)},
    "nails/swatches.svg": {f"swatch_{d}": ("centre", 74, 74, False) for d in range(1, N_DESIGNS + 1)},
    "nails/pen.svg": {
        "pen_body": ("hangs", 100, 117, False),
        **{f"pen_tip_{d}": ("tip", 27, 29, False) for d in range(1, N_DESIGNS + 1)},
        "eraser": ("tip", 124, 135, False),
    },
    "nails/decorations.svg": {f"deco_{i}": ("centre", 0, 75, False) for i in range(1, 21)},
    "nails/ui.svg": {
        "grid_panel": ("centre", 393, 493, False),
        "swatch_mark": ("centre", 101, 101, False),
        "sticker_back": ("centre", 88, 88, True),
        **{f"length_{k}": ("centre", 88, 88, True) for k in range(1, 7)},
        **{name: ("centre", 93, 101, True) for name in ("btn_page", "btn_eraser", "toolbar_handle", "toolbar_delete")},
        "zoom_track": ("bar", 310, 60, False),
        "zoom_knob": ("centre", 85, 89, True),
        "toolbar_ring": ("centre", 157, 157, False),
    },
    "jewels/rings.svg": {
        **{f"ring_{n}": ("centre", 80, 0, False) for n in range(1, 7)},
        **{f"ring_swatch_{n}": ("centre", 108, 108, True) for n in range(1, 7)},
    },
    "jewels/bracelets.svg": {
        **{f"bracelet_{n}": ("band", 205, 0, False) for n in range(1, 7)},
        **{f"bracelet_swatch_{n}": ("centre", 108, 108, True) for n in range(1, 7)},
    },
    "jewels/ui.svg": {
        "jewel_panel": ("centre", 179, 433, False),
        "tab_rings": ("centre", 155, 97, True),
        "tab_bracelets": ("centre", 155, 97, True),
        "btn_show": ("centre", 161, 169, True),
        "show_frame": ("centre", 725, 611, False),
    },
}

PX = 3   # pixels a unit for the paint checks


def render_snippet(defs, body, window, scale=PX):
    """Alpha rows of an SVG made of the given defs and body inside window (x, y, w, h)."""
    x, y, w, h = window
    svg = (f'<svg xmlns="{SVG_NS}" viewBox="{x} {y} {w} {h}" width="{round(w * scale)}" '
           f'height="{round(h * scale)}"><defs>{defs}</defs>{body}</svg>')
    out = subprocess.run(["rsvg-convert"], input=svg.encode(), capture_output=True)
    if out.returncode != 0:
        raise RuntimeError(out.stderr.decode(errors="replace").strip())
    return png_alpha(out.stdout)


class Art:
    """One SVG file's text, its defs and each top-level element's inner markup."""

    def __init__(self, path):
        self.path, self.text = path, path.read_text(encoding="utf-8")
        root = ET.fromstring(self.text)
        self.defs = "".join(ET.tostring(d, encoding="unicode") for c in root if c.tag == f"{{{SVG_NS}}}defs"
                            for d in c)
        self.items = {c.get("id"): "".join(ET.tostring(k, encoding="unicode") for k in c)
                      for c in root if c.get("id")}


@functools.lru_cache(maxsize=None)
def nail_masks(k):
    """The window round nail length k, and the alpha of its inside and of it with its outline."""
    nail = Nail(k)
    x0, y0, x1, y1 = nail.box
    window = (x0 - 6, y0 - 6, x1 - x0 + 12, y1 - y0 + 12)
    inside = render_snippet("", f'<path d="{nail.outline()}" fill="#000"/>', window)
    within = render_snippet("", f'<path d="{nail.outline()}" fill="#000" stroke="#000" '
                                f'stroke-width="{OUTLINE + 0.6}"/>', window)
    return window, inside, within


def paint_fit(art, eid, k):
    """The paint must cover every pixel inside the nail outline and nothing beyond its outline."""
    window, inside, within = nail_masks(k)
    paint = render_snippet(art.defs, art.items[eid], window)
    gaps = sum(1 for p, i in zip(paint, inside) for a, b in zip(p, i) if b == 255 and a < 250)
    spills = sum(1 for p, o in zip(paint, within) for a, b in zip(p, o) if b == 0 and a > 0)
    problems = []
    if gaps:
        problems.append(f"{gaps} pixels of the nail left unpainted")
    if spills:
        problems.append(f"{spills} pixels painted outside the nail")
    return problems


def paint_on_hands(art, hands, k):
    """design_K_1 turned and scaled onto each care nail must sit where that nail's length-K look is."""
    problems = []
    for i, (turn, scale) in enumerate(nail_fit(), start=1):
        window = (-90, -110, 180, 200)
        look = render_snippet(hands.defs, hands.items[f"nail_{i}_len{k}"], window, 2)
        paint = render_snippet(art.defs, f'<g transform="rotate({turn}) scale({scale})">'
                                         f'{art.items[f"design_{k}_1"]}</g>', window, 2)
        a, b = box_of(look), box_of(paint)
        if a is None or b is None or max(abs(p - q) for p, q in zip(a, b)) > 1.5:
            problems.append(f"on nail {i}: paint drawn {b}, the nail {a}")
    return problems


def box_of(rows, scale=2, origin=(-90, -110)):
    ys = [y for y, r in enumerate(rows) if any(r)]
    if not ys:
        return None
    xs = [x for r in rows for x, v in enumerate(r) if v]
    return (min(xs) / scale + origin[0], ys[0] / scale + origin[1], (max(xs) + 1) / scale + origin[0],
            (ys[-1] + 1) / scale + origin[1])


def check_element(art, eid, expected):
    kind, w, h, control = expected
    size = png_size(render(art.path, [f"--export-id={eid}"]))
    if kind == "paint":
        x0, y0, x1, y1 = Nail(w).box
        want = (round(x1 - x0 + OUTLINE), round(y1 - y0 + OUTLINE))
        if max(abs(a - b) for a, b in zip(size, want)) > 1:
            return [f"bounds {size[0]}x{size[1]}, the nail's are {want[0]}x{want[1]}"]
        return paint_fit(art, eid, w)
    problems = []
    if w and h and not (w * 0.8 <= size[0] <= w * 1.2 and h * 0.8 <= size[1] <= h * 1.2):
        problems.append(f"bounds {size[0]}x{size[1]}, expected about {w}x{h}")
    if not h and not w * 0.8 <= size[0] <= w * 1.2:
        problems.append(f"bounds {size[0]}x{size[1]}, expected a width of about {w}")
    if not w and not h * 0.8 <= max(size) <= h * 1.25:
        problems.append(f"bounds {size[0]}x{size[1]}, expected a longest side of about {h}")
    if control and min(size) < SMALLEST_CONTROL:
        problems.append(f"a control smaller than {SMALLEST_CONTROL} x {SMALLEST_CONTROL}")
    side = max(size)
    window = (-side * 1.5, -side * 1.5, side * 3, side * 3)
    scale = min(2.0, 480 / window[2])
    tol = max(1.0, 1.5 / scale)
    box = drawn_box(art.text, eid, tuple(int(v) for v in window), scale)
    if box is None:
        return problems + ["draws nothing"]
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    if kind == "centre" and (abs(cx) > 0.12 * (x1 - x0) + tol or abs(cy) > 0.12 * (y1 - y0) + tol):
        problems.append(f"not centred on (0,0): drawn {box}")
    if kind == "band" and (abs(cx) > tol + 1 or not y0 + 0.1 * (y1 - y0) <= 0 <= y1 - 0.1 * (y1 - y0)):
        problems.append(f"not a band centred on (0,0), hanging below it: drawn {box}")
    if kind == "tip" and not (x0 - tol <= 0 <= x1 + tol and y0 - tol <= 0 <= y1 + tol):
        problems.append(f"(0,0) is not on the drawing: drawn {box}")
    if kind == "hangs" and not (x0 >= -tol and y1 <= tol):
        problems.append(f"not up and right of (0,0): drawn {box}")
    if kind == "bar" and (x0 < -tol or x1 > w + tol or abs(cy) > tol):
        problems.append(f"not a {w} x {h} bar from x=0 centred on y=0: drawn {box}")
    return problems


def check_file(path, ids, hands):
    art = Art(path)
    name = "/".join(path.parts[-2:])
    top = re.findall(r'^<g id="([^"]+)"', art.text, re.M)
    problems = file_problems(name, art.text, MAX_FILE_BYTES, FORBIDDEN + [
        (r"<text\b", "text"), (r'^<g id="[^"]+"[^>]*\stransform=', "a turned top-level element")])
    for eid in sorted(set(top) - set(ids)):
        problems.append(f"{name}#{eid}: not expected here (add it to the checker and the README)")
    problems += element_problems(name, ids, top, lambda eid, expected: check_element(art, eid, expected))
    k = re.search(r"designs_len(\d)", name)
    if k and hands and "design_{}_1".format(k.group(1)) in top:
        problems += [f"{name}: {p}" for p in paint_on_hands(art, hands, int(k.group(1)))]
    return problems


def expand(ids):
    """README rows name families: D stands for the designs 1..60, K for the lengths 1..6."""
    out = set()
    for name in ids:
        names = [name]
        if "_K" in name:
            names = [n.replace("_K", f"_{k}") for n in names for k in range(1, 7)]
        if name.endswith("_D"):
            names = [n[:-2] + f"_{d}" for n in names for d in range(1, N_DESIGNS + 1)]
        out.update(names)
    return out


def main():
    art_dir = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "assets" / "art"
    hands_svg = art_dir / "care" / "hands.svg"
    hands = Art(hands_svg) if hands_svg.exists() else None
    problems, checked = check_files(art_dir, EXPECTED, lambda path, ids: check_file(path, ids, hands))
    if not hands:
        problems.insert(0, "care/hands.svg: missing, paint not checked on the hands")
    for folder in ("nails", "jewels"):
        everything = {eid for name, ids in EXPECTED.items() if name.startswith(folder) for eid in ids}
        readme = art_dir / folder
        listed = expand(readme_ids(readme)) if (readme / "README.md").exists() else set()
        for eid in sorted(everything - listed):
            problems.append(f"{folder}/README.md: {eid} is not listed")
    return report(problems, checked)


if __name__ == "__main__":
    sys.exit(main())
