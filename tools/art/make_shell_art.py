#!/usr/bin/env python3
"""Writes the shell art (assets/art/shell/*.svg) from the drawing code in tools/art/shellart.

Usage: make_shell_art.py [--out DIR] [--sheets DIR]
  --out     where the SVG files go (default: assets/art/shell of this repository)
  --sheets  also write review sheets (every element in a cell, its registration point marked)
"""

import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from shellart import backgrounds, buttons, curtain, dialogs, preloader, title, ui  # noqa: E402
from shellart.svgkit import generator_main  # noqa: E402

FILES = {
    "backgrounds.svg": backgrounds.build,
    "title.svg": title.build,
    "buttons.svg": buttons.build,
    "preloader.svg": preloader.build,
    "curtain.svg": curtain.build,
    "ui.svg": ui.build,
    "dialogs.svg": dialogs.build,
}


def main():
    generator_main(__doc__, FILES, "assets/art/shell")


if __name__ == "__main__":
    main()
