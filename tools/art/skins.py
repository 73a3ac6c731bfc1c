"""The hero skins: palettes and the head accessory that gives each its silhouette.

Accessories draw in the head's own frame: the head is a circle of radius 14 around the
origin, facing +x, y growing downwards. Nothing reaches more than 22 px above the head's
top (y = -36) or 25 px to either side, so every skin fits the same pose canvases.
"""

import math

from catalog import INK, GOLD, GOLD_DARK, WHITE
from svg import Path, circle_band, circle_cap, rounded_rect_path, star_points

HEAD_R = 14


class Skin:
    def __init__(self, sid, name, trail, rope, shirt, pants, shoes, skin, hair,
                 accessory, torso_detail="", hand=None, head_fill=None, extra="",
                 face="eyes", colors=None):
        self.id = sid
        self.name = name
        self.trail = trail          # trail particle tint
        self.rope = rope            # (main, light, dark) rope colours
        self.shirt = shirt
        self.pants = pants
        self.shoes = shoes
        self.skin = skin            # face and hands
        self.hair = hair            # None: no hair cap
        self.accessory = accessory  # name of the head accessory
        self.torso_detail = torso_detail
        self.hand = hand or skin
        self.head_fill = head_fill or skin
        self.extra = extra          # "tail" or "cape": drawn behind the body
        self.face = face            # "eyes", "shades", "visor", "slit"
        self.colors = colors or {}


SKINS = [
    Skin(1, "scout", "#ffcc33", ("#d9a55b", "#f5d59a", "#9c6a2c"),
         shirt="#3f8cff", pants="#2b3a67", shoes="#e63946", skin="#ffd2a8",
         hair="#6b3f22", accessory="cap", colors={"cap": "#e63946", "brim": "#b8202c"}),
    Skin(2, "ninja", "#e63946", ("#4a4e69", "#7d82a3", "#26283b"),
         shirt="#3d405b", pants="#3d405b", shoes="#26283b", skin="#f1c27d",
         hair=None, accessory="hood", head_fill="#3d405b", face="slit",
         colors={"band": "#e63946"}),
    Skin(3, "kitty", "#ff70a6", ("#ff8fb8", "#ffd0e2", "#d9487e"),
         shirt="#ff9f43", pants="#fff1d6", shoes="#ff6f91", skin="#ffe0c2",
         hair="#ff9f43", accessory="cat", extra="tail",
         colors={"inner": "#ffb3c8", "tip": "#fff7ee"}),
    Skin(4, "astro", "#4cc9f0", ("#aab4c8", "#e6ecf5", "#6b7591"),
         shirt="#f2f5fb", pants="#f2f5fb", shoes="#8b91ab", skin="#c68642",
         hair="#2b1d14", accessory="helmet", torso_detail="patch",
         colors={"glass": "#bfe9ff", "light": "#ff5d5d", "patch": "#ff8a1e"}),
    Skin(5, "viking", "#ff8c42", ("#8d5a3b", "#c48b62", "#5c3a24"),
         shirt="#8d5a3b", pants="#5c3d2e", shoes="#3b2a20", skin="#ffd2a8",
         hair="#ff8c42", accessory="viking", torso_detail="belt",
         colors={"helmet": "#9aa5b8", "rim": "#d4a72c", "horn": "#fff3d6",
                 "beard": "#ff8c42", "belt": "#3b2a20"}),
    Skin(6, "punk", "#70e000", ("#70e000", "#c3ff8a", "#3c8a00"),
         shirt="#ff006e", pants="#22223b", shoes="#f2f5fb", skin="#8d5524",
         hair=None, accessory="mohawk", face="shades",
         colors={"crest": "#70e000"}),
    Skin(7, "wizard", "#9d4edd", ("#e0b84a", "#fff0a8", "#a9801c"),
         shirt="#5a3d99", pants="#5a3d99", shoes="#3d2766", skin="#ffe0c2",
         hair="#d9d9e8", accessory="wizard",
         colors={"hat": "#5a3d99", "brim": "#47307d", "star": GOLD}),
    Skin(8, "bunny", "#ffc8dd", ("#f2f2f7", "#ffffff", "#b9bfd3"),
         shirt="#ff8fb8", pants="#ffffff", shoes="#ff5c8a", skin="#ffd9c2",
         hair="#8a5a44", accessory="bunny",
         colors={"ear": "#ffffff", "inner": "#ffb3c8"}),
    Skin(9, "pirate", "#2ec4b6", ("#6b4a2e", "#a07650", "#3e2a18"),
         shirt="#ffffff", pants="#3d405b", shoes="#5c3d2e", skin="#e0a878",
         hair="#2b1d14", accessory="pirate", torso_detail="stripes",
         colors={"bandana": "#d62828", "stripe": "#2b3a67"}),
    Skin(10, "chef", "#ff9b85", ("#f2f2f7", "#ffffff", "#c2c7d6"),
         shirt="#ffffff", pants="#5c677d", shoes="#2b2d42", skin="#ffd2a8",
         hair="#5c3d2e", accessory="chef", torso_detail="buttons",
         colors={"scarf": "#e63946", "moustache": "#5c3d2e"}),
    Skin(11, "robot", "#4361ee", ("#8e9aaf", "#d5dde8", "#55607a"),
         shirt="#9fb3c8", pants="#6c7a89", shoes="#3d4a5c", skin="#d0d9e4",
         hair=None, accessory="robot", torso_detail="light", face="visor",
         colors={"metal": "#b8c4d6", "visor": "#233042", "eye": "#3ff5ff",
                 "light": "#ff5d5d"}),
    Skin(12, "king", "#e9c46a", ("#d62839", "#ff7a85", "#8f1422"),
         shirt="#5a189a", pants="#ffffff", shoes="#d4a72c", skin="#f1c27d",
         hair="#c66b2f", accessory="crown", torso_detail="gold", extra="cape",
         colors={"cape": "#d62839", "jewel": "#e63946", "jewel2": "#3f8cff"}),
    Skin(13, "cowboy", "#e9a23b", ("#b07a45", "#dcae7c", "#6e4522"),
         shirt="#d96c3d", pants="#3f5e8c", shoes="#6e4522", skin="#f1c27d",
         hair="#4a2c17", accessory="cowboy", torso_detail="belt",
         colors={"hat": "#a0673a", "band": "#5c3a1e", "belt": "#5c3a1e"}),
    Skin(14, "firefighter", "#ff5d3d", ("#e6e6ea", "#ffffff", "#a9acb8"),
         shirt="#f2c230", pants="#3d405b", shoes="#26283b", skin="#ffd2a8",
         hair="#3e2a18", accessory="fire", torso_detail="stripes",
         colors={"helmet": "#e63946", "badge": GOLD, "stripe": "#f2f5fb"}),
    Skin(15, "froggy", "#80ed99", ("#57cc99", "#a7f3c4", "#2d8a5f"),
         shirt="#57cc99", pants="#38a3a5", shoes="#22577a", skin="#ffe0c2",
         hair=None, accessory="frog", head_fill="#57cc99",
         colors={"hood": "#57cc99", "eye": "#ffffff", "cheek": "#ff8fa3"}),
    Skin(16, "teddy", "#c08552", ("#c08552", "#e3b58a", "#7a4f2a"),
         shirt="#6fb1fc", pants="#c08552", shoes="#7a4f2a", skin="#ffd9c2",
         hair="#8c5a33", accessory="bear",
         colors={"ear": "#a86b3c", "inner": "#e8c3a0"}),
    Skin(17, "angel", "#fff3b0", ("#f5e6a8", "#fffbe6", "#c9b25a"),
         shirt="#ffffff", pants="#e8ecf8", shoes="#f5d76e", skin="#ffe0c2",
         hair="#f5d76e", accessory="halo", extra="wings",
         colors={"halo": GOLD, "wing": "#ffffff"}),
    Skin(18, "imp", "#ff477e", ("#b5179e", "#e56bd1", "#6a0d5f"),
         shirt="#7209b7", pants="#3a0ca3", shoes="#26283b", skin="#ffb8a8",
         hair="#3a0ca3", accessory="horns", extra="tail",
         colors={"horn": "#ff477e", "inner": "#ff477e", "tip": "#ff477e"}),
    Skin(19, "deejay", "#00bbf9", ("#3d405b", "#7d82a3", "#26283b"),
         shirt="#00bbf9", pants="#22223b", shoes="#fee440", skin="#c68642",
         hair="#2b1d14", accessory="headphones", torso_detail="light",
         colors={"band": "#22223b", "cup": "#fee440", "light": "#f15bb5"}),
    Skin(20, "gardener", "#9ef01a", ("#70a85a", "#a8d98e", "#3f6b2f"),
         shirt="#f4a261", pants="#4f7942", shoes="#6b4a2e", skin="#ffd2a8",
         hair="#a0522d", accessory="sprout", torso_detail="buttons",
         colors={"leaf": "#70e000", "stem": "#3c8a00", "flower": "#ff70a6", "scarf": "#70e000"}),
    Skin(21, "knight", "#cdd5e0", ("#9aa5b8", "#d5dde8", "#5c677d"),
         shirt="#9aa5b8", pants="#5c677d", shoes="#3d4a5c", skin="#ffd2a8",
         hair=None, accessory="knight", head_fill="#b8c4d6", face="slit", extra="cape",
         colors={"metal": "#b8c4d6", "plume": "#e63946", "cape": "#3f8cff"}),
    Skin(22, "sailor", "#48cae4", ("#f2f2f7", "#ffffff", "#b9bfd3"),
         shirt="#ffffff", pants="#023e8a", shoes="#26283b", skin="#f1c27d",
         hair="#5c3d2e", accessory="sailor", torso_detail="stripes",
         colors={"cap": "#ffffff", "band": "#023e8a", "stripe": "#48cae4"}),
    Skin(23, "panda", "#f8f9fa", ("#3d405b", "#7d82a3", "#26283b"),
         shirt="#22223b", pants="#f2f5fb", shoes="#22223b", skin="#ffffff",
         hair=None, accessory="panda", head_fill="#ffffff",
         colors={"patch": "#22223b"}),
    Skin(24, "star", "#ffd60a", ("#ffd60a", "#fff3a3", "#c99700"),
         shirt="#4361ee", pants="#ffd60a", shoes="#f72585", skin="#ffe0c2",
         hair="#f72585", accessory="starhat", torso_detail="gold", extra="cape",
         colors={"star": GOLD, "cape": "#f72585", "jewel": "#4361ee", "jewel2": "#ffffff"}),
]


def stroke(width, color=INK):
    return dict(stroke=color, stroke_width=width, stroke_linejoin="round",
                stroke_linecap="round")


# --- head ---------------------------------------------------------------------------

def draw_head(s, skin, face_kind, facing):
    """Head at the origin, radius 14. face_kind: "smile", "joy", "squint", "effort"."""
    mirror = "scale(-1,1)" if facing < 0 else None
    with s.group(mirror):
        _accessory_back(s, skin)
    if skin.accessory == "robot":
        s.path(rounded_rect_path(-14, -13, 28, 27, 7), fill=skin.colors["metal"])
    else:
        s.circle(0, 0, HEAD_R, fill=skin.head_fill)
    with s.group(mirror):
        _head_inner(s, skin)
    _face(s, skin, face_kind, facing)
    if skin.accessory == "robot":
        s.path(rounded_rect_path(-14, -13, 28, 27, 7), fill="none", **stroke(3))
    else:
        s.circle(0, 0, HEAD_R, fill="none", **stroke(3))
    with s.group(mirror):
        _accessory_front(s, skin, face_kind)


def _hair_cap(s, color, line=-4):
    s.path(circle_cap(HEAD_R, line), fill=color)
    s.circle(7, line, 4, fill=color)
    s.circle(1, line - 0.5, 3.4, fill=color)


def _head_inner(s, skin):
    acc = skin.accessory
    c = skin.colors
    if acc == "hood":
        s.path(rounded_rect_path(-7, -5.5, 20, 10.5, 5), fill=skin.skin)
        s.path(circle_band(HEAD_R, -11, -7), fill=c["band"])
    elif acc == "pirate":
        s.path(circle_cap(HEAD_R, -3), fill=c["bandana"])
        for x, y in ((-7, -8), (0, -11), (6, -7), (-2, -5.5), (10, -4.5)):
            s.circle(x, y, 1.3, fill=WHITE)
    elif acc == "robot":
        s.path(rounded_rect_path(-10.5, -6.5, 22, 10, 5), fill=c["visor"])
    elif acc == "mohawk":
        s.path(circle_band(HEAD_R, -14, -8), fill=c["crest"])
    elif acc == "knight":
        s.path(rounded_rect_path(-11, -3.5, 24, 7, 3.5), fill=INK)
    elif acc == "panda":
        _hair_cap(s, "#f2f2f7", -4)
    elif skin.hair:
        _hair_cap(s, skin.hair, -3 if acc in ("cat", "bunny", "crown", "wizard") else -4)


def _face(s, skin, kind, facing):
    fx = 3 * facing
    ex = 4.5 if facing else 5
    if skin.face == "visor":
        for x in (fx - ex, fx + ex):
            s.circle(x, -1.5, 2.6, fill=skin.colors["eye"])
            s.circle(x - 0.6, -2.2, 0.9, fill=WHITE)
        for i in range(3):
            s.line(fx - 3 + 3 * i, 7.5, fx - 3 + 3 * i, 10, **stroke(1.6))
        return
    if skin.face == "shades":
        shades = Path().M(fx - ex - 3.6, -2.5).L(fx + ex + 3.6, -2.5)
        shades.L(fx + ex + 3, 1.5).Q(fx + ex, 3.5, fx + 1.2, 1.5).L(fx - 1.2, 1.5)
        shades.Q(fx - ex, 3.5, fx - ex - 3, 1.5).Z()
        s.path(shades, fill=INK, **stroke(1.2))
        s.line(fx + ex - 1.5, -1.4, fx + ex + 1, -1.4, **stroke(1, "#8a8fb0"))
    else:
        _eyes(s, fx, ex, kind)
    if skin.face == "slit":
        return
    if kind == "joy":
        mouth = Path().M(fx - 3.4, 5.8).Q(fx, 11.5, fx + 3.4, 5.8).Z()
        s.path(mouth, fill="#b3263a", **stroke(1.4))
    elif kind == "effort":
        s.ellipse(fx + 0.5, 7.5, 1.8, 1.4, fill="#b3263a", **stroke(1.3))
    else:
        s.path(Path().M(fx - 3, 6.3).Q(fx, 9.3, fx + 3, 6.3), fill="none", **stroke(1.6))
    s.ellipse(fx - 8.5, 5, 2.6, 1.6, fill="#ff8fa3", opacity=0.6)
    s.ellipse(fx + 8.5, 5, 2.6, 1.6, fill="#ff8fa3", opacity=0.6)


def _eyes(s, fx, ex, kind):
    for x in (fx - ex, fx + ex):
        if kind == "squint":
            s.path(Path().M(x - 2.3, -1).L(x + 0.6, 0.6).L(x - 2.3, 2.2)
                   if x < fx else Path().M(x + 2.3, -1).L(x - 0.6, 0.6).L(x + 2.3, 2.2),
                   fill="none", **stroke(1.7))
        else:
            s.ellipse(x, 0.5, 2.1, 2.9, fill=INK)
            s.circle(x + 0.7, -0.7, 0.9, fill=WHITE)


def _accessory_back(s, skin):
    acc = skin.accessory
    c = skin.colors
    if acc == "hood":
        for tail in ((-25, -15, -22, -9), (-24, -3, -20, -1)):
            p = Path().M(-12, -9).Q(-18, -12, tail[0], tail[1]).L(tail[2], tail[3])
            p.Q(-17, -6, -12, -6).Z()
            s.path(p, fill=c["band"], **stroke(2.4))
    elif acc == "cat":
        for sx in (-1, 1):
            outer = [(sx * 13.5, -5), (sx * 12, -23), (sx * 2, -13)]
            inner = [(sx * 11.5, -8), (sx * 10.8, -19), (sx * 4.5, -13)]
            s.polygon(outer, fill=skin.hair, **stroke(3))
            s.polygon(inner, fill=c["inner"])
    elif acc == "bunny":
        for cx, cy, rot in ((-6, -22, -12), (6.5, -21, 20)):
            with s.group(f"translate({cx},{cy}) rotate({rot})"):
                s.ellipse(0, 0, 5, 11.5, fill=c["ear"], **stroke(3))
                s.ellipse(0, 1, 2.3, 8, fill=c["inner"])
    elif acc == "mohawk":
        spikes = []
        for i, a in enumerate(range(-165, -14, 15)):
            r = HEAD_R - 2 if i % 2 == 0 else HEAD_R + 10 - abs(a + 90) / 18
            rad = math.radians(a)
            spikes.append((r * math.cos(rad), r * math.sin(rad) - 1))
        s.polygon(spikes, fill=c["crest"], **stroke(2.6))
    elif acc == "pirate":
        for tail in ((-24, -4, -21, 1), (-22, 4, -18, 6)):
            p = Path().M(-12, -5).Q(-18, -4, tail[0], tail[1]).L(tail[2], tail[3])
            p.Q(-16, -1, -11, -2).Z()
            s.path(p, fill=c["bandana"], **stroke(2.4))
    elif acc == "robot":
        for sx in (-1, 1):
            s.circle(sx * 14.5, 1, 3.4, fill=c["metal"], **stroke(2.4))
    elif acc == "bear":
        for sx in (-1, 1):
            s.circle(sx * 10.5, -11, 6, fill=c["ear"], **stroke(3))
            s.circle(sx * 10.5, -11, 3, fill=c["inner"])
    elif acc == "panda":
        for sx in (-1, 1):
            s.circle(sx * 10.5, -11.5, 5.5, fill=c["patch"], **stroke(3))
    elif acc == "frog":
        for sx in (-1, 1):
            s.circle(sx * 7.5, -13, 6.5, fill=c["hood"], **stroke(3))
    elif acc == "headphones":
        band = Path().M(-15, -1).Q(-17, -21, 0, -21).Q(17, -21, 15, -1)
        s.path(band, fill="none", **stroke(4 + 2 * 2.4))
        s.path(band, fill="none", **stroke(4, c["band"]))


def _accessory_front(s, skin, face_kind):
    acc = skin.accessory
    c = skin.colors
    if acc == "cap":
        s.path(circle_cap(15.3, -3), fill=c["cap"], **stroke(3))
        brim = Path().M(5, -5.5).Q(17, -9.5, 25, -4.5).Q(25.8, -1.6, 23, -1.5)
        brim.Q(14, -2.6, 4, -1.8).Z()
        s.path(brim, fill=c["brim"], **stroke(3))
        s.circle(0, -15.6, 2, fill=c["cap"], **stroke(2))
    elif acc == "hood":
        s.circle(-13.5, -8.5, 3.2, fill=c["band"], **stroke(2.2))
    elif acc == "cat":
        for sx in (-1, 1):
            for dy in (-1.5, 1.5):
                s.line(3 + sx * 7, 4 + dy * 0.6, 3 + sx * 17, 3 + dy * 2.2, **stroke(1.2))
        s.polygon([(1.8, 3.2), (4.2, 3.2), (3, 4.8)], fill="#ff6f91", **stroke(1))
    elif acc == "helmet":
        s.circle(0, -1, 19.5, fill=c["glass"], fill_opacity=0.35, **stroke(3))
        arc = Path().M(-14, -6).A(15.5, 15.5, 0, 0, 1, -4, -15.5)
        s.path(arc, fill="none", **stroke(2.6, WHITE))
        s.line(11, -16, 15, -25, **stroke(2.2))
        s.circle(15.5, -26.5, 2.8, fill=c["light"], **stroke(2))
    elif acc == "viking":
        for sx in (-1, 1):
            horn = Path().M(sx * 11, -6).Q(sx * 25, -8, sx * 22, -25)
            horn.Q(sx * 18, -13, sx * 8, -12).Z()
            s.path(horn, fill=c["horn"], **stroke(2.6))
        s.path(circle_cap(15.5, -4), fill=c["helmet"], **stroke(3))
        s.path(rounded_rect_path(-16, -6.5, 32, 5.5, 2.7), fill=c["rim"], **stroke(2.4))
        for x in (-9, 0, 9):
            s.circle(x, -3.8, 1.1, fill=INK)
        beard = Path().M(-12, 1).Q(-13, 16, 0, 20).Q(13, 16, 12, 1)
        beard.Q(9, 9, 3, 9).L(-3, 9).Q(-9, 9, -12, 1).Z()
        s.path(beard, fill=c["beard"], **stroke(2.6))
        s.path(Path().M(0, 9.5).Q(-1.5, 14, 0, 17), fill="none", **stroke(1.3, "#b85a1f"))
    elif acc == "wizard":
        cone = Path().M(-12, -9).Q(-7, -20, -10, -33).Q(1, -23, 12, -9).Z()
        s.path(cone, fill=c["hat"], **stroke(3))
        s.polygon(star_points(-1, -17, 4, 1.8), fill=c["star"], **stroke(1.3))
        s.ellipse(0, -9, 20, 4.6, fill=c["brim"], **stroke(3))
    elif acc == "bunny":
        s.ellipse(3, 3.2, 1.7, 1.2, fill="#ff6f91")
        if face_kind != "joy":
            s.rect(2, 8.2, 2.6, 2.3, fill=WHITE, **stroke(1))
    elif acc == "pirate":
        s.circle(-12.5, -4, 3.2, fill=c["bandana"], **stroke(2.2))
        s.line(0, -2.5, 10, -12, **stroke(1.6))
        s.ellipse(7.3, 0.6, 3.9, 3.6, fill=INK)
    elif acc == "chef":
        for x, y, r in ((-7, -24, 6.5), (0, -27, 7.2), (7, -24, 6.5)):
            s.circle(x, y, r, fill=INK, stroke=INK, stroke_width=6)
        s.rect(-11, -25, 22, 13, fill=INK, stroke=INK, stroke_width=6)
        for x, y, r in ((-7, -24, 6.5), (0, -27, 7.2), (7, -24, 6.5)):
            s.circle(x, y, r, fill=WHITE)
        s.rect(-11, -25, 22, 13, fill=WHITE)
        s.path(rounded_rect_path(-12.5, -14.5, 25, 6.5, 2.5), fill="#eef0f6", **stroke(2.4))
        stache = Path().M(3, 5.2).Q(-1, 3.2, -3, 6.8).Q(0, 6, 3, 6.4).Q(6, 6, 9, 6.8)
        stache.Q(7, 3.2, 3, 5.2).Z()
        s.path(stache, fill=c["moustache"], **stroke(1.2))
    elif acc == "robot":
        s.line(0, -13, 0, -22, **stroke(2.4))
        s.circle(0, -24, 3.2, fill=c["light"], **stroke(2.2))
    elif acc == "crown":
        crown = [(-11, -10), (-12.5, -23), (-6, -16.5), (0, -26), (6, -16.5),
                 (12.5, -23), (11, -10)]
        s.polygon(crown, fill=GOLD, **stroke(2.6))
        s.path(rounded_rect_path(-11.5, -13.5, 23, 5, 2), fill=GOLD_DARK, **stroke(2))
        s.circle(0, -11, 1.8, fill=c["jewel"])
        for x, y in ((-12.5, -23), (0, -26), (12.5, -23)):
            s.circle(x, y, 1.9, fill=c["jewel2"], **stroke(1.2))
    elif acc == "cowboy":
        s.path(Path().M(-11, -9).Q(-12, -25, 0, -24).Q(12, -25, 11, -9).Z(), fill=c["hat"],
               **stroke(3))
        s.path(rounded_rect_path(-11, -13, 22, 4, 1.5), fill=c["band"])
        brim = Path().M(-23, -12).Q(-19, -6, 0, -7).Q(19, -6, 23, -12).Q(18, -9, 0, -10.5)
        brim.Q(-18, -9, -23, -12).Z()
        s.path(brim, fill=c["hat"], **stroke(2.6))
    elif acc == "fire":
        s.path(circle_cap(15.5, -3.5), fill=c["helmet"], **stroke(3))
        brim = Path().M(-17, -4).Q(0, -1, 24, -3).Q(25, 0, 21, 0.5).Q(0, 1.5, -17, -0.5).Z()
        s.path(brim, fill=c["helmet"], **stroke(2.6))
        s.line(0, -15, 0, -5, **stroke(2, "#b8202c"))
        s.polygon(star_points(7, -9.5, 4.2, 2), fill=c["badge"], **stroke(1.3))
    elif acc == "frog":
        for sx in (-1, 1):
            s.circle(sx * 7.5, -13.5, 3.6, fill=c["eye"], **stroke(1.4))
            s.circle(sx * 7.5 + 0.8, -13.5, 1.8, fill=INK)
    elif acc == "halo":
        s.ellipse(0, -22, 13, 4, fill="none", **stroke(3 + 2 * 1.6))
        s.ellipse(0, -22, 13, 4, fill="none", stroke=c["halo"], stroke_width=3)
    elif acc == "horns":
        for sx in (-1, 1):
            horn = Path().M(sx * 4, -12).Q(sx * 9, -22, sx * 13, -24).Q(sx * 13, -15, sx * 11, -9)
            s.path(horn.Z(), fill=c["horn"], **stroke(2.4))
    elif acc == "headphones":
        for sx in (-1, 1):
            s.path(rounded_rect_path(sx * 14.5 - 4.5, -6, 9, 13, 4), fill=c["cup"], **stroke(2.4))
    elif acc == "sprout":
        s.path(Path().M(0, -13).Q(-1, -19, 1, -24), fill="none", **stroke(2.2, c["stem"]))
        for sx in (-1, 1):
            leaf = Path().M(1, -22).Q(sx * 8 + 1, -30, sx * 13 + 1, -24).Q(sx * 7 + 1, -19, 1, -22)
            s.path(leaf.Z(), fill=c["leaf"], **stroke(2))
        s.circle(-10, -10, 3.4, fill=c["flower"], **stroke(1.6))
        s.circle(-10, -10, 1.3, fill=GOLD)
    elif acc == "knight":
        s.path(circle_cap(15.5, -4), fill=c["metal"], **stroke(3))
        s.line(0, -15, 0, -4, **stroke(2))
        plume = Path().M(-1, -15).Q(-4, -30, 8, -33).Q(4, -26, 7, -18).Q(3, -16, -1, -15)
        s.path(plume.Z(), fill=c["plume"], **stroke(2.4))
    elif acc == "sailor":
        s.path(rounded_rect_path(-13, -16, 26, 9, 4), fill=c["cap"], **stroke(2.6))
        s.path(rounded_rect_path(-13.5, -10.5, 27, 4, 1.5), fill=c["band"], **stroke(1.8))
        s.circle(0, -17, 2.4, fill=c["band"], **stroke(1.4))
    elif acc == "panda":
        for x in (-4.5, 10.5):
            s.ellipse(x, 0.5, 4.2, 5, fill=c["patch"])
            s.circle(x + 0.5, 0, 1.8, fill=WHITE)
        s.ellipse(3, 4, 2, 1.4, fill=INK)
    elif acc == "starhat":
        s.path(rounded_rect_path(-13.5, -14, 27, 5, 2), fill=GOLD_DARK, **stroke(2))
        s.polygon(star_points(0, -22, 11, 5), fill=c["star"], **stroke(2.4))
        s.circle(0, -21, 1.9, fill=c["jewel"])
