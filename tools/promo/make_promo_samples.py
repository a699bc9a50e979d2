#!/usr/bin/env python3
"""Writes the development server's promotion sample data (devserver/data/promo).

Usage: make_promo_samples.py [--out DIR]
  --out  the promo data folder (default: devserver/data/promo of this repository)

It writes games.json (a dozen made-up games of our own with their store links and package
names), interstitial.json (the frame template and one creative set per promoted game) and the
pictures under images/uploads/: an icon per game (256 x 256), creatives for the screen ratios
100, 133 and 177, and the banner backgrounds (780 x 300 and 300 x 780). Pictures are drawn as
SVG and turned into PNG with rsvg-convert, so the files are the same on every run.
"""

import argparse
import json
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
PLUM = "#5B2A4E"

# name, package, background, accent, shape
GAMES = [
    ("Bubble Bakery", "bubblebakery", "#FFC9DE", "#FF7FAF", "heart"),
    ("Puppy Parlour", "puppyparlour", "#D9C9FF", "#9B7BFF", "paw"),
    ("Rainbow Ranch", "rainbowranch", "#C9F2E3", "#3FC49A", "arc"),
    ("Cupcake Castle", "cupcakecastle", "#FFE1C9", "#FF9F5A", "tower"),
    ("Dino Dentist", "dinodentist", "#DDF5C2", "#78C247", "tooth"),
    ("Sunny Seaside", "sunnyseaside", "#FFF2B8", "#FFC83D", "sun"),
    ("Kitty Closet", "kittycloset", "#F9D2F0", "#E36BC7", "cat"),
    ("Moon Garden", "moongarden", "#CFE0FF", "#6F94F0", "moon"),
    ("Pony Picnic", "ponypicnic", "#FFD6D6", "#F2777A", "star"),
    ("Frosty Fun", "frostyfun", "#D4F4FA", "#49B7D1", "flake"),
    ("Teddy Train", "teddytrain", "#EEDFCF", "#B7875A", "wheel"),
    ("Jelly Jam", "jellyjam", "#E8D4FF", "#B46BFF", "drop"),
]

RATIOS = {100: (1024, 768), 133: (1360, 768), 177: (1360, 576)}


def shape(kind, cx, cy, r, fill):
    s = f'fill="{fill}" stroke="{PLUM}" stroke-width="{r * 0.08:.1f}" stroke-linejoin="round"'
    if kind == "heart":
        return (f'<path {s} d="M{cx} {cy + r * 0.8} C{cx - r * 1.4} {cy - r * 0.1} {cx - r * 0.7} {cy - r * 1.1} '
                f'{cx} {cy - r * 0.4} C{cx + r * 0.7} {cy - r * 1.1} {cx + r * 1.4} {cy - r * 0.1} {cx} {cy + r * 0.8}Z"/>')
    if kind == "paw":
        toes = "".join(f'<circle {s} cx="{cx + dx * r}" cy="{cy - r * 0.55 + dy * r}" r="{r * 0.22}"/>'
                       for dx, dy in ((-0.55, 0.1), (-0.2, -0.2), (0.2, -0.2), (0.55, 0.1)))
        return toes + f'<ellipse {s} cx="{cx}" cy="{cy + r * 0.25}" rx="{r * 0.5}" ry="{r * 0.42}"/>'
    if kind == "arc":
        bands = ["#FF7F7F", "#FFC83D", "#7FD67F", "#7FA8FF"]
        return "".join(f'<path fill="none" stroke="{c}" stroke-width="{r * 0.18}" stroke-linecap="round" '
                       f'd="M{cx - r * (1 - i * 0.2)} {cy + r * 0.4} A{r * (1 - i * 0.2)} {r * (1 - i * 0.2)} 0 0 1 '
                       f'{cx + r * (1 - i * 0.2)} {cy + r * 0.4}"/>' for i, c in enumerate(bands))
    if kind == "tower":
        return (f'<rect {s} x="{cx - r * 0.5}" y="{cy - r * 0.3}" width="{r}" height="{r * 1.1}" rx="{r * 0.1}"/>'
                f'<path {s} d="M{cx - r * 0.65} {cy - r * 0.3} L{cx} {cy - r * 1.1} L{cx + r * 0.65} {cy - r * 0.3}Z"/>')
    if kind == "tooth":
        return (f'<path {s} d="M{cx - r * 0.7} {cy - r * 0.5} C{cx - r * 0.7} {cy - r} {cx - r * 0.1} {cy - r * 0.9} {cx} {cy - r * 0.7} '
                f'C{cx + r * 0.1} {cy - r * 0.9} {cx + r * 0.7} {cy - r} {cx + r * 0.7} {cy - r * 0.5} '
                f'C{cx + r * 0.7} {cy} {cx + r * 0.4} {cy + r * 0.9} {cx + r * 0.25} {cy + r * 0.9} '
                f'C{cx + r * 0.1} {cy + r * 0.9} {cx + r * 0.1} {cy + r * 0.2} {cx} {cy + r * 0.2} '
                f'C{cx - r * 0.1} {cy + r * 0.2} {cx - r * 0.1} {cy + r * 0.9} {cx - r * 0.25} {cy + r * 0.9} '
                f'C{cx - r * 0.4} {cy + r * 0.9} {cx - r * 0.7} {cy} {cx - r * 0.7} {cy - r * 0.5}Z"/>')
    if kind == "sun":
        rays = "".join(f'<rect {s} x="{cx - r * 0.08}" y="{cy - r * 1.05}" width="{r * 0.16}" height="{r * 0.35}" '
                       f'rx="{r * 0.08}" transform="rotate({a} {cx} {cy})"/>' for a in range(0, 360, 45))
        return rays + f'<circle {s} cx="{cx}" cy="{cy}" r="{r * 0.55}"/>'
    if kind == "cat":
        return (f'<path {s} d="M{cx - r * 0.8} {cy + r * 0.6} L{cx - r * 0.8} {cy - r * 0.9} L{cx - r * 0.3} {cy - r * 0.4} '
                f'L{cx + r * 0.3} {cy - r * 0.4} L{cx + r * 0.8} {cy - r * 0.9} L{cx + r * 0.8} {cy + r * 0.6} '
                f'Q{cx} {cy + r * 1.1} {cx - r * 0.8} {cy + r * 0.6}Z"/>'
                f'<circle fill="{PLUM}" cx="{cx - r * 0.35}" cy="{cy}" r="{r * 0.1}"/>'
                f'<circle fill="{PLUM}" cx="{cx + r * 0.35}" cy="{cy}" r="{r * 0.1}"/>')
    if kind == "moon":
        return (f'<path {s} d="M{cx + r * 0.3} {cy - r * 0.95} A{r} {r} 0 1 0 {cx + r * 0.3} {cy + r * 0.95} '
                f'A{r * 0.75} {r * 0.75} 0 1 1 {cx + r * 0.3} {cy - r * 0.95}Z"/>')
    if kind == "star":
        import math
        pts = []
        for i in range(10):
            rr = r if i % 2 == 0 else r * 0.45
            a = math.pi / 2 + i * math.pi / 5
            pts.append(f"{cx + rr * math.cos(a):.1f},{cy - rr * math.sin(a):.1f}")
        return f'<polygon {s} points="{" ".join(pts)}"/>'
    if kind == "flake":
        arms = "".join(f'<rect {s} x="{cx - r * 0.09}" y="{cy - r}" width="{r * 0.18}" height="{r * 2}" rx="{r * 0.09}" '
                       f'transform="rotate({a} {cx} {cy})"/>' for a in (0, 60, 120))
        return arms + f'<circle {s} cx="{cx}" cy="{cy}" r="{r * 0.25}"/>'
    if kind == "wheel":
        spokes = "".join(f'<rect fill="{PLUM}" x="{cx - r * 0.04}" y="{cy - r * 0.8}" width="{r * 0.08}" height="{r * 1.6}" '
                         f'transform="rotate({a} {cx} {cy})"/>' for a in (0, 45, 90, 135))
        return f'<circle {s} cx="{cx}" cy="{cy}" r="{r * 0.85}"/>' + spokes + f'<circle {s} cx="{cx}" cy="{cy}" r="{r * 0.2}"/>'
    if kind == "drop":
        return (f'<path {s} d="M{cx} {cy - r} C{cx + r * 0.3} {cy - r * 0.4} {cx + r * 0.8} {cy} {cx + r * 0.8} {cy + r * 0.3} '
                f'A{r * 0.8} {r * 0.8} 0 0 1 {cx - r * 0.8} {cy + r * 0.3} C{cx - r * 0.8} {cy} {cx - r * 0.3} {cy - r * 0.4} {cx} {cy - r}Z"/>')
    raise ValueError(kind)


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>')


def icon(game):
    _, _, bg, accent, kind = game
    return svg(256, 256, f'<rect x="8" y="8" width="240" height="240" rx="52" fill="{bg}" stroke="{PLUM}" stroke-width="10"/>'
                         + shape(kind, 128, 132, 78, accent))


def creative(game, width, height):
    _, _, bg, accent, kind = game
    r = min(width, height) * 0.3
    dots = "".join(f'<circle fill="{accent}" opacity="0.35" cx="{(i * 173) % width}" cy="{(i * 97) % height}" r="{18 + i % 4 * 8}"/>'
                   for i in range(1, 24))
    button = (f'<rect x="{width / 2 - 150}" y="{height - 150}" width="300" height="100" rx="50" fill="{accent}" '
              f'stroke="{PLUM}" stroke-width="8"/>'
              f'<path fill="#FFFFFF" stroke="{PLUM}" stroke-width="6" stroke-linejoin="round" '
              f'd="M{width / 2 - 25} {height - 130} L{width / 2 + 35} {height - 100} L{width / 2 - 25} {height - 70}Z"/>')
    return svg(width, height, f'<rect width="{width}" height="{height}" fill="{bg}"/>' + dots
               + shape(kind, width / 2, height * 0.42, r, accent) + button)


def background(width, height):
    stripes = "".join(f'<rect x="{i * 60 - height}" y="0" width="30" height="{height * 3}" fill="#FFFFFF" opacity="0.25" '
                      f'transform="rotate(30 0 0)"/>' for i in range((width + height * 2) // 60 + 1))
    return svg(width, height, f'<rect width="{width}" height="{height}" rx="40" fill="#F7D9F0"/>' + stripes
               + f'<rect x="5" y="5" width="{width - 10}" height="{height - 10}" rx="36" fill="none" stroke="{PLUM}" stroke-width="10"/>')


def render(svg_text, target):
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg_text)
        source = f.name
    try:
        subprocess.run(["rsvg-convert", "-f", "png", "-o", str(target), source], check=True)
    finally:
        pathlib.Path(source).unlink()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, default=ROOT / "devserver" / "data" / "promo")
    out = parser.parse_args().out
    uploads = out / "images" / "uploads"
    uploads.mkdir(parents=True, exist_ok=True)

    games = []
    for i, game in enumerate(GAMES, start=1):
        name, package, *_ = game
        render(icon(game), uploads / f"icon_{i}.png")
        games.append({
            "id_game": 100 + i, "campaign_id": 10 + (i - 1) // 4, "title": name,
            "package": f"com.glintora.samples.{package}", "key": f"{i:02d}" + "0" * 28 + "ab",
            "icon": f"icon_{i}.png", "icon_last_update": "20261201", "featured": 1 if i in (2, 5) else 0,
            "priority": 20 - i, "market_url": f"market://details?id=com.glintora.samples.{package}",
        })
    promoted = []
    for i in (1, 3, 6):
        game = GAMES[i - 1]
        sets = []
        for ratio, (w, h) in RATIOS.items():
            render(creative(game, w, h), uploads / f"creative_{i}_{ratio}.png")
            sets.append({"ratio": ratio, "creative": f"creative_{i}_{ratio}.png"})
        promoted.append({"id_game": 100 + i, "interstitial_creative_id": 500 + i, "creative_set": sets})
    render(background(780, 300), uploads / "banner_bg_h.png")
    render(background(300, 780), uploads / "banner_bg_v.png")

    (out / "games.json").write_text(json.dumps({"master_id": 4242, "banner_version": 2, "banner_align": 0,
                                                "image_h": "banner_bg_h.png", "image_v": "banner_bg_v.png",
                                                "games": games}, indent=2) + "\n")
    template = {"fill_width": 80, "fill_height": 80, "x_offset": 0, "y_offset": 0, "x_align": "center",
                "y_align": "center", "bg_color": 0x2B1033, "bg_alpha": 70, "btn_close_x": 96, "btn_close_y": 4,
                "btn_close_scale": 100, "pic_frame": "default", "pic_btn_close": "default", "additional_elements": []}
    (out / "interstitial.json").write_text(json.dumps({"frame_template": template, "games": promoted}, indent=2) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
