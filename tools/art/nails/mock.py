"""A mock of the finished hand built from the written files, to look at the art together: the show
background, the frame, the care hands with ten nails at one length each painted with a different
design, rings on four fingers, a bracelet on each wrist, stickers and the stage's buttons."""

import pathlib
import xml.etree.ElementTree as ET

from care import geometry as geo
from care.mock import NS, Library

from .shape import nail_fit

HAND_AT = (640, 400)
LENGTH = 4
PAINTS = (16, 30, 46, 38, 51, 60, 22, 42, 34, 57)
RINGS = {2: 1, 4: 6, 7: 3, 9: 2}
BRACELETS = (1, 3)
STICKERS = ((-240, 40, 5, 0.7, -10), (240, 30, 14, 0.7, 15), (-150, 150, 8, 0.5, 0), (180, 160, 11, 0.55, -20))


def put(lib, eid, x, y, turn=0.0, scale=1.0):
    body = "".join(ET.tostring(c, encoding="unicode") for c in lib.items[eid])
    return f'<g transform="translate({x:.2f} {y:.2f}) rotate({turn:.2f}) scale({scale:.3f})">{body}</g>'


def screen(art_dir):
    """The mock as SVG text; art_dir holds the nails/ and jewels/ files just written."""
    art = pathlib.Path(art_dir)
    repo_art = pathlib.Path(__file__).resolve().parents[3] / "assets" / "art"   # the shell's and care's art
    lib = Library([repo_art / "shell" / "backgrounds.svg", repo_art / "shell" / "buttons.svg",
                   repo_art / "care" / "hands.svg",
                   art / "nails" / f"designs_len{LENGTH}.svg", art / "nails" / "decorations.svg",
                   art / "jewels" / "rings.svg", art / "jewels" / "bracelets.svg", art / "jewels" / "ui.svg"])
    hx, hy = HAND_AT
    k = 0.84     # the pair of hands shrunk to fit inside the frame on the mock
    parts = [lib.place("bg_show", 0, 0)]
    inner = [put(lib, "hand_shadow", 0, 0), put(lib, "hand_base", 0, 0)]
    fits = nail_fit()
    for i, f in enumerate(geo.FINGERS, start=1):
        nx, ny = f.nail_centre
        turn, scale = fits[i - 1]
        inner.append(put(lib, f"nail_{i}_len{LENGTH}", nx, ny))
        inner.append(put(lib, f"design_{LENGTH}_{PAINTS[i - 1]}", nx, ny, turn, scale))
    for slot, n in RINGS.items():
        f = geo.FINGERS[slot - 1]
        inner.append(put(lib, f"ring_{n}", *f.ring_slot, fits[slot - 1][0], fits[slot - 1][1]))
    for (x, y), n in zip(geo.WRIST_SLOTS, BRACELETS):
        inner.append(put(lib, f"bracelet_{n}", x, y))
    for x, y, n, s, turn in STICKERS:
        inner.append(put(lib, f"deco_{n}", x, y, turn, s))
    parts.append(f'<g transform="translate({hx} {hy}) scale({k})">{"".join(inner)}</g>')
    parts.append(put(lib, "show_frame", hx, hy, 0, 0.98))
    for x, eid in ((1190, "btn_replay"), (90, "btn_save")):
        parts.append(put(lib, eid, x, 680, 0, 0.7))
    parts.append(put(lib, "btn_show", 1190, 90, 0, 0.7))
    return (f'<svg xmlns="{NS}" viewBox="0 0 1280 768" width="1280" height="768"><defs>{"".join(lib.defs)}</defs>'
            + "".join(parts) + "</svg>")
