"""Short-lived pieces: the buddy's HELP sign, bubble, pop and rocket flames, the
stage-pass burst, confetti, sparkles and the trail particle."""

import math

from catalog import GOLD, INK, RED, WHITE
from skins import stroke
from svg import Path, Svg, rounded_rect_path, rounded_star_path, star_points

CONFETTI = ["#ff4d6d", "#ffcc33", "#3f8cff", "#3ccf6e", "#ff8fd0", "#9d6bff"]


# --- buddy ----------------------------------------------------------------------------

def help_sign(frame):
    """The sign is drawn on a 140 x 96 layout and written at 0.8 of that size. Its word is
    the game's text, in the player's language, drawn over the bubble's body."""
    k0 = 0.8
    s = Svg(140 * k0, 96 * k0)
    rot, k = ((0, 1), (-5, 1.05))[frame]
    wobble = f" translate(70,44) rotate({rot}) scale({k},{k}) translate(-70,-44)" if frame else ""
    with s.group(f"scale({k0},{k0})" + wobble):
        bubble = rounded_rect_path(8, 8, 124, 62, 18)
        s.polygon([(30, 62), (20, 90), (54, 64)], fill=WHITE, **stroke(4))
        s.path(bubble, fill=WHITE, **stroke(4))
        s.polygon([(32, 64), (24, 84), (50, 64)], fill=WHITE)
    return s


def bubble():
    s = Svg(120, 120)
    fill = s.radial([(0, "#dff6ff", 0.05), (0.7, "#bfeaff", 0.18), (1, "#8fd8ff", 0.5)])
    s.circle(60, 60, 54, fill=fill, stroke=INK, stroke_width=2.5, stroke_opacity=0.55)
    s.circle(60, 60, 51, fill="none", stroke=WHITE, stroke_width=2.5, stroke_opacity=0.9)
    s.path(Path().M(26, 44).A(38, 38, 0, 0, 1, 48, 20), fill="none",
           **stroke(5, WHITE))
    s.circle(56, 16, 3, fill=WHITE)
    return s


def pop(frame):
    s = Svg(130, 130)
    c = 65
    r = (54, 60, 64)[frame]
    for k in range(10):
        a = math.radians(k * 36 + frame * 8)
        if frame == 0:
            a2 = a + math.radians(22)
            p = Path().M(c + r * math.cos(a), c + r * math.sin(a))
            p.A(r, r, 0, 0, 1, c + r * math.cos(a2), c + r * math.sin(a2))
            s.path(p, fill="none", **stroke(4, WHITE))
        else:
            size = (0, 4.5, 3)[frame]
            s.circle(c + r * math.cos(a), c + r * math.sin(a), size, fill="#dff6ff",
                     **stroke(1.8))
    return s


def flame(frame):
    s = Svg(40, 72)
    length, sway = ((58, 0), (68, -3), (50, 3))[frame]
    def drop(width, top, tip, bulge):
        p = Path().M(20 - width, top)
        p.C(20 - width, top + bulge, 20 + sway - 2, tip - 10, 20 + sway, tip)
        p.C(20 + sway + 2, tip - 10, 20 + width, top + bulge, 20 + width, top)
        return p.Z()
    s.path(drop(15, 3, 3 + length, 24), fill="#ff7b1c", **stroke(2.5))
    s.path(drop(9.5, 3, 3 + length * 0.72, 16), fill="#ffd23f")
    s.path(drop(4.5, 3, 3 + length * 0.42, 9), fill=WHITE)
    s.rect(3, 0, 34, 4, fill="#ff7b1c")
    return s


def rocket_pack():
    s = Svg(48, 60)
    for x in (8, 26):
        s.polygon([(x - 2, 44), (x - 6, 56), (x + 4, 48)], fill=RED, **stroke(2.5))
        s.polygon([(x + 16, 44), (x + 20, 56), (x + 10, 48)], fill=RED, **stroke(2.5))
    for x in (7, 25):
        s.path(rounded_rect_path(x, 10, 16, 40, 8), fill="#dfe4ef", **stroke(3))
        s.path(Path().M(x, 18).Q(x + 8, 2, x + 16, 18), fill=RED, **stroke(3))
        s.circle(x + 8, 30, 3.5, fill="#6fd3ff", **stroke(2))
    s.path(rounded_rect_path(20, 22, 8, 12, 2), fill="#8b91ab", **stroke(2))
    return s


# --- stage pass -----------------------------------------------------------------------

def burst(frame):
    size = 320
    s = Svg(size, size)
    c = size / 2
    ring_r = (46, 88, 124, 148)[frame]
    ring_w = (16, 12, 7, 4)[frame]
    ray_out = (86, 136, 158, 160)[frame]
    ray_in = ring_r + ring_w / 2  # rays start at the ring, never inside it
    if frame < 2:
        glow = s.radial([(0, "#fff6c2", 0.9), (0.6, GOLD, 0.35), (1, GOLD, 0)])
        s.circle(c, c, ring_r + 10, fill=glow)
    for k in range(12):
        a = math.radians(k * 30 + frame * 6)
        w = math.radians(5 if k % 2 else 8)
        pts = [(c + ray_in * math.cos(a - w), c + ray_in * math.sin(a - w)),
               (c + ray_out * math.cos(a), c + ray_out * math.sin(a)),
               (c + ray_in * math.cos(a + w), c + ray_in * math.sin(a + w))]
        s.polygon(pts, fill=GOLD if k % 2 else WHITE, **stroke(2.5))
    s.circle(c, c, ring_r, fill="none", stroke=INK, stroke_width=ring_w + 5)
    s.circle(c, c, ring_r, fill="none", stroke=WHITE, stroke_width=ring_w)
    if frame < 2:
        r = (34, 26)[frame]
        s.path(rounded_star_path(c, c, r, r * 0.48), fill=GOLD, **stroke(4))
    for k in range(5 if frame else 0):
        a = math.radians(k * 72 + 20 + frame * 10)
        d = ring_r + 8
        s.polygon(star_points(c + d * math.cos(a), c + d * math.sin(a), 9, 4), fill=GOLD,
                  **stroke(2))
    return s


def star_particle():
    s = Svg(48, 48)
    s.path(rounded_star_path(24, 25, 21, 10), fill=GOLD, **stroke(3))
    s.path(Path().M(15, 22).L(22, 14), fill="none", **stroke(2.5, "#fff3b0"))
    return s


def sparkle():
    s = Svg(40, 40)
    p = Path().M(20, 2).Q(22, 18, 38, 20).Q(22, 22, 20, 38).Q(18, 22, 2, 20).Q(18, 18, 20, 2)
    s.path(p.Z(), fill=WHITE, **stroke(2))
    s.circle(20, 20, 3.5, fill=GOLD)
    return s


def confetti(i):
    s = Svg(24, 24)
    color = CONFETTI[i]
    shape = i % 3
    if shape == 0:
        with s.group("translate(12,12) rotate(-20)"):
            s.path(rounded_rect_path(-9, -4.5, 18, 9, 2), fill=color, **stroke(2))
    elif shape == 1:
        s.circle(12, 12, 7, fill=color, **stroke(2))
    else:
        s.path(Path().M(3, 14).Q(7.5, 4, 12, 12).Q(16.5, 20, 21, 10), fill="none",
               **stroke(8, INK))
        s.path(Path().M(3, 14).Q(7.5, 4, 12, 12).Q(16.5, 20, 21, 10), fill="none",
               **stroke(4, color))
    return s


def trail_dot():
    s = Svg(32, 32)
    fill = s.radial([(0, WHITE, 1), (0.45, WHITE, 0.8), (1, WHITE, 0)])
    s.circle(16, 16, 16, fill=fill)
    return s


def puff():
    s = Svg(72, 48)
    for outline in (True, False):
        for x, y, r in ((20, 30, 13), (36, 22, 16), (52, 30, 13), (36, 34, 12)):
            s.circle(x, y, r + (2.5 if outline else 0), fill="#c9cddc" if outline else WHITE)
    return s


def add_all(cat):
    for i in range(2):
        cat.add(f"stageRes/buddy/help-{i + 1}", help_sign(i),
                f"HELP sign's bubble over a waiting buddy (the word is text), frame {i + 1}",
                group="buddy")
    cat.add("stageRes/buddy/bubble", bubble(), "bubble holding a waiting buddy", group="buddy")
    for i in range(3):
        cat.add(f"stageRes/buddy/pop-{i + 1}", pop(i), f"bubble pop frame {i + 1}",
                group="buddy")
    cat.add("stageRes/buddy/rocket", rocket_pack(), "rocket pack of a rescued buddy",
            group="buddy")
    for i in range(3):
        cat.add(f"stageRes/buddy/flame-{i + 1}", flame(i),
                f"rocket flame frame {i + 1}; pivot at the nozzle, flame pointing down",
                pivot=(0.5, 70 / 72), group="buddy")
    for i in range(4):
        cat.add(f"stageRes/effect/burst-{i + 1}", burst(i), f"stage-pass star burst frame {i + 1}",
                group="effect")
    cat.add("stageRes/effect/star", star_particle(), "star particle (pass effect)",
            group="effect")
    cat.add("stageRes/effect/sparkle", sparkle(), "twinkle particle", group="effect")
    for i in range(6):
        cat.add(f"stageRes/effect/confetti-{i + 1}", confetti(i), f"confetti piece {i + 1}",
                group="effect")
    cat.add("stageRes/effect/trail", trail_dot(),
            "trail particle: soft white dot, tinted with the skin's trail colour", group="effect")
    cat.add("stageRes/effect/puff", puff(), "dust puff for hits", group="effect")
