"""Where everything sits on the pair of hands, in the hands' own units: (0,0) is the middle
between the two hands, fingers point up (negative y), wrists are at the bottom.

Every hand-registered element (hand, shadow, coverage layers, spa) and every listed position
(nails, rings, wrists, callus spots) is derived from the finger table below, so moving a finger
moves its nail, its ring slot and the layers on it together."""

import math
from dataclasses import dataclass

PALM_X = 240          # x of the right hand's palm centre; the left hand is its mirror image
PALM_TOP, PALM_BOTTOM = -50, 190
PALM_HALF_W = 112
WRIST_HALF_W = 84
WRIST_BOTTOM = 300    # where the sleeve cuff begins
CUFF_BOTTOM = 352


@dataclass(frozen=True)
class Finger:
    """A finger as a rounded bar from its base to its tip centre, r wide on each side."""
    name: str
    bx: float
    by: float
    angle: float      # degrees clockwise from straight up
    length: float
    r: float

    @property
    def dir(self):
        a = math.radians(self.angle)
        return math.sin(a), -math.cos(a)

    def at(self, t):
        """The point t of the way from base (0) to tip centre (1) along the finger."""
        dx, dy = self.dir
        return self.bx + dx * self.length * t, self.by + dy * self.length * t

    @property
    def tip(self):
        return self.at(1.0)

    @property
    def nail_centre(self):
        tx, ty = self.tip
        dx, dy = self.dir
        return round(tx + dx * 0.05 * self.r), round(ty + dy * 0.05 * self.r)

    @property
    def ring_slot(self):
        x, y = self.at(0.3 if self.name != "thumb" else 0.45)
        return round(x), round(y)


# the right hand's fingers, thumb first (inner side) to little finger (outer side)
RIGHT = (
    Finger("thumb", PALM_X - 100, 118, -60, 118, 31),
    Finger("index", PALM_X - 72, -30, -8, 232, 29),
    Finger("middle", PALM_X - 15, -40, -1, 262, 30),
    Finger("ring", PALM_X + 42, -35, 6, 236, 28),
    Finger("little", PALM_X + 92, -10, 15, 192, 24),
)


def mirrored(f):
    return Finger(f.name, -f.bx, f.by, -f.angle, f.length, f.r)


# fingers in nail order z1..z10, left to right across the screen: left hand from the little
# finger to the thumb, then the right hand from the thumb to the little finger
FINGERS = tuple(mirrored(f) for f in reversed(RIGHT)) + RIGHT
HANDS = ("left", "right")


def hand_of(i):
    """'left' for nails 1-5, 'right' for nails 6-10 (i counted from 0)."""
    return HANDS[i // 5]


def palm_x(side):
    return -PALM_X if side == "left" else PALM_X


WRIST_SLOTS = tuple((palm_x(s), 258) for s in HANDS)   # s1, s2: bracelets, round the wrist


def callus_spots():
    """Eight rough spots: on each hand two knuckles, the back of the hand and the thumb joint."""
    out = []
    for side in HANDS:
        k = -1 if side == "left" else 1
        fingers = {f.name: (mirrored(f) if side == "left" else f) for f in RIGHT}
        out += [
            (round(fingers["index"].at(0.12)[0]), round(fingers["index"].at(0.12)[1])),
            (round(fingers["ring"].at(0.12)[0]), round(fingers["ring"].at(0.12)[1])),
            (k * (PALM_X + 28), 92),
            (round(fingers["thumb"].at(0.5)[0]), round(fingers["thumb"].at(0.5)[1])),
        ]
    return out


def inside_hand(x, y, margin=0.0):
    """Whether (x, y) lies on the skin of either hand, at least margin inside its outline."""
    ax = abs(x)
    if abs(ax - PALM_X) <= PALM_HALF_W - margin and PALM_TOP + margin <= y <= PALM_BOTTOM - margin:
        return True
    if abs(ax - PALM_X) <= WRIST_HALF_W - margin and PALM_BOTTOM - 10 <= y <= WRIST_BOTTOM - margin:
        return True
    for f in RIGHT:
        if _near_segment(ax, y, f) <= f.r - margin:
            return True
    return False


def on_finger_tip(x, y, extra=0.0):
    """Whether (x, y) is on a nail (kept clear by layers that should not hide the nails)."""
    for f in FINGERS:
        nx, ny = f.nail_centre
        if math.hypot(x - nx, y - ny) < f.r * 0.95 + extra:
            return True
    return False


def _near_segment(x, y, f):
    x0, y0 = f.bx, f.by
    x1, y1 = f.tip
    vx, vy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((x - x0) * vx + (y - y0) * vy) / (vx * vx + vy * vy)))
    return math.hypot(x - (x0 + vx * t), y - (y0 + vy * t))
