#!/usr/bin/env python3
"""Writes the nail-art and accessory art (assets/art/nails/*.svg, assets/art/jewels/*.svg) from the
drawing code in tools/art/nails.

Usage: make_nail_art.py [--out DIR] [--sheets DIR] [--mock FILE.svg]
  --out     the art folder holding nails/ and jewels/ (default: assets/art of this repository)
  --sheets  also write review sheets (every element in a cell, its registration point marked)
  --mock    also write a mock screen: two hands with ten designs, rings and a bracelet
"""

import argparse
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from nails import decorations, jewels, paintfiles, ui  # noqa: E402
from nails.shape import LENGTHS  # noqa: E402
from shellart.svgkit import write_files  # noqa: E402

FILES = {
    **{f"nails/designs_len{k}.svg": (lambda k=k: paintfiles.build_length(k)) for k in range(1, len(LENGTHS) + 1)},
    "nails/swatches.svg": paintfiles.build_swatches,
    "nails/pen.svg": paintfiles.build_pen,
    "nails/decorations.svg": decorations.build,
    "nails/ui.svg": ui.build_nail_ui,
    "jewels/rings.svg": jewels.build_rings,
    "jewels/bracelets.svg": jewels.build_bracelets,
    "jewels/ui.svg": ui.build_jewel_ui,
}


def main():
    repo = pathlib.Path(__file__).resolve().parents[2]
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", type=pathlib.Path, default=repo / "assets" / "art")
    ap.add_argument("--sheets", type=pathlib.Path)
    ap.add_argument("--mock", type=pathlib.Path)
    args = ap.parse_args()
    write_files(FILES, args.out, args.sheets, cols=10, cell_px=120)
    if args.mock:
        from nails import mock
        args.mock.write_text(mock.screen(args.out), encoding="utf-8")


if __name__ == "__main__":
    main()
