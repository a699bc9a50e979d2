#!/usr/bin/env python3
"""Writes the shell art (assets/art/shell/*.svg) from the drawing code in tools/art/shellart.

Usage: make_shell_art.py [--out DIR] [--sheets DIR]
  --out     where the SVG files go (default: assets/art/shell of this repository)
  --sheets  also write review sheets (every element in a cell, its registration point marked)
"""

import argparse
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from shellart import backgrounds, buttons, curtain, preloader, title, ui  # noqa: E402

FILES = {
    "backgrounds.svg": backgrounds.build,
    "title.svg": title.build,
    "buttons.svg": buttons.build,
    "preloader.svg": preloader.build,
    "curtain.svg": curtain.build,
    "ui.svg": ui.build,
}


def main():
    repo = pathlib.Path(__file__).resolve().parents[2]
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", type=pathlib.Path, default=repo / "assets" / "art" / "shell")
    ap.add_argument("--sheets", type=pathlib.Path)
    args = ap.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    for name, build in FILES.items():
        doc = build()
        text = doc.text()
        (args.out / name).write_text(text, encoding="utf-8")
        print(f"{name}: {len(text) // 1024} KB")
        if args.sheets:
            args.sheets.mkdir(parents=True, exist_ok=True)
            (args.sheets / name.replace(".svg", ".sheet.svg")).write_text(doc.sheet(), encoding="utf-8")


if __name__ == "__main__":
    main()
