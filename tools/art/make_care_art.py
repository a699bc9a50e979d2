#!/usr/bin/env python3
"""Writes the hand-care stage's art (assets/art/care/*.svg) from the drawing code in tools/art/care.

Usage: make_care_art.py [--out DIR] [--sheets DIR] [--mock FILE.svg]
  --out     where the SVG files go (default: assets/art/care of this repository)
  --sheets  also write review sheets (every element in a cell, its registration point marked)
  --mock    also write a mock screen: the hands with a layer, a tool, the menu and the bar
"""

import argparse
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from care import hands, layers, menu, spa, toolset  # noqa: E402
from shellart.svgkit import write_files  # noqa: E402

FILES = {
    "hands.svg": hands.build,
    "layers.svg": layers.build,
    "tools.svg": toolset.build,
    "menu.svg": menu.build,
    "spa.svg": spa.build,
}


def main():
    repo = pathlib.Path(__file__).resolve().parents[2]
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", type=pathlib.Path, default=repo / "assets" / "art" / "care")
    ap.add_argument("--sheets", type=pathlib.Path)
    ap.add_argument("--mock", type=pathlib.Path)
    args = ap.parse_args()
    write_files(FILES, args.out, args.sheets)
    if args.mock:
        from care import mock
        args.mock.write_text(mock.screen(args.out), encoding="utf-8")


if __name__ == "__main__":
    main()
