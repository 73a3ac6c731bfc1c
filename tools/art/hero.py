"""Hero poses for every skin: jump, ball, swing, back, hang, plus the wave frames that
buddies and the skin previews use, and the head pictures of the skin panel.

Each pose is laid out around the hero's body centre (the physics body), y downwards.
The pivot's height is that centre; its x is the canvas middle. Jump, ball, hang and the
wave frames are centred on the body, so their nodes sit at the hero's origin. Swing and
back hang off-centre with the rope grip on the line x = 0.75 w (78 of 104 px): their
nodes sit at local x = -w/4 (-0.26 units), which puts the grip on the hero's centre, and
mirroring one of them with a shift of half its width keeps the grip there.
"""

import math

from catalog import INK, WHITE
from skins import SKINS, draw_head, stroke
from svg import Path, Svg, rotate, rounded_rect_path, scale, tf, translate

ARM_W = 5.5
LEG_W = 7
TORSO_W = 18
OUT = 3  # outline on each side


class Pose:
    def __init__(self, name, canvas, origin, head, tilt, facing, face, chest, pelvis,
                 back_arm, front_arm, back_leg, front_leg, arms_behind=False):
        self.name = name
        self.canvas = canvas
        self.origin = origin
        self.head = head
        self.tilt = tilt
        self.facing = facing
        self.face = face
        self.chest = chest
        self.pelvis = pelvis
        self.back_arm = back_arm      # shoulder, elbow, hand
        self.front_arm = front_arm
        self.back_leg = back_leg      # hip, knee, foot, toe direction in degrees
        self.front_leg = front_leg
        self.arms_behind = arms_behind


HANG_ARMS = (((-8, -9), (-15, -29), (-3.5, -54)), ((8, -9), (15, -29), (3.5, -54)))

POSES = {
    "jump": Pose("jump", (80, 100), (40, 64), (0, -22), 0, 1, "joy", (0, -8), (0, 6),
                 ((-8, -7), (-18, -12), (-25, -24)), ((8, -7), (18, -12), (25, -25)),
                 ((-5, 8), (-10, 16), (-15, 25), 150), ((5, 8), (11, 15), (17, 22), 20)),
    "hang": Pose("hang", (64, 100), (32, 62), (0, -20), 0, 0, "effort", (0, -8), (0, 6),
                 HANG_ARMS[0], HANG_ARMS[1],
                 ((-4, 8), (-5, 18), (-6, 27), 110), ((4, 8), (6, 17), (8, 26), 70),
                 arms_behind=True),
    "swing": Pose("swing", (104, 100), (78, 62), (-1, -20), 8, -1, "smile", (0, -8), (-2, 6),
                  HANG_ARMS[0], HANG_ARMS[1],
                  ((-5, 8), (-18, 9), (-31, 3), 200), ((1, 8), (-13, 14), (-27, 13), 190),
                  arms_behind=True),
    "back": Pose("back", (104, 100), (78, 62), (1, -20), -6, 1, "smile", (1, -8), (-1, 6),
                 HANG_ARMS[0], HANG_ARMS[1],
                 ((-4, 8), (-10, 19), (-23, 17), 125), ((2, 8), (-3, 21), (-16, 25), 110),
                 arms_behind=True),
    "wave1": Pose("wave1", (80, 100), (40, 64), (0, -22), 4, 1, "joy", (0, -8), (0, 6),
                  ((-7, -8), (-12, 0), (-13, 8)), ((8, -7), (19, -13), (23, -29)),
                  ((-4, 8), (-5, 17), (-6, 26), 170), ((4, 8), (5, 17), (7, 26), 10)),
    "wave2": Pose("wave2", (80, 100), (40, 64), (0, -22), -4, 1, "joy", (0, -8), (0, 6),
                  ((-7, -8), (-12, 0), (-13, 8)), ((8, -7), (20, -10), (29, -20)),
                  ((-4, 8), (-5, 17), (-6, 26), 170), ((4, 8), (5, 17), (7, 26), 10)),
}

BALL_CANVAS = (100, 100)
GAME_POSES = ("jump", "ball", "swing", "back", "hang")


def _through(a, b, c):
    """Quadratic control point so the curve a..c passes through b at its middle."""
    return (2 * b[0] - (a[0] + c[0]) / 2, 2 * b[1] - (a[1] + c[1]) / 2)


def _limb(s, joints, color, width):
    a, b, c = joints[0], joints[1], joints[2]
    ctrl = _through(a, b, c)
    d = Path().M(*a).Q(*ctrl, *c)
    s.path(d, fill="none", **stroke(width + 2 * OUT))
    s.path(d, fill="none", **stroke(width, color))


def _hand(s, skin, p):
    s.circle(p[0], p[1], 4.3, fill=skin.hand, **stroke(OUT))


def _shoe(s, skin, leg):
    foot, toe = leg[2], leg[3]
    rad = math.radians(toe)
    cx, cy = foot[0] + 1.6 * math.cos(rad), foot[1] + 1.6 * math.sin(rad)
    with s.group(tf(translate(cx, cy), rotate(toe))):
        s.ellipse(0, 0, 6.2, 4.4, fill=skin.shoes, **stroke(OUT))


def _torso(s, skin, chest, pelvis):
    ux, uy = pelvis[0] - chest[0], pelvis[1] - chest[1]
    length = math.hypot(ux, uy) or 1
    ux, uy = ux / length, uy / length
    nx, ny = -uy, ux
    d = Path().M(*chest).L(*pelvis)
    s.path(d, fill="none", **stroke(TORSO_W + 2 * OUT))
    s.path(d, fill="none", **stroke(TORSO_W, skin.shirt))
    mid = (chest[0] + ux * length * 0.62, chest[1] + uy * length * 0.62)
    pd = Path().M(*mid).L(*pelvis)
    s.path(pd, fill="none", stroke=skin.pants, stroke_width=TORSO_W, stroke_linecap="butt")
    s.circle(pelvis[0], pelvis[1], TORSO_W / 2, fill=skin.pants)
    detail = skin.torso_detail
    c = skin.colors

    def at(t, off=0.0):
        return (chest[0] + ux * length * t + nx * off, chest[1] + uy * length * t + ny * off)

    if detail == "belt":
        a, b = at(0.62, -9), at(0.62, 9)
        s.line(a[0], a[1], b[0], b[1], stroke=c["belt"], stroke_width=3.2)
        m = at(0.62)
        s.circle(m[0], m[1], 2, fill="#d4a72c", **stroke(1.2))
    elif detail == "stripes":
        for t in (-0.2, 0.15, 0.45):
            a, b = at(t, -7.5), at(t, 7.5)
            s.line(a[0], a[1], b[0], b[1], stroke=c["stripe"], stroke_width=2.6)
    elif detail == "buttons":
        for t in (0.05, 0.4):
            p = at(t, 2.5)
            s.circle(p[0], p[1], 1.4, fill=INK)
        a, b, tip = at(-0.35, -6), at(-0.35, 6), at(0.1, -1)
        s.polygon([a, b, tip], fill=c["scarf"], **stroke(1.4))
    elif detail == "light":
        p = at(0.15)
        s.path(rounded_rect_path(p[0] - 5, p[1] - 3.5, 10, 7, 2), fill="#55607a", **stroke(1.4))
        s.circle(p[0] - 1.8, p[1], 1.5, fill=c["light"])
        s.circle(p[0] + 2, p[1], 1.5, fill="#3ff5ff")
    elif detail == "patch":
        p = at(0.1, 2)
        s.circle(p[0], p[1], 3.2, fill=c["patch"], **stroke(1.4))
    elif detail == "gold":
        for t in (-0.15, 0.2, 0.5):
            p = at(t)
            s.circle(p[0], p[1], 1.5, fill="#ffcc33", **stroke(1))


def _extra_back(s, skin, pose):
    back = -1 if pose.facing >= 0 else 1
    px, py = pose.pelvis
    if skin.extra == "tail":
        d = Path().M(px, py).Q(px + back * 16, py + 6, px + back * 16, py - 8)
        d.Q(px + back * 16, py - 16, px + back * 22, py - 17)
        s.path(d, fill="none", **stroke(5 + 2 * OUT))
        s.path(d, fill="none", **stroke(5, skin.hair))
        s.circle(px + back * 22, py - 17, 3.2, fill=skin.colors["tip"], **stroke(2.2))
    elif skin.extra == "cape":
        cx, cy = pose.chest
        sway = back * 9 if pose.facing else 0
        p = Path().M(cx - 9, cy - 2).L(cx + 9, cy - 2)
        p.Q(px + 12 + sway / 2, py + 8, px + 11 + sway, py + 19)
        p.Q(px + sway, py + 22, px - 11 + sway, py + 19)
        p.Q(px - 12 + sway / 2, py + 8, cx - 9, cy - 2).Z()
        s.path(p, fill=skin.colors["cape"], **stroke(OUT))
    elif skin.extra == "wings":
        cx, cy = pose.chest
        for side in (-1, 1):
            wx = cx + side * 7
            w = Path().M(wx, cy + 2).Q(wx + side * 18, cy - 14, wx + side * 21, cy - 4)
            w.Q(wx + side * 20, cy + 6, wx + side * 12, cy + 8).Q(wx + side * 6, cy + 9, wx, cy + 2)
            s.path(w.Z(), fill=skin.colors["wing"], **stroke(OUT))


def draw_pose(s, skin, pose):
    """Draws a standing or hanging pose with the body centre at the current origin."""
    _extra_back(s, skin, pose)
    _limb(s, pose.back_leg, skin.pants, LEG_W)
    _shoe(s, skin, pose.back_leg)
    _limb(s, pose.back_arm, skin.shirt, ARM_W)
    _hand(s, skin, pose.back_arm[2])
    if pose.arms_behind:
        _limb(s, pose.front_arm, skin.shirt, ARM_W)
        _hand(s, skin, pose.front_arm[2])
    _torso(s, skin, pose.chest, pose.pelvis)
    _limb(s, pose.front_leg, skin.pants, LEG_W)
    _shoe(s, skin, pose.front_leg)
    hx, hy = pose.head
    with s.group(tf(translate(hx, hy), rotate(pose.tilt) if pose.tilt else None)):
        draw_head(s, skin, pose.face, pose.facing)
    if not pose.arms_behind:
        _limb(s, pose.front_arm, skin.shirt, ARM_W)
        _hand(s, skin, pose.front_arm[2])


def draw_ball(s, skin):
    """The curled, spinning pose around the current origin (radius about 26)."""
    s.circle(0, 0, 23, fill=skin.shirt, **stroke(OUT))
    s.path("M-4 15 A17 17 0 0 1 -20 -4", fill="none", stroke=WHITE, stroke_opacity=0.35,
           stroke_width=3, stroke_linecap="round")
    _limb(s, ((-11, 9), (2, 11), (13, 8)), skin.pants, LEG_W + 1)
    _limb(s, ((13, 8), (9, 15), (2, 19)), skin.pants, LEG_W)
    _shoe(s, skin, (None, None, (1, 19), 170))
    with s.group(tf(translate(6, -11), rotate(-12), scale(0.95))):
        draw_head(s, skin, "squint", 1)
    _limb(s, ((-4, -3), (4, 3), (13, 3)), skin.shirt, ARM_W)
    _hand(s, skin, (14, 3))


def _zoom(zoom):
    return scale(zoom) if zoom != 1 else None


def pose_svg(skin, name, zoom=1.0):
    """The picture of one pose; returns (svg, pivot)."""
    if name == "ball":
        w, h = BALL_CANVAS
        s = Svg(w * zoom, h * zoom)
        with s.group(tf(_zoom(zoom), translate(w / 2, h / 2))):
            draw_ball(s, skin)
        return s, (0.5, 0.5)
    pose = POSES[name]
    w, h = pose.canvas
    ox, oy = pose.origin
    s = Svg(w * zoom, h * zoom)
    with s.group(tf(_zoom(zoom), translate(ox, oy))):
        draw_pose(s, skin, pose)
    # The pivot stays on the vertical centre line even where the body is off it (swing,
    # back): mirroring then flips the picture in place, and the hero's half-width shift
    # brings the grip back onto the rope.
    return s, (0.5, (h - oy) / h)


def head_svg(skin, size=144):
    """Bust for the skin panel cells and rank rows: head and shoulders, centred."""
    s = Svg(size, size)
    k = size / 144 * 2.3
    with s.group(tf(translate(size / 2, size * 0.56), scale(k))):
        body = rounded_rect_path(-21, 11, 42, 14.5, 7)
        s.path(body, fill=skin.shirt, **stroke(OUT))
        if skin.torso_detail == "stripes":
            for y in (17, 21.5):
                s.line(-18, y, 18, y, stroke=skin.colors["stripe"], stroke_width=2.6)
        if skin.extra == "cape":
            s.path("M-20 23 Q-22 14 -14 12 L-12 24 Z", fill=skin.colors["cape"], **stroke(2))
            s.path("M20 23 Q22 14 14 12 L12 24 Z", fill=skin.colors["cape"], **stroke(2))
        draw_head(s, skin, "smile", 0)
    return s


POSE_WHAT = {
    "jump": "jump pose (also the buddy picture)",
    "ball": "ball pose, spins about its centre",
    "swing": "swing pose; rope grip at x = 0.75 w",
    "back": "back pose; rope grip at x = 0.75 w",
    "hang": "hang pose; hands at the top centre",
    "wave1": "waving frame 1 (buddy waiting, previews)",
    "wave2": "waving frame 2 (buddy waiting, previews)",
}


def add_all(cat):
    """Registers every skin's pose pictures, large UI poses and head pictures."""
    for skin in SKINS:
        for name in GAME_POSES + ("wave1", "wave2"):
            svg, pivot = pose_svg(skin, name)
            what = POSE_WHAT[name]
            cat.add(f"stageRes/role/{skin.id}-{name}", svg, f"skin {skin.id}: {what}", pivot,
                    group="hero", pattern=(f"stageRes/role/{{N}}-{name}", what))
        for name in ("jump", "ball", "wave1", "wave2"):
            svg, pivot = pose_svg(skin, name, zoom=2.5)
            what = f"{name} at 2.5x for the home, pass and skin previews"
            cat.add(f"ui/role/{skin.id}-{name}", svg, f"skin {skin.id}: {what}", pivot,
                    group="uirole", pattern=(f"ui/role/{{N}}-{name}", what))
        what = "head picture (skin cells, rank rows)"
        cat.add(f"ui/skinPanel/{skin.id}-head", head_svg(skin), f"skin {skin.id}: {what}",
                group="heads", pattern=("ui/skinPanel/{N}-head", what))
