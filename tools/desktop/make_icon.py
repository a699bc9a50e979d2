#!/usr/bin/env python3
"""Writes the launcher icon, desktop/com.glintora.nails.svg: the game's right hand (from the
hand-care art) on a pastel tile, its five nails painted in the nail-art colours, with sparkles.

Run it again after changing the hand art:  python3 tools/desktop/make_icon.py
The build turns the SVG into the 48, 128 and 256 px PNG icons (rsvg-convert)."""
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2]
HANDS = ROOT / "assets/art/care/hands.svg"
OUT = ROOT / "desktop/com.glintora.nails.svg"

PLUM = "#5B2A4E"
# Nails 6..10 of the right hand, thumb to little finger, at their centres (assets/art/care/README.md).
NAILS = [(6, 36, 58, "#C2A6EE"), (7, 136, -261, "#FF9EC1"), (8, 220, -303, "#8EDBBC"),
         (9, 307, -271, "#FFE07A"), (10, 382, -197, "#A3DDF0")]
NAIL_PALE = "#FFD0DE"
SPARKLES = [(44, 62, 13), (212, 52, 10), (206, 206, 8)]


def element(svg: str, ident: str) -> str:
    found = re.search(r'<g id="%s".*?(?=<g id="|</svg>)' % re.escape(ident), svg, re.S)
    if not found:
        raise SystemExit(f"make_icon: no element {ident} in {HANDS}")
    return found.group(0).replace(f'id="{ident}"', "", 1)


def sparkle(x: float, y: float, r: float) -> str:
    k = r * 0.28
    d = (f"M{x} {y - r}Q{x + k} {y - k} {x + r} {y}Q{x + k} {y + k} {x} {y + r}"
         f"Q{x - k} {y + k} {x - r} {y}Q{x - k} {y - k} {x} {y - r}Z")
    return f'<path d="{d}" fill="#FFE07A" stroke="{PLUM}" stroke-width="3" stroke-linejoin="round"/>'


def main() -> None:
    art = HANDS.read_text()
    defs = re.search(r"<defs>.*?</defs>", art, re.S).group(0)
    nails = "".join(
        f'<g transform="translate({x} {y})">{element(art, f"nail_{n}_filed").replace(NAIL_PALE, colour)}</g>'
        for n, x, y, colour in NAILS)
    hand = element(art, "hand_base")
    svg = f'''<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" version="1.1" viewBox="0 0 256 256" width="256" height="256">
{defs}
<defs>
<linearGradient id="icon-tile" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFE6EF"/><stop offset="1" stop-color="#DCCBF8"/></linearGradient>
<clipPath id="icon-right-hand"><rect x="6" y="-400" width="480" height="720"/></clipPath>
</defs>
<rect x="8" y="8" width="240" height="240" rx="52" fill="url(#icon-tile)" stroke="{PLUM}" stroke-width="6"/>
<g transform="translate(131 124) scale(0.318) translate(-212 -8)" clip-path="url(#icon-right-hand)">{hand}{nails}</g>
{"".join(sparkle(*s) for s in SPARKLES)}
</svg>
'''
    OUT.write_text(svg)
    print(f"make_icon: wrote {OUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
