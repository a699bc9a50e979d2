#!/usr/bin/env python3
"""Writes the consent popups' art (assets/art/privacy/*.svg) from the drawing code in tools/art/privacyart.

Usage: make_privacy_art.py [--out DIR] [--sheets DIR]
  --out     where the SVG files go (default: assets/art/privacy of this repository)
  --sheets  also write review sheets (every element in a cell, its registration point marked)
"""

import argparse
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from privacyart import controls, pictures  # noqa: E402
from shellart.svgkit import write_files  # noqa: E402

FILES = {
    "pictures.svg": pictures.build,
    "controls.svg": controls.build,
}


def main():
    repo = pathlib.Path(__file__).resolve().parents[2]
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", type=pathlib.Path, default=repo / "assets" / "art" / "privacy")
    ap.add_argument("--sheets", type=pathlib.Path)
    args = ap.parse_args()
    write_files(FILES, args.out, args.sheets)


if __name__ == "__main__":
    main()
