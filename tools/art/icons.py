"""Icon shapes for buttons and badges, drawn around the origin in a 64 px box.

Every icon takes a fill colour and an outline colour (None for no outline), so the same
shape serves as a white-on-accent button icon and as a dark icon on a white button.
"""

import math

from catalog import INK
from skins import stroke
from svg import Path, rounded_rect_path, rounded_star_path


def _style(fill, outline, width=5):
    if outline:
        return dict(fill=fill, **stroke(width, outline))
    return dict(fill=fill)


def _thick(s, d, fill, outline, width):
    """A stroked line shape: outline pass, then colour pass."""
    if outline:
        s.path(d, fill="none", **stroke(width + 10, outline))
    s.path(d, fill="none", **stroke(width, fill))


def play(s, fill, outline):
    s.path(Path().M(-13, -21).L(23, 0).L(-13, 21).Z(), **_style(fill, outline, 6))


def replay(s, fill, outline):
    """A circle arrow, open at the upper right, head pointing up."""
    r = 19
    a0, a1 = math.radians(-70), math.radians(-5)
    end = (r * math.cos(a1), r * math.sin(a1))
    d = Path().M(r * math.cos(a0), r * math.sin(a0)).A(r, r, 0, 1, 0, *end)
    _thick(s, d, fill, outline, 7)
    along = (math.sin(a1), -math.cos(a1))
    out = (math.cos(a1), math.sin(a1))
    tip = (end[0] + along[0] * 14, end[1] + along[1] * 14)
    base = (end[0] - along[0] * 2, end[1] - along[1] * 2)
    head = [tip, (base[0] + out[0] * 12, base[1] + out[1] * 12),
            (base[0] - out[0] * 12, base[1] - out[1] * 12)]
    s.polygon(head, **_style(fill, outline, 5))


def arrow_right(s, fill, outline):
    body = [(-23, -9), (0, -9), (0, -22), (25, 0), (0, 22), (0, 9), (-23, 9)]
    s.polygon(body, **_style(fill, outline, 5))


def arrow_left(s, fill, outline):
    body = [(23, -9), (0, -9), (0, -22), (-25, 0), (0, 22), (0, 9), (23, 9)]
    s.polygon(body, **_style(fill, outline, 5))


def close(s, fill, outline):
    d = Path().M(-14, -14).L(14, 14).M(14, -14).L(-14, 14)
    _thick(s, d, fill, outline, 10)


def home(s, fill, outline):
    house = [(0, -24), (25, -2), (18, -2), (18, 22), (-18, 22), (-18, -2), (-25, -2)]
    s.polygon(house, **_style(fill, outline, 5))
    s.path(rounded_rect_path(-6, 6, 12, 16, 3), fill=outline or INK)


def shirt(s, fill, outline):
    p = Path().M(-9, -21).Q(0, -13, 9, -21).L(26, -12).L(19, 1).L(13, -2).L(13, 22)
    p.L(-13, 22).L(-13, -2).L(-19, 1).L(-26, -12).Z()
    s.path(p, **_style(fill, outline, 5))


def trophy(s, fill, outline):
    for sx in (-1, 1):
        handle = Path().M(sx * 13, -16).Q(sx * 28, -16, sx * 24, -4).Q(sx * 20, 4, sx * 10, 3)
        _thick(s, handle, fill, outline, 4.5)
    cup = Path().M(-16, -20).L(16, -20).L(14, -4).Q(10, 8, 0, 9).Q(-10, 8, -14, -4).Z()
    s.path(cup, **_style(fill, outline, 5))
    s.rect(-4, 8, 8, 8, **_style(fill, outline, 4))
    s.path(rounded_rect_path(-13, 15, 26, 8, 3), **_style(fill, outline, 5))


def grid(s, fill, outline):
    for x in (-21, 2):
        for y in (-21, 2):
            s.path(rounded_rect_path(x, y, 19, 19, 5), **_style(fill, outline, 4.5))
    s.path(rounded_star_path(-11.5, -11, 8, 3.8), fill=outline or INK)


def video(s, fill, outline):
    s.path(rounded_rect_path(-26, -18, 52, 38, 9), **_style(fill, outline, 5))
    s.path(Path().M(-7, -9).L(11, 1).L(-7, 11).Z(), fill=outline or INK,
           **stroke(3, outline or INK))
    s.path(Path().M(-8, -18).L(-14, -27).M(8, -18).L(14, -27), fill="none",
           **stroke(4.5, outline or INK))


def lock(s, fill, outline):
    shackle = Path().M(-12, -4).L(-12, -12).A(12, 12, 0, 0, 1, 12, -12).L(12, -4)
    _thick(s, shackle, "#9aa1bb" if outline else fill, outline, 6)
    s.path(rounded_rect_path(-19, -6, 38, 30, 7), **_style(fill, outline, 5))
    s.circle(0, 6, 4.5, fill=outline or INK)
    s.rect(-2, 7, 4, 9, fill=outline or INK)


def flag(s, fill, outline):
    _thick(s, Path().M(-16, -22).L(-16, 24), fill, outline, 5)
    p = Path().M(-14, -22).Q(-2, -28, 8, -20).Q(16, -14, 24, -18).L(24, 4).Q(16, 8, 8, 2)
    p.Q(-2, -6, -14, 0).Z()
    s.path(p, **_style(fill, outline, 5))


def calendar(s, fill, outline):
    s.path(rounded_rect_path(-23, -18, 46, 42, 8), **_style(fill, outline, 5))
    s.path(rounded_rect_path(-23, -18, 46, 13, 6), fill=outline or INK)
    for x in (-11, 11):
        s.path(rounded_rect_path(x - 3, -25, 6, 13, 3), **_style(fill, outline, 3))
    for row in range(2):
        for col in range(3):
            s.rect(-15 + col * 11, 1 + row * 10, 7, 6, rx=1.5, fill=outline or INK)


def star(s, fill, outline):
    s.path(rounded_star_path(0, 2, 26, 12.5), **_style(fill, outline, 5))


def check(s, fill, outline):
    _thick(s, Path().M(-18, 0).L(-5, 13).L(19, -13), fill, outline, 9)


def clock(s, fill, outline):
    s.circle(0, 0, 23, **_style(fill, outline, 5))
    s.path(Path().M(0, -13).L(0, 1).L(10, 7), fill="none", **stroke(5, outline or INK))


def pause(s, fill, outline):
    for x in (-13, 5):
        s.path(rounded_rect_path(x, -20, 9, 40, 3.5), **_style(fill, outline, 5))


def gear(s, fill, outline):
    """A cog of eight teeth around a hole."""
    teeth, r_out, r_in = 8, 25, 18
    p = Path()
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        half = math.pi / teeth
        for k, (r, da) in enumerate(((r_in, -half * 0.95), (r_out, -half * 0.5),
                                     (r_out, half * 0.5), (r_in, half * 0.95))):
            x, y = r * math.cos(a + da), r * math.sin(a + da)
            if i == 0 and k == 0:
                p.M(x, y)
            else:
                p.L(x, y)
    p.Z()
    s.path(p, **_style(fill, outline, 5))
    s.circle(0, 0, 7.5, fill=outline or INK)


def music(s, fill, outline):
    """Two quavers joined by a beam."""
    _thick(s, Path().M(-8, 14).L(-8, -18).L(16, -24).L(16, 8), fill, outline, 5)
    for x, y in ((-15, 15), (9, 9)):
        s.ellipse(x, y, 9, 7, **_style(fill, outline, 4.5))


def sound(s, fill, outline):
    """A loudspeaker with two waves."""
    body = [(-24, -8), (-12, -8), (2, -20), (2, 20), (-12, 8), (-24, 8)]
    s.polygon(body, **_style(fill, outline, 5))
    for r in (10, 19):
        a = math.radians(45)
        d = Path().M(6 + r * math.cos(-a), r * math.sin(-a)).A(r, r, 0, 0, 1, 6 + r * math.cos(a),
                                                              r * math.sin(a))
        _thick(s, d, fill, outline, 4)


def vibrate(s, fill, outline):
    """A phone with shake marks on both sides."""
    s.path(rounded_rect_path(-11, -21, 22, 42, 5), **_style(fill, outline, 5))
    s.rect(-4, 13, 8, 3, rx=1.5, fill=outline or INK)
    for sx in (-1, 1):
        d = Path().M(sx * 18, -12).L(sx * 24, -6).L(sx * 18, 0).L(sx * 24, 6).L(sx * 18, 12)
        _thick(s, d, fill, outline, 3.5)


def hand(s, fill, outline):
    """An open left hand: palm, four fingers up, the thumb out to the right."""
    p = Path().M(-15, 22).L(-16, -4)
    for x in (-16, -7, 2, 11):
        top = -22 if x in (-7, 2) else -17
        p.L(x, top + 4).Q(x + 3.5, top - 3, x + 7, top + 4)
        p.L(x + 7, -2)
    p.L(18, -2).Q(25, -8, 26, 0).L(17, 14).Q(12, 22, 4, 22).Z()
    s.path(p, **_style(fill, outline, 4.5))


def calm(s, fill, outline):
    """Three gentle waves."""
    for y in (-12, 0, 12):
        d = Path().M(-22, y).Q(-11, y - 8, 0, y).Q(11, y + 8, 22, y)
        _thick(s, d, fill, outline, 4.5)


def ghost(s, fill, outline):
    p = Path().M(-18, 22).L(-18, -4).A(18, 18, 0, 0, 1, 18, -4).L(18, 22)
    p.L(12, 16).L(6, 22).L(0, 16).L(-6, 22).L(-12, 16).Z()
    s.path(p, **_style(fill, outline, 5))
    for x in (-7, 7):
        s.ellipse(x, -4, 3.5, 5, fill=outline or INK)


def globe(s, fill, outline):
    s.circle(0, 0, 23, **_style(fill, outline, 5))
    ink = outline or INK
    s.ellipse(0, 0, 10, 23, fill="none", **stroke(3.5, ink))
    s.path(Path().M(-23, 0).L(23, 0).M(-19, -11).L(19, -11).M(-19, 11).L(19, 11), fill="none",
           **stroke(3.5, ink))


ICONS = {
    "play": play, "replay": replay, "next": arrow_right, "back": arrow_left,
    "close": close, "home": home, "skin": shirt, "rank": trophy, "stage": grid,
    "video": video, "lock": lock, "flag": flag, "calendar": calendar, "star": star,
    "check": check, "clock": clock, "pause": pause, "gear": gear, "music": music,
    "sound": sound, "vibrate": vibrate, "hand": hand, "calm": calm, "ghost": ghost,
    "globe": globe,
}
