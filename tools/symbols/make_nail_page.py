#!/usr/bin/env python3
"""Writes assets/symbols/nailart/page.json: the nail-art screen, its panel pages, grids, tools and
stickers. Run it again after changing the layout: python3 tools/symbols/make_nail_page.py"""
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from symbolfile import art, write  # noqa: E402

PARKED = -111111111
DESIGNS, DECORATIONS, LENGTHS, PER_PAGE = 60, 20, 6, 20
# Grid of 4 x 5 in the panel: columns and rows 90 apart; every swatch reads 85 across and owns a
# square of 88, so none is smaller than 80 x 80, and the chosen one's mark fits round it.
COLS, PITCH_X, PITCH_Y = 4, 90, 90
SWATCH_SCALE = 1.15   # the design swatches are drawn 74 across
DECO_SCALE = 0.92     # the stickers' clear squares are 96 across
MARK = {"name": "mark", "symbol": "NailArtSwatchMark", "visible": False}


def cell(k):
    col, row = (k - 1) % COLS, (k - 1) // COLS
    return -PITCH_X * 1.5 + PITCH_X * col, -PITCH_Y * 2 + PITCH_Y * row


def symbols():
    s = {}
    s["UIGamePage2"] = {
        "note": "The nail-art screen: a transparent overlay over the root scene's hand; its controls stay right of x 700 and below y 560.",
        "class": "UIGamePage2",
        "children": [
            {"name": "bsMc", "symbol": "NailArtPanel", "x": 870, "y": 360},
            {"name": "selectBtn", "symbol": "NailArtPageButton", "x": 1170, "y": 250},
            {"name": "removeMc", "symbol": "NailArtEraserButton", "x": 1170, "y": 390},
            {"name": "nextBtn", "symbol": "NextButton", "x": 1150, "y": 610},
            {"name": "pBar", "symbol": "NailArtZoomBar", "x": 220, "y": 662},
            {"name": "moreBtn", "symbol": "NailArtMoreButton", "x": 95, "y": 652, "scale": 0.8},
            {"name": "toolBar", "symbol": "NailArtToolBar", "visible": False},
            {"name": "pen", "symbol": "NailArtPen", "x": PARKED},
            {"name": "clearMc", "symbol": "NailArtEraser", "x": PARKED},
        ]}
    s["NailArtPanel"] = {
        "note": "Frame 1: the six lengths; frames 2-4: the designs, page 1-3 (the panel turns its design grid to its own frame - 1); frame 5: the decorations.",
        "class": "NailArtPanel", "stopped": True, "totalFrames": 5,
        "children": [
            {"symbol": "NailArtPanelCard"},
            {"name": "lengths", "symbol": "元件57_288", "frames": 1},
            {"name": "designs", "symbol": "元件16_267", "frames": [2, 4]},
            {"name": "decorations", "symbol": "元件85_335", "frames": 5},
        ]}
    s["NailArtPanelCard"] = art("nails/ui.svg#grid_panel")
    s["NailArtGridHit"] = {"kind": "shape", "shape": "rect", "rect": [-44, -44, 88, 88], "fill": "#ffffff", "fillAlpha": 0.01}
    s["NailArtSwatchMark"] = art("nails/ui.svg#swatch_mark")
    s["NailArtStickerBack"] = art("nails/ui.svg#sticker_back")

    lengths = []
    for n in range(1, LENGTHS + 1):
        col, row = (n - 1) % 2, (n - 1) // 2
        lengths.append({"name": f"g_1_{n}", "symbol": {"children": [{"symbol": art(f"nails/ui.svg#length_{n}")}, MARK]},
                        "x": -75 + 150 * col, "y": -145 + 145 * row, "scale": 1.15})
    s["元件57_288"] = {"note": "The six nail lengths.", "class": "GridPage", "children": lengths}

    designs = []
    for d in range(1, DESIGNS + 1):
        page, k = (d - 1) // PER_PAGE + 1, (d - 1) % PER_PAGE + 1
        x, y = cell(k)
        designs.append({"name": f"g_2_{d}", "frames": page, "x": x, "y": y, "symbol": {"children": [
            {"symbol": "NailArtGridHit"}, {"symbol": art(f"nails/swatches.svg#swatch_{d}"), "scale": SWATCH_SCALE},
            MARK]}})
    s["元件16_267"] = {"note": "The sixty designs, twenty a frame.", "class": "GridPage", "totalFrames": 3,
                      "children": designs}

    decos = []
    for n in range(1, DECORATIONS + 1):
        x, y = cell(n)
        decos.append({"symbol": "NailArtStickerBack", "x": x, "y": y})
        decos.append({"name": f"g_3_{n}", "symbol": f"icon_{n}", "x": x, "y": y, "scale": DECO_SCALE})
    s["元件85_335"] = {"note": "The twenty decorations; each item is the decoration's own symbol, which the drag copies.",
                      "class": "GridPage", "children": decos}
    s["NailArtDecorationHit"] = {"kind": "shape", "shape": "roundRect", "rect": [-48, -48, 96, 96], "corner": 24,
                                 "fill": "#ffffff", "fillAlpha": 0.01}
    for n in range(1, DECORATIONS + 1):
        s[f"icon_{n}"] = {"note": "A decoration: its art on a clear square that is at least 80 across in the grid.",
                          "children": [{"symbol": "NailArtDecorationHit"},
                                       {"symbol": art(f"nails/decorations.svg#deco_{n}")},
                                       {**MARK, "scale": 0.95}]}

    s["NailArtPen"] = {"note": "The pen cursor; its nib is the origin, tou.t1 frame D is design D's tip.",
                       "children": [{"symbol": art("nails/pen.svg#pen_body")}, {"name": "tou", "symbol": "NailArtPenTip"}]}
    s["NailArtPenTip"] = {"children": [{"name": "t1", "symbol": "NailArtPenTips"}]}
    s["NailArtPenTips"] = {"stopped": True, "totalFrames": DESIGNS,
                           "children": [{"symbol": art(f"nails/pen.svg#pen_tip_{d}"), "frames": d}
                                        for d in range(1, DESIGNS + 1)]}
    s["NailArtEraser"] = {"children": [{"symbol": art("nails/pen.svg#eraser")}]}

    s["NailArtPageButton"] = {"children": [{"symbol": art("nails/ui.svg#btn_page")}]}
    s["NailArtEraserButton"] = {"children": [{"symbol": art("nails/ui.svg#btn_eraser")}]}
    s["NailArtMoreButton"] = {
        "note": "The more-games look without the more-games class: the screen's own press handler opens the panel.",
        "children": [{"symbol": "MoreArt"}, {"name": "label", "symbol": "copiebtnBackGround_366", "x": -130, "y": 92}]}
    s["NailArtZoomBar"] = {"note": "The knob slides from x 55 (zoom 1.8) to x 255 (zoom 1).",
                           "children": [{"symbol": art("nails/ui.svg#zoom_track")},
                                        {"name": "slideMc", "symbol": "NailArtZoomKnob", "x": 255}]}
    s["NailArtZoomKnob"] = {"children": [{"symbol": art("nails/ui.svg#zoom_knob")}]}
    s["NailArtToolBar"] = {"class": "UIToolBar", "children": [{"name": "con", "symbol": "NailArtToolBarCon"}]}
    s["NailArtToolBarCon"] = {"children": [
        {"name": "ring", "symbol": "NailArtToolBarRing"},
        {"name": "ctrlBtn", "symbol": "NailArtToolBarHandle", "x": -54, "y": -54},
        {"name": "closeBtn", "symbol": "NailArtToolBarDelete", "x": 54, "y": -54}]}
    s["NailArtToolBarRing"] = {"children": [{"symbol": art("nails/ui.svg#toolbar_ring")}]}
    s["NailArtToolBarHandle"] = {"children": [{"symbol": art("nails/ui.svg#toolbar_handle")}]}
    s["NailArtToolBarDelete"] = {"children": [{"symbol": art("nails/ui.svg#toolbar_delete")}]}
    return s


if __name__ == "__main__":
    write("nailart/page.json", symbols())
