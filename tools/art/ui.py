"""Screens: buttons, icons, stars, panels, and the sprites of the in-stage, result,
stage select, skin and rank panels. Texts are drawn by the game; the art leaves room.

Buttons are rounded, outlined, with a darker lip below the face; every tap target is at
least 100 design pixels in both directions. The accent colour marks the main action.
"""

from catalog import (ACCENT, ACCENT_DARK, CREAM, GOLD, GOLD_DARK, GREEN, GREY, GREY_DARK,
                     INK, INK_SOFT, WHITE)
from icons import ICONS
from skins import stroke
from svg import Path, Svg, rounded_rect_path, rounded_star_path, scale, tf, translate

STYLES = {
    # face, lip, icon fill, icon outline
    "primary": (ACCENT, ACCENT_DARK, WHITE, INK),
    "secondary": (WHITE, GREY, INK_SOFT, None),
    "disabled": (GREY, GREY_DARK, "#eef0f6", GREY_DARK),
}
LIP = 9
EDGE = 5


def button_base(s, x, y, w, h, style, r=None):
    face, lip = STYLES[style][:2]
    r = min(h / 2, 34) if r is None else r
    s.path(rounded_rect_path(x, y + LIP, w, h - LIP, r), fill=lip, **stroke(EDGE))
    s.path(rounded_rect_path(x, y, w, h - LIP, r), fill=face, **stroke(EDGE))
    s.path(rounded_rect_path(x + 12, y + 8, w - 24, (h - LIP) * 0.26, min(r, 12)),
           fill=WHITE, opacity=0.3)


def button(w, h, style, icon=None, icon_scale=1.0, round_=False):
    m = EDGE / 2 + 1
    s = Svg(w, h)
    r = (h - LIP) / 2 if round_ else None
    button_base(s, m, m, w - 2 * m, h - 2 * m, style, r)
    if icon:
        _, _, fill, outline = STYLES[style]
        with s.group(tf(translate(w / 2, (h - LIP) / 2 + 1), scale(icon_scale))):
            ICONS[icon](s, fill, outline)
    return s


def icon(name):
    s = Svg(80, 80)
    with s.group(translate(40, 40)):
        ICONS[name](s, WHITE, INK)
    return s


# --- stars ----------------------------------------------------------------------------

def star_full(size):
    s = Svg(size, size)
    k = size / 120
    with s.group(scale(k)):
        s.path(rounded_star_path(60, 64, 54, 27), fill=GOLD, **stroke(7))
        s.path(rounded_star_path(60, 66, 30, 15), fill="#ffe27a")
        s.path(Path().M(36, 52).L(50, 38), fill="none", **stroke(6, "#fff6c9"))
    return s


def star_empty(size):
    s = Svg(size, size)
    k = size / 120
    with s.group(scale(k)):
        s.path(rounded_star_path(60, 64, 54, 27), fill="#d5d9e6", **stroke(7, GREY_DARK))
        s.path(rounded_star_path(60, 68, 34, 17), fill="#c4c9da")
    return s


def star_slot(size):
    s = Svg(size, size)
    k = size / 120
    with s.group(scale(k)):
        s.path(rounded_star_path(60, 64, 56, 28), fill="#7b7fa3", **stroke(6))
        s.path(rounded_star_path(60, 67, 44, 22), fill="#5f6488")
    return s


def star_glow(size):
    s = Svg(size, size)
    c = size / 2
    s.circle(c, c, c, fill=s.radial([(0, "#fff6c2", 0.95), (0.4, GOLD, 0.55), (1, GOLD, 0)]))
    return s


# --- panels and common pieces ----------------------------------------------------------

def panel(w, h, header=110):
    s = Svg(w, h)
    m = 6
    r = 40
    s.path(rounded_rect_path(m, m + 10, w - 2 * m, h - 2 * m - 10, r), fill="#d9c8b0", **stroke(6))
    s.path(rounded_rect_path(m, m, w - 2 * m, h - 2 * m - 10, r), fill=CREAM, **stroke(6))
    if header:
        top = Path().M(m + r, m).L(w - m - r, m).A(r, r, 0, 0, 1, w - m, m + r)
        top.L(w - m, m + header).L(m, m + header).L(m, m + r).A(r, r, 0, 0, 1, m + r, m).Z()
        s.path(top, fill=ACCENT, **stroke(6))
        s.path(rounded_rect_path(m + 22, m + 12, w - 2 * m - 44, 16, 8), fill=WHITE, opacity=0.3)
    s.path(rounded_rect_path(m + 16, m + header + 16, w - 2 * m - 32,
                             h - 2 * m - 10 - header - 32, 24),
           fill="none", stroke="#f0dcc0", stroke_width=4)
    return s


def ribbon(w, h):
    s = Svg(w, h)
    fold = 40
    body_top, body_h = 8, h - 30
    for sx in (0, 1):
        x0 = 4 if sx == 0 else w - 4
        d = 1 if sx == 0 else -1
        tail = [(x0 + d * fold * 1.6, body_top + 20), (x0, body_top + 20),
                (x0 + d * 22, body_top + 20 + body_h / 2), (x0, body_top + 20 + body_h),
                (x0 + d * fold * 1.6, body_top + 20 + body_h)]
        s.polygon(tail, fill=ACCENT_DARK, **stroke(5))
    s.path(rounded_rect_path(fold, body_top, w - 2 * fold, body_h, 14), fill=ACCENT, **stroke(5))
    s.path(rounded_rect_path(fold + 16, body_top + 8, w - 2 * fold - 32, 12, 6), fill=WHITE,
           opacity=0.3)
    return s


def pill(w, h, color=INK, opacity=0.6, outline=None):
    s = Svg(w, h)
    m = 3 if outline else 0
    extra = dict(stroke=outline, stroke_width=4) if outline else {}
    s.path(rounded_rect_path(m, m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2), fill=color,
           opacity=opacity, **extra)
    return s


def chip_star():
    s = pill(260, 84)
    with s.group(tf(translate(46, 42), scale(0.95))):
        ICONS["star"](s, GOLD, INK)
    return s


def pedestal():
    s = Svg(320, 90)
    s.ellipse(160, 50, 150, 34, fill="#b9a78f", **stroke(5))
    s.ellipse(160, 40, 150, 32, fill="#f4e4c8", **stroke(5))
    s.ellipse(160, 38, 110, 18, fill="#fff5e2")
    return s


def dim():
    s = Svg(750, 1350)
    s.rect(0, 0, 750, 1350, fill="#0e1024", opacity=0.6)
    return s


def toggle(on):
    """A switch: an accent track with the knob on the right when on, grey with the knob on
    the left when off."""
    w, h = 130, 76
    s = Svg(w, h)
    m = 4
    track = ACCENT if on else GREY
    s.path(rounded_rect_path(m, m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2), fill=track,
           **stroke(EDGE))
    r = (h - 2 * m) / 2 - 7
    cx = w - m - 7 - r if on else m + 7 + r
    s.circle(cx, h / 2 + 2, r, fill=GREY_DARK if not on else ACCENT_DARK)
    s.circle(cx, h / 2, r, fill=WHITE, **stroke(EDGE))
    if on:
        with s.group(tf(translate(m + 7 + r, h / 2), scale(0.55))):
            ICONS["check"](s, WHITE, None)
    return s


# --- in-stage panel ----------------------------------------------------------------------

def progress_back():
    s = Svg(440, 36)
    s.path(rounded_rect_path(2.5, 2.5, 435, 31, 15.5), fill=INK, opacity=0.35)
    s.path(rounded_rect_path(2.5, 2.5, 435, 31, 15.5), fill="none", **stroke(5, INK))
    return s


def progress_fill():
    s = Svg(440, 36)
    s.path(rounded_rect_path(2.5, 2.5, 435, 31, 15.5), fill=ACCENT, **stroke(5))
    s.path(rounded_rect_path(14, 8, 412, 7, 3.5), fill=WHITE, opacity=0.45)
    return s


def progress_flag():
    s = Svg(48, 60)
    s.path(Path().M(10, 6).L(10, 56), fill="none", **stroke(7))
    s.path(Path().M(10, 6).L(10, 56), fill="none", **stroke(3, WHITE))
    cells = 3
    for i in range(cells):
        for j in range(2):
            s.rect(12 + i * 10, 6 + j * 10, 10, 10, fill=INK if (i + j) % 2 else WHITE)
    s.rect(12, 6, 30, 20, fill="none", **stroke(3))
    return s


def progress_handle():
    s = Svg(48, 48)
    s.circle(24, 24, 19, fill=WHITE, **stroke(5))
    s.circle(24, 24, 9, fill=ACCENT, **stroke(3))
    return s


def _face(s, cx, cy, r, skin, mood, tear=0.0):
    s.circle(cx, cy, r, fill=skin, **stroke(r * 0.12))
    ex = r * 0.36
    if mood == "laugh":
        for x in (cx - ex, cx + ex):
            s.path(Path().M(x - r * 0.15, cy - r * 0.08).Q(x, cy - r * 0.3, x + r * 0.15,
                                                            cy - r * 0.08),
                   fill="none", **stroke(r * 0.1))
        mouth = Path().M(cx - r * 0.4, cy + r * 0.12).Q(cx, cy + r * 0.85, cx + r * 0.4,
                                                        cy + r * 0.12).Z()
        s.path(mouth, fill="#b3263a", **stroke(r * 0.08))
    else:
        for x in (cx - ex, cx + ex):
            s.ellipse(x, cy - r * 0.1, r * 0.09, r * 0.13, fill=INK)
        mouth = Path().M(cx - r * 0.28, cy + r * 0.45).Q(cx, cy + r * 0.2, cx + r * 0.28,
                                                         cy + r * 0.45)
        s.path(mouth, fill="none", **stroke(r * 0.09))
        if tear:
            for sx in (-1, 1):
                x, y = cx + sx * ex, cy + r * (0.12 + tear)
                s.path(Path().M(x, y - r * 0.14).Q(x + r * 0.12, y + r * 0.06, x, y + r * 0.1)
                       .Q(x - r * 0.12, y + r * 0.06, x, y - r * 0.14).Z(),
                       fill="#6fd3ff", **stroke(r * 0.05))
    for sx in (-1, 1):
        s.ellipse(cx + sx * r * 0.62, cy + r * 0.22, r * 0.16, r * 0.1, fill="#ff8fa3",
                  opacity=0.6)


def buddy_icon(rescued):
    s = Svg(72, 72)
    if rescued:
        _face(s, 34, 38, 26, "#ffd2a8", "laugh")
        s.circle(56, 16, 12, fill=GREEN, **stroke(3.5))
        s.path(Path().M(50, 16).L(54.5, 20.5).L(62, 12), fill="none", **stroke(3.5, WHITE))
    else:
        s.circle(34, 38, 26, fill="#b8bdd0", **stroke(3, GREY_DARK))
        s.circle(34, 38, 18, fill="#a3a9c0")
        s.circle(26, 34, 3.5, fill="#8b91ab")
        s.circle(42, 34, 3.5, fill="#8b91ab")
    return s


def balance_face(mood, frame):
    s = Svg(96, 96)
    if mood == "laugh":
        bob = (0, -4)[frame]
        _face(s, 48, 50 + bob, 38, "#ffd2a8", "laugh")
    else:
        _face(s, 48, 50, 38, "#ffd2a8", "cry", tear=(0.25, 0.55)[frame] if frame >= 0 else 0)
    return s


def level_clear():
    s = ribbon(640, 200)
    for x in (70, 570):
        s.path(rounded_star_path(x, 86, 44, 21), fill=GOLD, **stroke(6))
    return s


# --- stage select and skin panels --------------------------------------------------------

def card(w, h, face, lip, edge=INK, icon_name=None, icon_at=None, icon_k=1.0, dots=None):
    s = Svg(w, h)
    m = 3.5
    r = 26
    s.path(rounded_rect_path(m, m + 8, w - 2 * m, h - 2 * m - 8, r), fill=lip,
           **stroke(5, edge))
    s.path(rounded_rect_path(m, m, w - 2 * m, h - 2 * m - 8, r), fill=face, **stroke(5, edge))
    s.path(rounded_rect_path(m + 14, m + 10, w - 2 * m - 28, 12, 6), fill=WHITE, opacity=0.45)
    if dots:
        for x in range(30, w - 20, 36):
            for y in range(44, h - 40, 36):
                with s.group(tf(translate(x, y), scale(0.32))):
                    ICONS[dots](s, WHITE, None)
    if icon_name:
        with s.group(tf(translate(*icon_at), scale(icon_k))):
            ICONS[icon_name](s, GREY_DARK, None)
    return s


def badge(color, icon_name, with_lock):
    s = Svg(64, 64)
    s.circle(32, 32, 27, fill=color, **stroke(4.5))
    with s.group(tf(translate(32, 33), scale(0.62))):
        ICONS[icon_name](s, WHITE, INK if color == ACCENT else None)
    if with_lock:
        with s.group(tf(translate(50, 50), scale(0.36))):
            s.circle(0, 0, 30, fill=WHITE, **stroke(8))
            ICONS["lock"](s, INK_SOFT, None)
    return s


def tip_badge(color, icon_name):
    s = pill(300, 96, opacity=0.65)
    s.circle(48, 48, 34, fill=color, **stroke(4.5))
    with s.group(tf(translate(48, 49), scale(0.8))):
        ICONS[icon_name](s, WHITE, None)
    return s


def selection_frame():
    s = Svg(196, 216)
    s.path(rounded_rect_path(6, 6, 184, 204, 32), fill="none", stroke=INK, stroke_width=14)
    s.path(rounded_rect_path(6, 6, 184, 204, 32), fill="none", stroke=GOLD, stroke_width=8)
    for x, y in ((20, 20), (176, 196)):
        s.path(rounded_star_path(x, y, 14, 6), fill=WHITE, **stroke(3.5))
    return s


def head_frame():
    s = Svg(112, 112)
    s.circle(56, 56, 50, fill="none", stroke=INK, stroke_width=12)
    s.circle(56, 56, 50, fill="none", stroke=WHITE, stroke_width=6)
    return s


def rank_row(face, edge=INK, width=5):
    s = Svg(680, 120)
    m = 4
    s.path(rounded_rect_path(m, m + 6, 680 - 2 * m, 120 - 2 * m - 6, 28), fill="#cfd3e0",
           **stroke(width, edge))
    s.path(rounded_rect_path(m, m, 680 - 2 * m, 120 - 2 * m - 6, 28), fill=face,
           **stroke(width, edge))
    return s


BUTTONS = [
    ("start", 360, 150, "primary", "play", 1.5, False, "start: play the current stage"),
    ("next", 220, 140, "primary", "next", 1.4, False, "next: leave the result to the home panel"),
    ("replay", 140, 140, "secondary", "replay", 1.3, False, "replay the stage"),
    ("close", 110, 110, "secondary", "close", 1.15, True, "close a panel (round)"),
    ("home", 140, 140, "secondary", "home", 1.3, False, "back to the home panel"),
    ("back", 140, 140, "secondary", "back", 1.3, False, "back"),
    ("pagePrev", 110, 110, "secondary", "back", 1.1, True, "previous page of a grid (round)"),
    ("pageNext", 110, 110, "secondary", "next", 1.1, True, "next page of a grid (round)"),
    ("skin", 140, 140, "secondary", "skin", 1.3, False, "open the skin panel"),
    ("rank", 140, 140, "secondary", "rank", 1.3, False, "open the rank list"),
    ("stage", 140, 140, "secondary", "stage", 1.3, False, "open the stage select (stars)"),
    ("video", 260, 130, "primary", "video", 1.25, False, "watch a video (skip, star, unlock)"),
    ("video-gray", 260, 130, "disabled", "video", 1.25, False,
     "greyed video button: no video ready"),
    ("pause", 110, 110, "secondary", "pause", 1.1, True, "pause the stage (round)"),
    ("gear", 110, 110, "secondary", "gear", 1.1, True, "open the settings (round)"),
    ("setting", 140, 140, "secondary", "gear", 1.3, False, "open the settings"),
    ("accent", 320, 120, "primary", None, 1, False, "plain main-action button for a text"),
    ("plain", 320, 120, "secondary", None, 1, False, "plain secondary button for a text"),
    ("gray", 320, 120, "disabled", None, 1, False, "plain disabled button for a text"),
]

SKIN_STATES = [
    # name, face, lip, badge colour, badge icon, lock on badge, card icon, dots, what
    ("normal", WHITE, GREY, None, None, False, None, None, "owned skin"),
    ("ad", "#ffe9a8", GOLD_DARK, ACCENT, "video", False, None, "star",
     "unlockable now by a video"),
    ("unlock", "#d5d9e6", GREY_DARK, INK_SOFT, "flag", True, None, None,
     "locked: needs a higher stage"),
    ("unlockStar", "#ddd6ef", "#a59bc4", "#9d6bff", "star", True, None, None,
     "locked: needs more stars"),
    ("unlockLoginDay", "#d3e8dc", "#8fb8a2", "#2fae72", "calendar", True, None, None,
     "locked: needs more login days"),
]


def add_all(cat):
    for name, w, h, style, ic, k, round_, what in BUTTONS:
        cat.add(f"ui/button/{name}", button(w, h, style, ic, k, round_), what, group="button")
    for name in sorted(ICONS):
        cat.add(f"ui/icon/{name}", icon(name), f"{name} icon, white with outline", group="icon")

    cat.add("ui/common/star-full", star_full(120), "star, held", group="common")
    cat.add("ui/common/star-empty", star_empty(120), "star, missing", group="common")
    cat.add("ui/common/lock", icon("lock"), "lock", group="common")
    cat.add("ui/common/panel", panel(660, 900), "large panel with a header band for the title",
            group="common")
    cat.add("ui/common/panel-small", panel(560, 440, 96),
            "small panel (stage chooser, new-skin notice)", group="common")
    cat.add("ui/common/title", ribbon(480, 120), "title ribbon", group="common")
    cat.add("ui/common/dim", dim(), "screen shade behind a modal panel", group="common")
    cat.add("ui/common/chip", pill(260, 84), "dark pill behind a number or short text",
            group="common")
    cat.add("ui/common/chip-star", chip_star(), "star total pill, star on the left",
            group="common")
    cat.add("ui/common/tip", pill(600, 96, opacity=0.75), "floating tip background",
            group="common")
    cat.add("ui/common/rollStrip", pill(750, 72, opacity=0.55), "rolling tip strip",
            group="common")
    cat.add("ui/common/pedestal", pedestal(), "stand under a hero preview", group="common")
    cat.add("ui/common/toggle-on", toggle(True), "settings switch, on", group="common")
    cat.add("ui/common/toggle-off", toggle(False), "settings switch, off", group="common")

    cat.add("ui/stagePanel/progress-back", progress_back(), "progress slider track",
            group="stagePanel")
    cat.add("ui/stagePanel/progress-fill", progress_fill(), "progress slider fill",
            group="stagePanel")
    cat.add("ui/stagePanel/progress-flag", progress_flag(), "finish flag at the track's end",
            group="stagePanel")
    cat.add("ui/stagePanel/progress-handle", progress_handle(), "progress slider handle",
            group="stagePanel")
    cat.add("ui/stagePanel/buddy-rescued", buddy_icon(True), "buddy icon, rescued (_rescued)",
            group="stagePanel")
    cat.add("ui/stagePanel/buddy-unrescue", buddy_icon(False),
            "buddy icon, not yet rescued (_unrescue)", group="stagePanel")
    cat.add("ui/stagePanel/levelClear", level_clear(), "level-clear banner (text by the game)",
            group="stagePanel")

    cat.add("ui/balance/star", star_full(170), "result star at rest (pic)", group="balance")
    cat.add("ui/balance/star-slot", star_slot(170), "empty star socket", group="balance")
    cat.add("ui/balance/star-glow", star_glow(260), "glow behind a falling star (fallAni)",
            group="balance")
    cat.add("ui/balance/laugh", balance_face("laugh", 0), "rescued buddy face (_laugh)",
            group="balance")
    cat.add("ui/balance/cry", balance_face("cry", -1), "missed buddy face (_cry)",
            group="balance")
    for i in range(2):
        cat.add(f"ui/balance/laugh-{i + 1}", balance_face("laugh", i),
                f"face1 animation frame {i + 1}", group="balance")
        cat.add(f"ui/balance/cry-{i + 1}", balance_face("cry", i),
                f"face2 animation frame {i + 1} (tears)", group="balance")

    cat.add("ui/starPanel/item-normal", card(150, 170, WHITE, GREY),
            "stage row cell, open (_normal)", group="starPanel")
    cat.add("ui/starPanel/item-lock", card(150, 170, "#d5d9e6", GREY_DARK, icon_name="lock",
                                           icon_at=(75, 124), icon_k=0.8),
            "stage row cell, locked (_lock): lock where the stars go", group="starPanel")
    cat.add("ui/starPanel/gain", star_full(48), "small star, held (_gain)", group="starPanel")
    cat.add("ui/starPanel/gray", star_empty(48), "small star, missing (_gray)",
            group="starPanel")

    for name, face, lip, color, ic, with_lock, _, dots, what in SKIN_STATES:
        cat.add(f"ui/skinPanel/itemBG-{name}", card(180, 200, face, lip, dots=dots),
                f"skin cell background: {what}", group="skinPanel")
        if color:
            cat.add(f"ui/skinPanel/item-{name}", badge(color, ic, with_lock),
                    f"skin cell badge: {what}", group="skinPanel")
    for name, color, ic in (("unlock", INK_SOFT, "flag"), ("unlockStar", "#9d6bff", "star"),
                            ("unlockLoginDay", "#2fae72", "calendar")):
        cat.add(f"ui/skinPanel/tip-{name}", tip_badge(color, ic),
                f"requirement badge of the selected skin ({name}); progress text on the right",
                group="skinPanel")
    cat.add("ui/skinPanel/sel", selection_frame(), "selection frame around a skin cell",
            group="skinPanel")

    for i, face in enumerate((WHITE, "#e7f0ff", "#fff3df"), start=1):
        cat.add(f"ui/rankList/row-{i}", rank_row(face), f"rank row background {i} (used in turn)",
                group="rankList")
    cat.add("ui/rankList/row-me", rank_row("#ffe2c4", ACCENT_DARK, 6), "the player's own row",
            group="rankList")
    cat.add("ui/rankList/headFrame", head_frame(), "round frame over a head picture",
            group="rankList")
