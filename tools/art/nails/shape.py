"""The nail a design is painted on: the care hands' nail outline of one length, upright and
drawn for one finger radius.

Every nail of the hands is this outline scaled by its finger's radius and turned by its finger's
angle (the outline's coordinates are all multiples of the radius), so one upright paint layer per
length fits every nail once its clip turns and scales it (see nail_fit)."""

from dataclasses import dataclass

from care import geometry as geo
from care.hands import LENGTHS, nail_outline
from care.pen import Pen

R = 30.0          # the radius the paint is drawn for: the middle fingers'
OUTLINE = 4       # the nails' own outline width (care NAIL_LINE)


@dataclass(frozen=True)
class Nail:
    """One nail length at radius r: its outline and its box (x0, y0, x1, y1) around (0,0)."""
    length: int
    r: float = R

    @property
    def ext(self):
        return LENGTHS[self.length - 1] * self.r

    @property
    def edge(self):
        return -0.62 * self.r - 0.5 * self.ext

    @property
    def tip(self):
        return -0.98 * self.r - self.ext

    def outline(self):
        return nail_outline(Pen(0, 0, 0), self.r, self.edge, self.tip)

    @property
    def box(self):
        w = 0.68 * self.r
        return (-w, self.tip, w, 0.45 * self.r + 0.75 * 0.65 * self.r)

    @property
    def middle(self):
        x0, y0, x1, y1 = self.box
        return (0.0, (y0 + y1) / 2)


def nail_fit():
    """For nails 1..10: the (rotation, scale) a nail clip gives its paint layer `t` so that the
    upright design drawn for radius R lies exactly on that nail."""
    return [(f.angle, f.r / R) for f in geo.FINGERS]
