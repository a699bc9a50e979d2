"""Path data drawn in a turned frame without an SVG transform (librsvg's bounds of a transformed
element are those of its turned box, which would spoil the registration checks)."""

import math

from shellart.svgkit import num


class Pen:
    """Writes path data in local units (u across, v along; negative v points the way the frame
    faces) and emits it turned by angle degrees and moved to (ox, oy)."""

    def __init__(self, ox=0.0, oy=0.0, angle=0.0):
        a = math.radians(angle)
        self.ox, self.oy, self.ca, self.sa = ox, oy, math.cos(a), math.sin(a)
        self.parts = []

    def p(self, u, v):
        x = self.ox + u * self.ca - v * self.sa
        y = self.oy + u * self.sa + v * self.ca
        return f"{num(float(x))} {num(float(y))}"

    def M(self, u, v):
        self.parts.append("M" + self.p(u, v))
        return self

    def L(self, u, v):
        self.parts.append("L" + self.p(u, v))
        return self

    def Q(self, u1, v1, u, v):
        self.parts.append(f"Q{self.p(u1, v1)} {self.p(u, v)}")
        return self

    def C(self, u1, v1, u2, v2, u, v):
        self.parts.append(f"C{self.p(u1, v1)} {self.p(u2, v2)} {self.p(u, v)}")
        return self

    def Z(self):
        self.parts.append("Z")
        return self

    def d(self):
        return "".join(self.parts)


def blob_d(cx, cy, radii, turn=0.0):
    """A closed soft blob through points at the given radii round (cx, cy) (smooth quadratic joins)."""
    n = len(radii)
    pts = []
    for i, r in enumerate(radii):
        a = 2 * math.pi * i / n + math.radians(turn)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2) for i in range(n)]
    d = f"M{num(mids[-1][0])} {num(mids[-1][1])}"
    for i in range(n):
        d += f"Q{num(pts[i][0])} {num(pts[i][1])} {num(mids[i][0])} {num(mids[i][1])}"
    return d + "Z"
