#!/usr/bin/env python3
"""Checks the hand-care art in assets/art/care: every element the stage needs exists, renders on
its own, has about the size the stage expects and its registration point where the README says,
the files stay small and safe, and the README lists exactly the ids the files hold.

Needs rsvg-convert (Debian: librsvg2-bin). Exit status 0 when every check passes.
Usage: check_care_art.py [DIR]
"""

import pathlib
import re
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from check_shell_art import (FORBIDDEN, check_files, drawn_box, element_problems, file_problems,  # noqa: E402
                             render, report)
from pngalpha import png_size  # noqa: E402

MAX_FILE_BYTES = 250 * 1024
SMALLEST_CONTROL = 80
HAND_BOX = (-450, -360, 450, 360)   # where everything registered on the hands must stay

# registration kinds:
#   hand   - registered like hand_base: drawn inside HAND_BOX, around its middle
#   centre - drawn around (0,0)
#   bar    - left edge on x = 0, centred on y = 0
#   tip    - a tool: (0,0), its working tip, lies on the drawing (the drawing hangs off it)
#   on     - (0,0) well inside the drawing, not its middle (a nail's bed, a ring with an arrow);
#            a width of 0 checks only the longest side
# id: (kind, nominal width, nominal height, is a control that must be at least 80 x 80)
# nails are turned along their fingers and registered at the nail bed's centre, so only their
# longest side is checked (fingers differ by a quarter in width) and (0,0) must lie well inside
NAIL = ("on", 0, 58, False)
LONG_NAIL = ("on", 0, 78, False)
EXPECTED = {
    "hands.svg": {
        "hand_base": ("hand", 830, 700, False),
        "hand_shadow": ("hand", 830, 700, False),
        **{f"nail_{i}_{look}": NAIL for i in range(1, 11) for look in ("cut", "filed", "shiny", "len1")},
        **{f"nail_{i}_long": LONG_NAIL for i in range(1, 11)},
        **{f"nail_{i}_tip": ("centre", 0, 44, False) for i in range(1, 11)},
        **{f"nail_{i}_len{k}": ("on", 0, 58 + 10 * (k - 1), False) for i in range(1, 11) for k in range(2, 7)},
    },
    "layers.svg": {
        **{name: ("hand", 800, 600, False) for name in
           ("layer_dirt", "layer_foam", "layer_water_1", "layer_water_2", "layer_mask", "layer_toner")},
        **{f"callus_{i}": ("centre", 52, 52, False) for i in range(1, 9)},
        "spot_hint": ("on", 86, 120, False),
        "spot_bar_back": ("bar", 80, 16, False),
        "spot_bar_fill": ("bar", 80, 16, False),
    },
    "tools.svg": {
        **{name: ("tip", w, h, False) for name, w, h in (
            ("tool1_sponge", 160, 130), ("tool2_shower", 180, 220), ("tool3_towel", 165, 120),
            ("tool4_scrub_brush", 200, 160), ("tool5_clipper_open", 180, 120), ("tool5_clipper_shut", 180, 70),
            ("tool6_file", 180, 150), ("tool7_buffer", 170, 130), ("tool8_cotton_pad", 130, 130))},
        **{f"{name}_hit": ("centre", 64, 64, False) for name in (
            "tool1_sponge", "tool2_shower", "tool3_towel", "tool4_scrub_brush", "tool5_clipper", "tool6_file",
            "tool7_buffer", "tool8_cotton_pad")},
    },
    "menu.svg": {
        "menu_panel": ("centre", 190, 190, False),
        **{f"step_{n}": ("centre", 120, 124, True) for n in range(1, 13)},
        "care_bar_back": ("bar", 520, 40, False),
        "care_bar_fill": ("bar", 520, 40, False),
        "care_bar_hint": ("centre", 100, 120, False),
    },
    "spa.svg": {
        "spa_bowl_back": ("centre", 980, 105, False),
        "spa_water": ("centre", 960, 90, False),
        "spa_bowl_front": ("tip", 985, 290, False),
        **{f"spa_bubble_{i}": ("centre", s, s, False) for i, s in ((1, 30), (2, 46), (3, 66))},
        **{f"spa_petal_{i}": ("centre", 0, 46, False) for i in (1, 2, 3)},
        **{f"spa_steam_{i}": ("centre", 50, 140 * k, False) for i, k in ((1, 0.8), (2, 1.0), (3, 1.2))},
    },
}


def check_element(svg_path, text, eid, expected):
    kind, w, h, control = expected
    problems = []
    size = png_size(render(svg_path, [f"--export-id={eid}"]))
    if w == 0 and not h * 0.7 <= max(size) <= h * 1.3:
        problems.append(f"bounds {size[0]}x{size[1]}, expected a longest side of about {h}")
    if w and not (w * 0.75 <= size[0] <= w * 1.25 and h * 0.75 <= size[1] <= h * 1.25):
        problems.append(f"bounds {size[0]}x{size[1]}, expected about {w}x{h}")
    if control and min(size) < SMALLEST_CONTROL:
        problems.append(f"a control smaller than {SMALLEST_CONTROL} x {SMALLEST_CONTROL}")
    side = max(w, h)
    window = (-side * 1.5, -side * 1.5, side * 3, side * 3) if kind not in ("hand", "tip") else (-500, -400, 1000, 800)
    if kind == "tip" and max(w, h) < 400:
        window = (-300, -300, 600, 600)
    scale = min(1.0, 480 / max(window[2], window[3]))
    tol = max(1.0, 1.5 / scale)
    box = drawn_box(text, eid, tuple(int(v) for v in window), scale)
    if box is None:
        return problems + ["draws nothing"]
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    if kind == "hand" and (x0 < HAND_BOX[0] - tol or y0 < HAND_BOX[1] - tol or x1 > HAND_BOX[2] + tol
                           or y1 > HAND_BOX[3] + tol or abs(cx) > 30):
        problems.append(f"not registered like hand_base: drawn {box}")
    if kind == "centre" and (abs(cx) > 0.12 * (x1 - x0) + tol or abs(cy) > 0.12 * (y1 - y0) + tol):
        problems.append(f"not centred on (0,0): drawn {box}")
    if kind == "bar" and (x0 < -tol or x1 > w + tol or abs(cy) > tol or abs(size[0] - w) > 1 or abs(size[1] - h) > 1):
        problems.append(f"not a {w} x {h} bar from x=0 centred on y=0: drawn {box}, bounds {size}")
    if kind == "tip" and not (x0 - tol <= 0 <= x1 + tol and y0 - tol <= 0 <= y1 + tol):
        problems.append(f"(0,0) is not on the drawing: drawn {box}")
    bw, bh = x1 - x0, y1 - y0
    if kind == "on" and not (x0 + 0.1 * bw <= 0 <= x1 - 0.1 * bw and y0 + 0.1 * bh <= 0 <= y1 - 0.1 * bh):
        problems.append(f"(0,0) is not well inside the drawing: drawn {box}")
    return problems


def readme_ids(folder):
    """Every id the README names in the first column of a table; `a_1` ... `a_8` names a range."""
    text = (folder / "README.md").read_text(encoding="utf-8")
    ids = set()
    for cell in re.findall(r"^\| *([^|]+?) *\|", text, re.M):
        ids.update(re.findall(r"`([A-Za-z0-9_]+)`", cell))
        for stem, first, last in re.findall(r"`([a-z_]+?)(\d+)` \.\.\. `[a-z_]+?(\d+)`", cell):
            ids.update(f"{stem}{k}" for k in range(int(first), int(last) + 1))
    return ids


def expand(ids):
    """README rows may name a family as nail_N_cut: N stands for 1..10, K for 1..6."""
    out = set()
    for name in ids:
        names = [name]
        if "N" in name.split("_"):
            names = [name.replace("_N_", f"_{i}_") for i in range(1, 11)]
        out.update(n.replace("lenK", f"len{k}") for n in names for k in range(1, 7))
    return out


def check_file(path, ids):
    text = path.read_text(encoding="utf-8")
    top = re.findall(r'^<g id="([^"]+)"', text, re.M)
    problems = file_problems(path.name, text, MAX_FILE_BYTES, FORBIDDEN + [(r"<text\b", "text")])
    for eid in sorted(set(top) - set(ids)):
        problems.append(f"{path.name}#{eid}: not expected here (add it to the checker and the README)")
    return problems + element_problems(path.name, ids, top,
                                       lambda eid, expected: check_element(path, text, eid, expected))


def main():
    here = pathlib.Path(__file__).resolve().parents[2] / "assets" / "art" / "care"
    folder = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else here
    problems, checked = check_files(folder, EXPECTED, check_file)
    everything = {eid for ids in EXPECTED.values() for eid in ids}
    listed = expand(readme_ids(folder)) if (folder / "README.md").exists() else set()
    for eid in sorted(everything - listed):
        problems.append(f"README.md: {eid} is not listed")
    return report(problems, checked)


if __name__ == "__main__":
    sys.exit(main())
