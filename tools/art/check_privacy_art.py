#!/usr/bin/env python3
"""Checks the consent popups' art in assets/art/privacy: every element the popup symbols use
exists, renders on its own, has about the size the symbols expect and its registration point
where they expect it, the files stay small and safe, and every key is at least 80 x 80.

Needs rsvg-convert (Debian: librsvg2-bin). Exit status 0 when every check passes.
Usage: check_privacy_art.py [DIR]
"""

import pathlib
import re
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from check_shell_art import (FORBIDDEN, check_element, check_files, drawn_box, element_problems,  # noqa: E402
                             file_problems, png_size, render, report)

MAX_FILE_BYTES = 60 * 1024
SMALLEST_CONTROL = 80

# registration kinds:
#   topleft - drawn like a bitmap, from (0,0) to (width, height)
#   centre  - drawn around (0,0)
# id: (kind, nominal width, nominal height, is a control that must be at least 80 x 80)
EXPECTED = {
    "pictures.svg": {
        "bmp_bg_dark": ("topleft", 100, 100, False),
        "bmp_bg_honey": ("topleft", 800, 560, False),
        "bmp_btn_honey": ("topleft", 300, 100, True),
        "bmp_flag_up": ("topleft", 96, 96, True),
        "bmp_flag_down": ("topleft", 96, 96, True),
        "vec_bg_honey": ("topleft", 800, 560, False),
        "vec_bg_blue": ("topleft", 800, 560, False),
    },
    "controls.svg": {
        "key_digit": ("centre", 90, 90, True),
        "key_back": ("centre", 90, 90, True),
        "key_age": ("centre", 84, 84, True),
        "key_age_adult": ("centre", 84, 84, True),
        "age_display": ("centre", 386, 90, False),
        "age20_display": ("centre", 560, 84, False),
        "scroll_up": ("centre", 120, 86, True),
        "scroll_down": ("centre", 120, 86, True),
        "scroll_window": ("centre", 280, 236, False),
        "task_card": ("centre", 740, 190, False),
        "task_answer": ("centre", 105, 100, True),
        "main_privacy": ("centre", 100, 100, True),
        "main_consent": ("centre", 100, 100, True),
    },
}


def check_topleft(svg_path, text, eid, expected):
    _, w, h, control = expected
    problems = []
    size = png_size(render(svg_path, [f"--export-id={eid}"]))
    if size[0] < w * 0.9 or size[0] > w * 1.1 or size[1] < h * 0.9 or size[1] > h * 1.1:
        problems.append(f"bounds {size[0]}x{size[1]}, expected about {w}x{h}")
    if control and min(size) < SMALLEST_CONTROL:
        problems.append(f"a control smaller than {SMALLEST_CONTROL} x {SMALLEST_CONTROL}")
    box = drawn_box(text, eid, (-w, -h, 3 * w, 3 * h), min(1.0, 480 / (3 * max(w, h))))
    if box is None:
        return problems + ["draws nothing"]
    tol = max(4.0, 0.02 * max(w, h))
    if abs(box[0]) > tol or abs(box[1]) > tol:
        problems.append(f"not drawn from (0,0): drawn {box}")
    return problems


def check_file(path, ids):
    text = path.read_text(encoding="utf-8")

    def check(eid, expected):
        if expected[0] == "topleft":
            return check_topleft(path, text, eid, expected)
        problems = check_element(path, text, eid, expected)
        if expected[3] and min(expected[1:3]) < SMALLEST_CONTROL:
            problems.append(f"a control smaller than {SMALLEST_CONTROL} x {SMALLEST_CONTROL}")
        return problems

    found = re.findall(r'\bid="([^"]+)"', text)
    return file_problems(path.name, text, MAX_FILE_BYTES, FORBIDDEN) + element_problems(path.name, ids, found, check)


def main():
    here = pathlib.Path(__file__).resolve().parents[2] / "assets" / "art" / "privacy"
    folder = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else here
    return report(*check_files(folder, EXPECTED, check_file))


if __name__ == "__main__":
    sys.exit(main())
