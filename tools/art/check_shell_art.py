#!/usr/bin/env python3
"""Checks the shell art in assets/art/shell: every element the game needs exists, renders on its
own, has about the size the screens expect and its registration point where the game expects it.

Needs rsvg-convert (Debian: librsvg2-bin). Exit status 0 when every check passes.
Usage: check_shell_art.py [DIR]
"""

import pathlib
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib

SVG_NS = "http://www.w3.org/2000/svg"
MAX_FILE_BYTES = 200 * 1024
SMALLEST_CONTROL = 80

# registration kinds:
#   stage  - drawn in stage units, covering (0,0)-(1280,768) exactly
#   centre - drawn around (0,0)
#   bar    - left edge on x = 0, centred on y = 0
#   tip    - (0,0) at the top of the drawing (the pointing fingertip)
# id: (kind, nominal width, nominal height, is a control that must be at least 80 x 80)
EXPECTED = {
    "backgrounds.svg": {name: ("stage", 1280, 768, False) for name in
                        ("bg_start", "bg_game2", "bg_game3", "bg_game4", "bg_show", "bg_preloader")},
    "title.svg": {"title_glintora": ("centre", 700, 260, False)},
    "buttons.svg": {
        "btn_play": ("centre", 220, 220, True),
        **{name: ("centre", 165, 165, True) for name in
           ("btn_more", "btn_next", "btn_replay", "btn_save", "btn_print", "btn_ok")},
        **{name: ("centre", 96, 96, True) for name in
           ("btn_music_on", "btn_music_off", "btn_effects_on", "btn_effects_off", "btn_back", "btn_close")},
        "btn_label_plate": ("centre", 260, 95, True),
    },
    "preloader.svg": {
        "pre_panel": ("centre", 700, 300, False),
        "pre_bar_back": ("bar", 520, 40, False),
        "pre_bar_fill": ("bar", 520, 40, False),
        "pre_wait_spinner": ("centre", 120, 120, False),
    },
    "curtain.svg": {
        "curtain_panel": ("centre", 1280, 900, False),
        "badge_back_todo": ("centre", 170, 170, True),
        "badge_back_done": ("centre", 170, 170, True),
        "badge_icon_1": ("centre", 110, 110, False),
        "badge_icon_2": ("centre", 110, 110, False),
        "badge_icon_3": ("centre", 110, 110, False),
        "badge_glow": ("centre", 260, 260, False),
        "hand_pointer": ("tip", 90, 100, False),
    },
    "ui.svg": {
        "ad_loading_panel": ("stage", 1280, 768, False),
        "ad_bar_back": ("bar", 520, 40, False),
        "ad_bar_fill": ("bar", 520, 40, False),
        "more_games_tile": ("centre", 200, 200, True),
    },
    "dialogs.svg": {
        "dlg_leave_panel": ("centre", 800, 480, False),
        "dlg_resume_panel": ("centre", 800, 480, False),
        "dlg_btn_yes": ("centre", 240, 108, True),
        "dlg_btn_no": ("centre", 240, 108, True),
        "dlg_btn_ok": ("centre", 280, 118, True),
    },
}

FORBIDDEN = [
    (r"<image\b", "embedded raster image"),
    (r"<script\b", "script"),
    (r"<foreignObject\b", "foreign object"),
    (r"\bon[a-z]+\s*=", "event handler attribute"),
    (r'href\s*=\s*"(?!#)', "external reference"),
    (r"url\((?!#)", "external url()"),
    (r'\sopacity\s*=', "opacity attribute (librsvg drops it when one element is rendered by id)"),
]


def png_size(data):
    return struct.unpack(">II", data[16:24])


def png_alpha_box(data):
    """(x0, y0, x1, y1) of the pixels with any opacity in an 8-bit RGBA PNG, or None if empty."""
    w, h = png_size(data)
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride, bpp = w * 4, 4
    prev = bytearray(stride)
    box = None
    for y in range(h):
        row_start = y * (stride + 1)
        ftype = raw[row_start]
        row = bytearray(raw[row_start + 1:row_start + 1 + stride])
        for i in range(stride):
            a = row[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ftype == 1:
                row[i] = (row[i] + a) & 255
            elif ftype == 2:
                row[i] = (row[i] + b) & 255
            elif ftype == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                row[i] = (row[i] + pred) & 255
        alpha = row[3::4]
        if any(alpha):
            xs = [i for i, v in enumerate(alpha) if v]
            x0, x1 = xs[0], xs[-1] + 1
            box = (x0, y, x1, y + 1) if box is None else (min(box[0], x0), box[1], max(box[2], x1), y + 1)
        prev = row
    return box


def render(svg_path, args):
    out = subprocess.run(["rsvg-convert", *args, str(svg_path)], capture_output=True)
    if out.returncode != 0:
        raise RuntimeError(out.stderr.decode(errors="replace").strip() or "rsvg-convert failed")
    return out.stdout


def drawn_box(svg_text, element_id, window, scale):
    """Where the element alone really draws, in its own units, found by rendering a copy of the
    file that keeps only that element inside a known window (x, y, w, h), scale pixels a unit."""
    ET.register_namespace("", SVG_NS)
    root = ET.fromstring(svg_text)
    for child in list(root):
        if child.tag != f"{{{SVG_NS}}}defs" and child.get("id") != element_id:
            root.remove(child)
    x, y, w, h = window
    root.set("viewBox", f"{x} {y} {w} {h}")
    root.set("width", str(round(w * scale)))
    root.set("height", str(round(h * scale)))
    with tempfile.NamedTemporaryFile("wb", suffix=".svg") as tmp:
        tmp.write(ET.tostring(root))
        tmp.flush()
        box = png_alpha_box(render(tmp.name, []))
    if box is None:
        return None
    return (box[0] / scale + x, box[1] / scale + y, box[2] / scale + x, box[3] / scale + y)


def check_element(svg_path, text, eid, expected):
    kind, w, h, control = expected
    problems = []
    size = png_size(render(svg_path, [f"--export-id={eid}"]))
    if size[0] < w * 0.75 or size[0] > w * 1.25 or size[1] < h * 0.75 or size[1] > h * 1.25:
        problems.append(f"bounds {size[0]}x{size[1]}, expected about {w}x{h}")
    if control and min(size) < SMALLEST_CONTROL:
        problems.append(f"a control smaller than {SMALLEST_CONTROL} x {SMALLEST_CONTROL}")
    window = (-w * 1.5, -h * 1.5, w * 3, h * 3) if kind != "stage" else (-64, -64, w + 128, h + 128)
    scale = min(1.0, 480 / max(window[2], window[3]))
    tol = max(1.0, 1.5 / scale)   # a pixel of the review render, in units
    box = drawn_box(text, eid, tuple(int(v) for v in window), scale)
    if box is None:
        return problems + ["draws nothing"]
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    if kind == "stage" and (x0 < -tol or y0 < -tol or x1 > w + tol or y1 > h + tol
                            or x1 - x0 < w - 2 * tol or y1 - y0 < h - 2 * tol):
        problems.append(f"does not cover exactly the stage: drawn {box}")
    if kind == "centre" and (abs(cx) > 0.12 * (x1 - x0) or abs(cy) > 0.12 * (y1 - y0)):
        problems.append(f"not centred on (0,0): drawn {box}")
    # a fill may draw inset, but its bounds must be the track's: checked by the exported size
    if kind == "bar" and (x0 < -tol or x1 > w + tol or abs(cy) > tol or abs(size[0] - w) > 1 or abs(size[1] - h) > 1):
        problems.append(f"not a {w} x {h} bar from x=0 centred on y=0: drawn {box}, bounds {size}")
    if kind == "tip" and not (-6 <= y0 <= 1 and x0 < 0 < x1):
        problems.append(f"(0,0) is not at the top of the drawing: drawn {box}")
    return problems


def file_problems(name, text, max_bytes, forbidden):
    """What every art file is checked for: its size, nothing forbidden in it, no id used twice."""
    problems = []
    if len(text.encode()) > max_bytes:
        problems.append(f"{name}: {len(text.encode()) // 1024} KB, more than {max_bytes // 1024} KB")
    for pattern, what in forbidden:
        if re.search(pattern, text, re.M):
            problems.append(f"{name}: contains {what}")
    found = re.findall(r'\bid="([^"]+)"', text)
    for eid in sorted({e for e in found if found.count(e) > 1}):
        problems.append(f"{name}: id {eid} is used more than once")
    return problems


def element_problems(name, ids, present, check):
    """Each expected element is present and passes check(eid, expected), which may fail to render."""
    problems = []
    for eid, expected in ids.items():
        if eid not in present:
            problems.append(f"{name}#{eid}: missing")
            continue
        try:
            problems += [f"{name}#{eid}: {p}" for p in check(eid, expected)]
        except RuntimeError as err:
            problems.append(f"{name}#{eid}: does not render: {err}")
    return problems


def check_files(folder, expected, check_file):
    """check_file(path, ids) on every expected file of the folder; the problems and the elements checked."""
    problems, checked = [], 0
    for name, ids in expected.items():
        path = folder / name
        if not path.exists():
            problems.append(f"{name}: missing")
            continue
        problems += check_file(path, ids)
        checked += len(ids)
    return problems, checked


def report(problems, checked):
    for p in problems:
        print("FAIL", p)
    print(f"{checked} elements checked, {len(problems)} problems")
    return 1 if problems else 0


def check_file(path, ids):
    text = path.read_text(encoding="utf-8")
    found = re.findall(r'\bid="([^"]+)"', text)
    return (file_problems(path.name, text, MAX_FILE_BYTES, FORBIDDEN) +
            element_problems(path.name, ids, found, lambda eid, expected: check_element(path, text, eid, expected)))


def main():
    here = pathlib.Path(__file__).resolve().parents[2] / "assets" / "art" / "shell"
    folder = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else here
    return report(*check_files(folder, EXPECTED, check_file))


if __name__ == "__main__":
    sys.exit(main())
