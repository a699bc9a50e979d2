#!/usr/bin/env python3
"""Writes assets/symbols/hand/hand.json: the decorated hand of the nail-art, accessory and show
screens (the root scene's handMc), built from the care hands and the nail and jewel art.

The positions come from assets/art/care/README.md (nail centres, ring and wrist slots) and
assets/art/nails/README.md (how each paint layer and ring slot is turned and scaled). Run it again
after moving any of them: python3 tools/symbols/make_hand_symbols.py
"""

import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from symbolfile import art, write  # noqa: E402

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "art"))
from care import geometry as geo  # noqa: E402
from nails.shape import R  # noqa: E402

NAILS = [(-382, -197), (-307, -271), (-220, -303), (-136, -261), (-36, 58),
         (36, 58), (136, -261), (220, -303), (307, -271), (382, -197)]
FITS = [(-15, 0.8), (-6, 0.9333), (1, 1), (8, 0.9667), (60, 1.033),
        (-60, 1.033), (-8, 0.9667), (-1, 1), (6, 0.9333), (15, 0.8)]
RINGS = [(-347, -66), (-289, -105), (-224, -119), (-158, -99), (-94, 91),
         (94, 91), (158, -99), (224, -119), (289, -105), (347, -66)]
WRISTS = [(-240, 258), (240, 258)]
LENGTHS, DESIGNS, JEWELS = 6, 60, 6

# The pair of hands inside the clip: drawn at 0.72 with its middle 315 left of and 90 above the
# clip's origin, which is the zoom centre. At home (665, 395) the hands, with the longest nails,
# fill the picture area (0,0)-(700,550) that the show screen saves: the longest nail reaches y 28,
# just inside the frame's band, the bracelets keep above the band at the bottom and the wrists'
# cuffs run on under it.
INNER = {"x": -315, "y": -90, "scale": 0.72}
# Pan limits: lower-left and upper-right corners of the area the zoomed hand keeps covering (the
# picture area inside the frame). The box holds the origin, so a zoomed hand can be panned both ways.
MARKER_S1, MARKER_S2 = (-641, 131), (11, -371)
# A ring lands anywhere on its finger's lower part: from where the finger leaves the palm to its
# middle joint (the thumb: its part that stands out of the palm). In the finger's own run, 0 at its
# base and 1 at its tip.
RING_REACH = {"finger": (0.0, 0.52), "thumb": (0.2, 0.8)}


def ring_reach(n):
    """The invisible area of ring slot n, in the slot's own units (turned along its finger and
    scaled to its width, so the finger is 2 * R wide and runs up the slot's y axis)."""
    f = geo.FINGERS[n - 1]
    t0 = 0.45 if f.name == "thumb" else 0.3   # where the slot sits: geometry.Finger.ring_slot
    ta, tb = RING_REACH["thumb" if f.name == "thumb" else "finger"]
    unit = f.length * R / f.r
    top, bottom = -(tb - t0) * unit, (t0 - ta) * unit
    return {"kind": "shape", "shape": "rect", "rect": [-R, round(top, 1), 2 * R, round(bottom - top, 1)],
            "fill": "#ffffff", "fillAlpha": 0.01}


def symbols():
    s = {"DecoratedHand": {
        "note": "The hand of the nail-art, accessory and show screens; (0,0) is the zoom centre.",
        "children": [
            {"name": "hitMc", "symbol": "HandDropZone", **INNER, "alpha": 0},
            {"name": "bgMc", "symbol": "HandPicture", **INNER},
            {"name": "fsMc", "symbol": "HandFsSlots", **INNER},
            {"name": "zjMc", "symbol": "HandNails", **INNER},
            {"name": "jzMc", "symbol": "HandRingSlots", **INNER},
            {"name": "shMc", "symbol": "HandBraceletSlots", **INNER},
            {"name": "iconContainer", "symbol": "HandIcons"},
            {"name": "tsMc1", "symbol": "HandRingHints", **INNER, "visible": False},
            {"name": "tsMc2", "symbol": "HandBraceletHints", **INNER, "visible": False},
            {"name": "s1", "symbol": "HandPanMarker", "x": MARKER_S1[0], "y": MARKER_S1[1]},
            {"name": "s2", "symbol": "HandPanMarker", "x": MARKER_S2[0], "y": MARKER_S2[1]},
        ]}}
    s["HandDropZone"] = art("care/hands.svg#hand_base")
    s["HandPicture"] = {"children": [{"symbol": "CareHandShadowArt"}, {"symbol": "CareHandArt"}]}
    s["HandFsSlots"] = {"children": [{"name": "f1", "symbol": "HandFsSlot"}]}
    s["HandFsSlot"] = {"note": "A finish slot that no screen changes: one empty frame.", "stopped": True, "totalFrames": 1}
    s["HandIcons"] = {"note": "The decorations placed on the hand."}
    s["HandPanMarker"] = {"kind": "shape", "shape": "rect", "rect": [-2, -2, 4, 4], "fill": "#ffffff", "fillAlpha": 0.01}
    s["HandNails"] = {"children": [{"name": f"z{n}", "symbol": f"HandNail{n}", "x": x, "y": y}
                                   for n, (x, y) in enumerate(NAILS, start=1)]}
    for n, (turn, scale) in enumerate(FITS, start=1):
        children = []
        for k in range(1, LENGTHS + 1):
            s[f"NailLook_{n}_{k}"] = art(f"care/hands.svg#nail_{n}_len{k}")
            children.append({"symbol": f"NailLook_{n}_{k}", "frames": k})
            children.append({"name": "t", "symbol": f"NailPaintHolder{k}", "frames": k, "rotation": turn, "scale": scale})
        s[f"HandNail{n}"] = {"note": f"Nail {n}: frame K is length K; its paint layer t.t1 belongs to that frame.",
                             "stopped": True, "totalFrames": LENGTHS, "children": children}
    for k in range(1, LENGTHS + 1):
        s[f"NailPaintHolder{k}"] = {"children": [{"name": "t1", "symbol": f"NailPaint{k}"}]}
        s[f"NailPaint{k}"] = {"note": f"Frame 1: bare; frame D + 1: design D on length {k}.", "stopped": True,
                              "totalFrames": DESIGNS + 1,
                              "children": [{"symbol": f"Design_{k}_{d}", "frames": d + 1} for d in range(1, DESIGNS + 1)]}
        for d in range(1, DESIGNS + 1):
            s[f"Design_{k}_{d}"] = art(f"nails/designs_len{k}.svg#design_{k}_{d}")
    s["HandRingSlots"] = {"children": [{"name": f"j{n}", "symbol": f"RingSlot{n}", "x": x, "y": y,
                                        "rotation": FITS[n - 1][0], "scale": FITS[n - 1][1]}
                                       for n, (x, y) in enumerate(RINGS, start=1)]}
    for n in range(1, len(RINGS) + 1):
        s[f"RingSlot{n}"] = {"note": "Frame n shows ring n; reach is the lower finger, where a dropped ring lands.",
                             "stopped": True, "totalFrames": JEWELS,
                             "children": [{"name": "reach", "symbol": f"RingReach{n}"}]
                             + [{"symbol": f"RingArt{k}", "frames": k} for k in range(1, JEWELS + 1)]}
        s[f"RingReach{n}"] = ring_reach(n)
    s["HandBraceletSlots"] = {"children": [{"name": f"s{n}", "symbol": "BraceletSlot", "x": x, "y": y}
                                           for n, (x, y) in enumerate(WRISTS, start=1)]}
    s["BraceletSlot"] = {"note": "Frame n shows bracelet n.", "stopped": True, "totalFrames": JEWELS,
                         "children": [{"symbol": f"BraceletArt{n}", "frames": n} for n in range(1, JEWELS + 1)]}
    for n in range(1, JEWELS + 1):
        s[f"RingArt{n}"] = art(f"jewels/rings.svg#ring_{n}")
        s[f"BraceletArt{n}"] = art(f"jewels/bracelets.svg#bracelet_{n}")
    s["HandRingHints"] = {"note": "Shown while a ring is dragged: a pulsing ring over every ring slot.",
                          "children": [{"symbol": "SlotHint", "x": x, "y": y - 20, "scale": 0.6} for x, y in RINGS]}
    s["HandBraceletHints"] = {"note": "Shown while a bracelet is dragged: a pulsing ring over each wrist.",
                              "children": [{"symbol": "SlotHint", "x": x, "y": y - 30, "scale": 1.1} for x, y in WRISTS]}
    s["SlotHintArt"] = art("care/layers.svg#spot_hint")
    s["SlotHint"] = {"totalFrames": 30, "children": [{"symbol": "SlotHintArt", "frames": [1, 30], "tween": True,
                                                      "keys": [{"frame": 15, "scale": 1.15, "tween": True}, {"frame": 30, "scale": 1}]}]}
    return s


if __name__ == "__main__":
    write("hand/hand.json", symbols())
