#!/usr/bin/env python3
"""Writes the feedback art (assets/art/feedback/*.svg) from the drawing code in tools/art/feedbackart.

Usage: make_feedback_art.py [--out DIR] [--sheets DIR]
  --out     where the SVG files go (default: assets/art/feedback of this repository)
  --sheets  also write review sheets (every element in a cell, its registration point marked)
"""

import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from feedbackart import feedback  # noqa: E402
from shellart.svgkit import generator_main  # noqa: E402

FILES = {"feedback.svg": feedback.build}


def main():
    generator_main(__doc__, FILES, "assets/art/feedback")


if __name__ == "__main__":
    main()
