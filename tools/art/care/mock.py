"""A mock of the hand-care screen built from the written files, to look at the art together:
the spa-corner background, the hands with their shadow, half-rubbed foam, long nails, callus
spots, a tool at work, the step menu and the progress bar with its hint."""

import pathlib
import xml.etree.ElementTree as ET

from . import geometry as geo

NS = "http://www.w3.org/2000/svg"
ET.register_namespace("", NS)
HAND_AT = (640, 400)


class Library:
    """Every top-level element and gradient of a set of SVG files, by id."""

    def __init__(self, files):
        self.defs, self.items = [], {}
        for f in files:
            root = ET.parse(f).getroot()
            for child in root:
                if child.tag == f"{{{NS}}}defs":
                    self.defs += [ET.tostring(d, encoding="unicode") for d in child]
                elif child.get("id"):
                    self.items[child.get("id")] = child

    def place(self, eid, x, y, scale=1.0, alpha=1.0):
        body = "".join(ET.tostring(c, encoding="unicode") for c in self.items[eid])
        fade = f' fill-opacity="{alpha}"' if alpha < 1 else ""
        return f'<g transform="translate({x} {y}) scale({scale})"{fade}>{body}</g>'


def screen(care_dir):
    care_dir = pathlib.Path(care_dir)
    shell = pathlib.Path(__file__).resolve().parents[3] / "assets" / "art" / "shell"
    lib = Library([shell / "backgrounds.svg", *(care_dir / n for n in ("hands.svg", "layers.svg", "tools.svg",
                                                                         "menu.svg", "spa.svg"))])
    hx, hy = HAND_AT
    parts = [lib.place("bg_game2", 0, 0), lib.place("hand_shadow", hx, hy), lib.place("hand_base", hx, hy)]
    for i, f in enumerate(geo.FINGERS, start=1):
        nx, ny = f.nail_centre
        parts.append(lib.place(f"nail_{i}_long" if i > 4 else f"nail_{i}_shiny", hx + nx, hy + ny))
    for i, (x, y) in enumerate(geo.callus_spots(), start=1):
        if i > 4:
            parts.append(lib.place(f"callus_{i}", hx + x, hy + y))
    parts.append(lib.place("spot_hint", hx + geo.callus_spots()[5][0], hy + geo.callus_spots()[5][1]))
    # the foam where the sponge has been: the left hand only, as if half done
    parts.append(f'<clipPath id="mock-half"><rect x="0" y="0" width="{hx}" height="768"/></clipPath>'
                 f'<g clip-path="url(#mock-half)">{lib.place("layer_foam", hx, hy)}</g>')
    parts.append(lib.place("layer_water_1", hx, hy))
    parts.append(lib.place("tool1_sponge", hx - 120, hy + 40))
    parts.append(lib.place("menu_panel", 1170, 660))
    parts.append(lib.place("step_1", 1170, 660))
    parts.append(lib.place("care_bar_back", 380, 40, 1.0))
    parts.append(f'<g transform="translate(380 0) scale(0.6 1) translate(-380 0)">{lib.place("care_bar_fill", 380, 40)}</g>')
    parts.append(lib.place("care_bar_hint", 950, 90))
    parts.append(lib.place("spa_steam_2", 90, 600))
    return (f'<svg xmlns="{NS}" viewBox="0 0 1280 768" width="1280" height="768"><defs>{"".join(lib.defs)}</defs>'
            + "".join(parts) + "</svg>")
