#!/usr/bin/env python3
"""Writes the consent popups' symbols (assets/symbols/privacy/privacy.json): the cover, the main
buttons, the built-in pictures, both age keypads, the year picker and the parental task. The child
names are the ones the popup elements look for; the layout follows the art of
tools/art/privacyart/controls.py (keys 90 and 84 units, answers 105 x 100)."""

import sys
import pathlib

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from symbolfile import art, write  # noqa: E402

PLUM = "#5B2A4E"
RED = "#E0506E"


def label(w, h, size, y=0, color=PLUM, text=""):
    """A centred, bold label field of a key, its box centred on (0, y)."""
    return {"name": "txt", "x": -w / 2, "y": y - h / 2,
            "symbol": {"kind": "text", "box": [w, h], "text": text,
                       "format": {"font": "Noto Sans", "size": size, "bold": True, "color": color, "align": "center"}}}


def key(art_id, w, h, size):
    return {"children": [{"symbol": f"Art_{art_id}"}, label(w, h * 0.66, size, y=-4)]}


def field(name, x, y, w, h, size, color=PLUM, text="", multiline=False):
    sym = {"kind": "text", "box": [w, h], "text": text,
           "format": {"font": "Noto Sans", "size": size, "bold": True, "color": color, "align": "center"}}
    if multiline:
        sym["multiline"] = True
    return {"name": name, "x": x, "y": y, "symbol": sym}


def placed(name, symbol, x, y):
    return {"name": name, "symbol": symbol, "x": x, "y": y}


def age9():
    step = 102
    children = [{"symbol": "Art_age_display", "x": -56, "y": -step},
                field("txt_age", -236, -step - 36, 360, 72, 54, color="#CBCBCB"),
                placed("bb", "KeyBack", 204, -step)]
    digits = [1, 2, 3, 4, 5, 6, 7, 8, 9, 0]
    for i, d in enumerate(digits):
        children.append(placed(f"b{d}", "KeyDigit", -204 + (i % 5) * step, (i // 5) * step))
    return {"note": "The digit keypad: display and backspace on top, 1-5 and 6-0 below; centred on (0,0).",
            "stopped": True, "children": children}


def age20():
    step = 94
    children = [{"symbol": "Art_age20_display", "x": -47, "y": -step},
                field("txt_age", -260, -step - 34, 520, 68, 50, color="#CBCBCB"),
                placed("bb", "KeyAgeBack", 285, -step)]
    for age in range(20):
        k = 19 - age  # key "bk" stands for the age 19 - k
        children.append(placed(f"b{k}", "KeyAgeAdult" if age == 18 else "KeyAge",
                               -423 + (age % 10) * step, (age // 10) * step))
    return {"note": "The age keypad: ages 0-9 and 10-19 in two rows, 18+ in blue; centred on (0,0).",
            "stopped": True, "children": children}


def scroll():
    return {"note": "The year picker: a three-line window between the arrows; centred on (0,0).",
            "stopped": True,
            "children": [{"symbol": "Art_scroll_window"},
                         field("txt", -130, -111, 260, 222, 50, multiline=True),
                         placed("btnUp", "ScrollUp", 0, -173),
                         placed("btnDown", "ScrollDown", 0, 173)]}


def parents_task():
    children = [{"symbol": "Art_task_card", "y": -70},
                field("txt_task", -350, -95, 700, 70, 52),
                field("txt_X", -200, -60, 400, 60, 44, color="#8A5A7E"),
                field("txt_wrong", -340, 28, 680, 50, 34, color=RED, text="Oops! Try again.")]
    for i in range(6):
        children.append(placed(f"b{i}", "TaskAnswer", -297.5 + i * 119, 140))
    return {"note": "The parental task: the sum on a card, the missing number under it, six answers below.",
            "stopped": True, "children": children}


def symbols():
    out = {
        "McBgCover": {"note": "The veil behind a popup; the controller sits at the stage centre.",
                      "children": [{"symbol": "CoverVeil"}]},
        "CoverVeil": {"kind": "shape", "shape": "rect", "rect": [-700, -450, 1400, 900], "fill": "#3B1A33",
                      "fillAlpha": 0.6},
        "BtnMainPrivacy": {"children": [{"symbol": "Art_main_privacy"}]},
        "BtnMainConsent": {"children": [{"symbol": "Art_main_consent"}]},
        "BmpBgDark": art("privacy/pictures.svg#bmp_bg_dark"),
        "BmpBgHoney": art("privacy/pictures.svg#bmp_bg_honey"),
        "BmpBtnHoney": art("privacy/pictures.svg#bmp_btn_honey"),
        "BmpFlagUp": art("privacy/pictures.svg#bmp_flag_up"),
        "BmpFlagDown": art("privacy/pictures.svg#bmp_flag_down"),
        "VecBgHoney": {"children": [{"ref": "privacy/pictures.svg#vec_bg_honey"}]},
        "VecBgBlue": {"children": [{"ref": "privacy/pictures.svg#vec_bg_blue"}]},
        "KeyDigit": key("key_digit", 90, 90, 46),
        "KeyBack": key("key_back", 90, 90, 46),
        "KeyAge": key("key_age", 84, 84, 38),
        "KeyAgeAdult": key("key_age_adult", 84, 84, 34),
        "KeyAgeBack": key("key_back", 90, 90, 46),
        "ScrollUp": {"children": [{"symbol": "Art_scroll_up"}]},
        "ScrollDown": {"children": [{"symbol": "Art_scroll_down"}]},
        "TaskAnswer": key("task_answer", 105, 100, 42),
        "McAge9": age9(),
        "McAge20": age20(),
        "McScroll": scroll(),
        "McParentsTask": parents_task(),
    }
    for eid in ("key_digit", "key_back", "key_age", "key_age_adult", "age_display", "age20_display", "scroll_up",
                "scroll_down", "scroll_window", "task_card", "task_answer", "main_privacy", "main_consent"):
        out[f"Art_{eid}"] = art(f"privacy/controls.svg#{eid}")
    return out


if __name__ == "__main__":
    write("privacy/privacy.json", symbols())
