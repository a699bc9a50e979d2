#!/usr/bin/env python3
"""Writes tests/e2e/scripts/full_play.txt: a whole play from the start screen through the hand-care
stage (with the rubbing moves computed from the stage's layout in assets/symbols/care), the nail
art and accessories (aimed from assets/symbols/hand and the pages' symbols), the show screen with
save and print, and the replay back to the start. Run it again after moving the hand, its spots or
nails, or the pages' controls."""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
SYMBOLS = ROOT / "assets/symbols/care"

stage = json.loads((SYMBOLS / "stage.json").read_text())["UIGamePage1"]
tools = json.loads((SYMBOLS / "tools.json").read_text())
hand = next(c for c in stage["children"] if c.get("name") == "handMc")
HOME = (630, 469, 1.0)   # the screen's own place
ZOOM = (700, 510, 1.28)  # where the nail steps zoom it


def on_stage(x, y, view):
    sx, sy, k = view
    return sx + k * (hand["x"] + x), sy + k * (hand["y"] + y)


def placed(symbol, prefix):
    return [(c["x"], c["y"]) for c in tools[symbol]["children"]
            if isinstance(c.get("symbol"), str) and c["symbol"].startswith(prefix)]


def rub(x, y, rubs, step=4):
    """Out by a few units and back: each return is one rub."""
    return [f"move {x + (step if i % 2 else 0):.0f} {y:.0f}" for i in range(2 * rubs + 2)]


# An interstitial: the three-second loading cover, then the test advert, whose close button comes
# five seconds after it opens; the screen stays black for about two seconds after it closes.
ADVERT = ["wait 250", "ad close", "wait 70"]

out = ["# A whole play, the hand-care stage step by step (written by tools/e2e/make_care_script.py).",
       "until label start 400", "wait 70", "tap @playBtn", *ADVERT, "until label game2 100", "wait 30"]


def coverage(step, target, name):
    shot = f"care_{step:02d}_{name.replace(' ', '_')}"
    out.extend([f"# {step}: {name}", "tap @bsMc", f"scrub @{target} 80", f"shot {shot}_middle",
                f"scrub @{target} 80", "wait 130", f"shot {shot}"])


coverage(1, "quhui", "foam")
coverage(2, "quhui", "rinse")
coverage(3, "cagan", "drying")
out += ["# 4: callus", "tap @bsMc", "wait 5", "shot care_04_callus_start"]
for i, (x, y) in enumerate(placed("UIGame1_Quba", "QubaSpot")):
    out += rub(*on_stage(x, y, HOME), rubs=16)
    if i == 3:
        out.append("shot care_04_callus_middle")
out += ["wait 20", "shot care_04_callus_done"]
out += ["# 5: cutting", "tap @bsMc", "wait 12", "shot care_05_cut_start"]
# A nail clip's origin sits above the nail it shows (where the cut-off tip rests): aim at the nail.
NAIL_CENTRE = 73
nails = [(x, y + NAIL_CENTRE) for x, y in placed("UIGame1_Zhijia", "ZhijiaNail")]
for i in range(1, len(nails) + 1):
    out.append(f"tap @zhijia.t{i}")
    if i == 5:
        out.append("shot care_05_cut_middle")
out += ["wait 30", "shot care_05_cut_done"]
for step, name in ((6, "filing"), (7, "buffing")):
    out += [f"# {step}: {name}", "tap @bsMc", "wait 12"]
    for i, (x, y) in enumerate(nails):
        out += rub(*on_stage(x, y, ZOOM), rubs=26)
        if i == 4:
            out.append(f"shot care_{step:02d}_{name}_middle")
    out += ["wait 20", f"shot care_{step:02d}_{name}_done"]
out += ["# 8: spa", "tap @bsMc", "wait 60", "shot care_08_spa", "wait 90"]
coverage(9, "cagan1", "drying after the spa")
coverage(10, "shoumo", "mask")
coverage(11, "shoumo", "mask rinse")
coverage(12, "shuangfushui", "toner")
out += ["until label game3 200", "wait 80", "shot care_13_curtain", "tap @ba2", *ADVERT, "wait 40", "shot game3"]

# The later screens share the decorated hand at home; its parts are placed inside it as written in
# assets/symbols/hand/hand.json.
HAND_SYMBOLS = json.loads((ROOT / "assets/symbols/hand/hand.json").read_text())
HAND_HOME = (665, 395)


def hand_parts(holder):
    inner = next(c for c in HAND_SYMBOLS["DecoratedHand"]["children"] if c.get("symbol") == holder)
    spots = [(c["x"], c["y"]) for c in HAND_SYMBOLS[holder]["children"]]
    return [(HAND_HOME[0] + inner["x"] + inner["scale"] * x, HAND_HOME[1] + inner["y"] + inner["scale"] * y)
            for x, y in spots]


art_nails = hand_parts("HandNails")
ring_slots = hand_parts("HandRingSlots")
wrists = hand_parts("HandBraceletSlots")
page2 = json.loads((ROOT / "assets/symbols/nailart/page.json").read_text())["UIGamePage2"]
zoom_bar = next(c for c in page2["children"] if c.get("name") == "pBar")


def stroke(nail_numbers):
    """The pen drawn over the nails in one sweep: each nail it enters is painted."""
    return [f"move {art_nails[n - 1][0]:.0f} {art_nails[n - 1][1]:.0f}" for n in nail_numbers] + ["wait 2"]


out += ["# nail art: length 4 for every nail, three designs, the eraser, a sticker turned and sized, zoom and pan",
        "tap @g_1_4", "wait 3", "tap @selectBtn", "wait 3", "tap @g_2_2", "wait 2"]
out += stroke([1, 2, 3, 4, 5])
out += ["tap @selectBtn", "wait 3", "tap @g_2_30", "wait 2"] + stroke([6, 7, 8])
out += ["tap @selectBtn", "wait 3", "tap @g_2_46", "wait 2"] + stroke([9, 10])
out += ["tap @removeMc", "wait 2"] + stroke([8]) + ["shot game3_painted"]
inner = next(c for c in HAND_SYMBOLS["DecoratedHand"]["children"] if c.get("name") == "bgMc")
back_of_hand = (HAND_HOME[0] + inner["x"] - inner["scale"] * 160, HAND_HOME[1] + inner["y"] + inner["scale"] * 40)
out += ["tap @selectBtn", "wait 3", "shot game3_stickers",
        f"drag @g_3_6 {back_of_hand[0]:.0f} {back_of_hand[1]:.0f} 12", "wait 3", "shot game3_sticker"]
out += [f"drag @ctrlBtn {back_of_hand[0] + 110:.0f} {back_of_hand[1] - 20:.0f} 10", "wait 3", "shot game3_sticker_turned"]
zoom_in = (zoom_bar["x"] + 55 * zoom_bar.get("scale", 1), zoom_bar["y"])
out += [f"drag @slideMc {zoom_in[0]:.0f} {zoom_in[1]:.0f} 10", "wait 3", "shot game3_zoomed",
        "drag 500 300 620 360 10", "wait 3", "shot game3_panned",
        "tap @nextBtn", "until label game4 200", "wait 80", "tap @ba3", "wait 40", "shot game4"]
out += ["# accessories: a ring from each page of the grid and a bracelet on each wrist"]
for turn, item, slot in ((False, "g_1_3", 3), (True, "g_1_5", 8)):
    out += ["tap @selectBtn", "wait 3"] if turn else []
    out += [f"drag @{item} {ring_slots[slot - 1][0]:.0f} {ring_slots[slot - 1][1]:.0f} 12", "wait 3"]
out += ["tap @bs_2", "wait 3"]
for item, wrist in (("g_2_2", 1), ("g_2_3", 2)):
    out += [f"drag @{item} {wrists[wrist - 1][0]:.0f} {wrists[wrist - 1][1]:.0f} 12", "wait 3"]
out += ["shot game4_jewels", "tap @nextBtn", "until label show 100", "wait 70", "shot show",
        "# save and print, then replay (a second tap during the fade changes nothing)",
        "tap @saveBtn", "wait 2", "shot show_saved", "tap @printBtn", "wait 2",
        "tap @replayBtn", "wait 2", "tap @replayBtn", "until label start 100", "wait 70", "shot start_again"]
(ROOT / "tests/e2e/scripts/full_play.txt").write_text("\n".join(out) + "\n")
