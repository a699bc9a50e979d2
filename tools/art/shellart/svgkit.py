"""Small helpers for writing SVG by hand-tuned code: numbers, elements, gradients, documents."""

import math

PLUM = "#5B2A4E"
LINE = 5  # outline width in stage units


def num(v):
    """Shortest decimal form with at most two decimals (keeps files small)."""
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        if name == "opacity":
            # librsvg drops elements with group opacity when one element is exported by id;
            # fill-opacity and stroke-opacity are safe.
            raise ValueError("use fill_opacity / stroke_opacity, not opacity")
        out.append(f'{name}="{num(v)}"')
    return (" " + " ".join(out)) if out else ""


def el(tag, *children, **kw):
    body = "".join(c for c in children if c)
    if body:
        return f"<{tag}{attrs(**kw)}>{body}</{tag}>"
    return f"<{tag}{attrs(**kw)}/>"


def g(*children, **kw):
    return el("g", *children, **kw)


def outline(kw, stroke):
    """Default to the plum outline unless the caller set the stroke."""
    if stroke is True:
        kw.setdefault("stroke", PLUM)
        kw.setdefault("stroke_width", LINE)
        kw.setdefault("stroke_linejoin", "round")
    elif stroke:
        kw["stroke"] = stroke
    return kw


def rect(x, y, w, h, r=0, fill="#fff", stroke=True, **kw):
    return el("rect", x=x, y=y, width=w, height=h, rx=r or None, fill=fill, **outline(kw, stroke))


def circle(cx, cy, r, fill="#fff", stroke=True, **kw):
    return el("circle", cx=cx, cy=cy, r=r, fill=fill, **outline(kw, stroke))


def ellipse(cx, cy, rx, ry, fill="#fff", stroke=True, **kw):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **outline(kw, stroke))


def path(d, fill="#fff", stroke=True, **kw):
    return el("path", d=d, fill=fill, **outline(kw, stroke))


def line_path(d, color, width, **kw):
    """An open stroke with round ends."""
    return el("path", d=d, fill="none", stroke=color, stroke_width=width,
              stroke_linecap="round", stroke_linejoin="round", **kw)


def bold(d, fill, width, edge=LINE, closed=True):
    """A fat rounded shape: the path stroked wide in plum, then in its own colour on top.

    Gives round corners and a uniform outline to any polygon or polyline."""
    under = el("path", d=d, fill=PLUM if closed else "none", stroke=PLUM, stroke_width=width + 2 * edge,
               stroke_linecap="round", stroke_linejoin="round")
    over = el("path", d=d, fill=fill if closed else "none", stroke=fill, stroke_width=width,
              stroke_linecap="round", stroke_linejoin="round")
    return under + over


def pts(points):
    """Polygon path data from (x, y) pairs."""
    head, *rest = points
    return f"M{num(float(head[0]))} {num(float(head[1]))}" + "".join(
        f"L{num(float(x))} {num(float(y))}" for x, y in rest) + "Z"


class Doc:
    """One SVG file: its gradients (deduplicated) and its top-level elements."""

    def __init__(self, prefix, viewbox):
        self.prefix = prefix
        self.viewbox = viewbox
        self.defs = {}
        self.body = []
        self.cells = []

    def _grad(self, kind, key, stops, **geom):
        gid = f"{self.prefix}-{kind[0]}{len(self.defs) + 1}"
        sig = (kind, key, tuple(stops), tuple(sorted(geom.items())))
        for existing, (s, _) in self.defs.items():
            if s == sig:
                return f"url(#{existing})"
        stop_els = "".join(el("stop", offset=st[0], stop_color=st[1],
                                 stop_opacity=st[2] if len(st) > 2 else None) for st in stops)
        self.defs[gid] = (sig, el(kind, stop_els, id=gid, **geom))
        return f"url(#{gid})"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        units = "userSpaceOnUse" if user else None
        return self._grad("linearGradient", None, stops, x1=x1, y1=y1, x2=x2, y2=y2, gradientUnits=units)

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        units = "userSpaceOnUse" if user else None
        return self._grad("radialGradient", None, stops, cx=cx, cy=cy, r=r, fx=fx, fy=fy, gradientUnits=units)

    def add(self, element_id, *children, cell=None):
        """A top-level element the game renders by id; no transform above it, so its own
        coordinates are the file's coordinates and its registration point is (0,0).

        cell is the (x, y, w, h) box the element is shown in on a review sheet."""
        self.body.append(g(*children, id=element_id))
        self.cells.append((element_id, cell or self.viewbox))

    def text(self):
        x, y, w, h = self.viewbox
        defs = "".join(d for _, d in self.defs.values())
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" viewBox="{x} {y} {w} {h}" '
                f'width="{w}" height="{h}">\n'
                + (f"<defs>{defs}</defs>\n" if defs else "")
                + "\n".join(self.body) + "\n</svg>\n")

    def sheet(self, cols=4, cell_px=320):
        """A review sheet: every element in its own cell, a red cross at its registration point."""
        out = []
        for i, (body, (eid, (x, y, w, h))) in enumerate(zip(self.body, self.cells)):
            k = cell_px / max(w, h)
            ox, oy = (i % cols) * (cell_px + 20) + 10, (i // cols) * (cell_px + 44) + 10
            inner = body.replace(f' id="{eid}"', "", 1)
            out.append(g(rect(0, 0, cell_px, cell_px, fill="#E8E8E8", stroke=None),
                         g(inner, transform=f"scale({num(k)}) translate({num(-x)} {num(-y)})"),
                         path(f"M{num(-x * k - 8)} {num(-y * k)}h16M{num(-x * k)} {num(-y * k - 8)}v16",
                              fill="none", stroke="#E00", stroke_width=2),
                         el("text", eid, x=4, y=cell_px + 22, font_family="Noto Sans", font_size=16,
                            fill="#333"),
                         transform=f"translate({ox} {oy})"))
        rows = (len(self.body) + cols - 1) // cols
        wpx, hpx = cols * (cell_px + 20) + 10, rows * (cell_px + 44) + 10
        defs = "".join(d for _, d in self.defs.values())
        return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {wpx} {hpx}" width="{wpx}" '
                f'height="{hpx}"><rect width="{wpx}" height="{hpx}" fill="#fff"/><defs>{defs}</defs>'
                + "".join(out) + "</svg>")


def ellipse_path(cx, cy, rx, ry, deg=0.0):
    """An ellipse turned by deg degrees as path data, so that librsvg's bounds stay tight
    (a transformed <ellipse> gets the bounds of its turned bounding box)."""
    k = 0.5523
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)

    def p(x, y):
        return f"{num(cx + x * ca - y * sa)} {num(cy + x * sa + y * ca)}"
    return (f"M{p(rx, 0)}C{p(rx, k * ry)} {p(k * rx, ry)} {p(0, ry)}C{p(-k * rx, ry)} {p(-rx, k * ry)} {p(-rx, 0)}"
            f"C{p(-rx, -k * ry)} {p(-k * rx, -ry)} {p(0, -ry)}C{p(k * rx, -ry)} {p(rx, -k * ry)} {p(rx, 0)}Z")


def write_files(files, out, sheets=None, **sheet_args):
    """Builds each file of `files` (relative name: build function) into the folder `out`, and
    with `sheets` a review sheet of each beside it there."""
    for name, build in files.items():
        doc = build()
        text = doc.text()
        target = out / name
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text, encoding="utf-8")
        print(f"{name}: {len(text) // 1024} KB")
        if sheets:
            sheets.mkdir(parents=True, exist_ok=True)
            sheet = sheets / name.replace("/", "_").replace(".svg", ".sheet.svg")
            sheet.write_text(doc.sheet(**sheet_args), encoding="utf-8")


def generator_main(description, files, folder, **sheet_args):
    """The command line of an art generator: writes `files` (as write_files) into `--out`, by default
    the repository's `folder` (e.g. "assets/art/shell"), with review sheets into `--sheets`."""
    import argparse
    import pathlib
    repo = pathlib.Path(__file__).resolve().parents[3]
    ap = argparse.ArgumentParser(description=description.splitlines()[0])
    ap.add_argument("--out", type=pathlib.Path, default=repo / folder)
    ap.add_argument("--sheets", type=pathlib.Path)
    args = ap.parse_args()
    write_files(files, args.out, args.sheets, **sheet_args)
