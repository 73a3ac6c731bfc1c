"""Stage pieces: hooks, sliding hooks and their tracks, hooks that give way, ropes, boards,
moving boards, tunnels, spikes, success and fail lines, guide.

Boards and tunnels are drawn along a centre line with round-capped strokes, so a
template may stretch them horizontally (their pictures hold no vertical detail that a
stretch would spoil). Every board picture shares one 200 x 44 canvas, so swapping
pictures during a hit never moves or resizes the board.
"""

import math

from catalog import ACCENT, GOLD, GREY, GREY_DARK, INK, INK_SOFT, RED, WHITE
from skins import SKINS, stroke
from svg import Path, Svg, rotate, rounded_rect_path, tf, translate

HOOK_SIZE = 56
SELECT_LIME = "#b8ff2e"

BOARD_W, BOARD_H = 200, 44
BOARD_THICK = 26
# Each kind looks like what it does: the bounciest (board) a green spring, the middling one
# (board1) a plain wooden plank, the grippiest and least bouncy (board2) dull rubber with a
# tread, and the breaking board a cracked clay slab.
BOARD_SETS = {
    # material name: (base, light, dark)
    "board": ("#3cc47c", "#93f0b8", "#1f8a52"),
    "board1": ("#d9a35f", "#f3d3a4", "#a8703a"),
    "board2": ("#5d6573", "#7c8594", "#3b414c"),
}
# The moving board: its own colour, so it never reads as a board that stays put.
MOVER = ("#ff6fb5", "#ffc2e0", "#c23a80")
CLAY = ("#e77a55", "#f8b89a", "#b4482c")
CLAY_DAMAGED = ("#cf6644", "#eea285", "#9a3b22")
BREAK_W, BREAK_H, BREAK_LINE, BREAK_PAD = 260, 150, 24, 30
BENDS = {"normal": 0, "small": 4, "mid": 7, "big": 10, "back": -4}


# --- hooks ----------------------------------------------------------------------------

def hook_normal():
    s = Svg(HOOK_SIZE, HOOK_SIZE)
    c = HOOK_SIZE / 2
    s.circle(c, c, 21, fill=WHITE, **stroke(4))
    s.circle(c, c, 14.5, fill="none", stroke=GREY, stroke_width=2.5)
    s.circle(c, c, 8.5, fill=INK_SOFT, **stroke(2.5))
    s.circle(c - 2.5, c - 2.5, 2.3, fill="#8b91ab")
    return s


def hook_hooked():
    s = Svg(HOOK_SIZE, HOOK_SIZE)
    c = HOOK_SIZE / 2
    s.circle(c, c, 21, fill=ACCENT, **stroke(4))
    s.path(Path().M(c - 14, c + 2).A(14, 14, 0, 0, 1, c + 2, c - 14), fill="none",
           stroke=WHITE, stroke_opacity=0.6, stroke_width=3.5, stroke_linecap="round")
    s.circle(c, c, 6, fill=WHITE, **stroke(2.5))
    return s


def hook_selected():
    size = 104
    s = Svg(size, size)
    c = size / 2
    glow = s.radial([(0, SELECT_LIME, 0), (0.55, SELECT_LIME, 0), (0.8, SELECT_LIME, 0.35),
                     (1, SELECT_LIME, 0)])
    s.circle(c, c, 46, fill=glow)
    s.circle(c, c, 36, fill="none", stroke=INK, stroke_width=13)
    s.circle(c, c, 36, fill="none", stroke=SELECT_LIME, stroke_width=7)
    for k in range(4):
        a = math.radians(45 + 90 * k)
        tip = (c + 27 * math.cos(a), c + 27 * math.sin(a))
        base = 44
        left = (c + base * math.cos(a - 0.16), c + base * math.sin(a - 0.16))
        right = (c + base * math.cos(a + 0.16), c + base * math.sin(a + 0.16))
        s.polygon([tip, left, right], fill=SELECT_LIME, **stroke(3))
    return s


# --- ropes ----------------------------------------------------------------------------

def rope(colors):
    main, light, dark = colors
    s = Svg(12, 100)
    s.rect(0, 0, 12, 100, fill=INK)
    s.rect(2, 0, 8, 100, fill=main)
    s.rect(3.5, 0, 2, 100, fill=light)
    s.rect(7.5, 0, 1.5, 100, fill=dark)
    return s


# --- boards ---------------------------------------------------------------------------

def _quad_point(p0, p1, p2, t):
    u = 1 - t
    return (u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
            u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1])


def _sub_quad(p0, p1, p2, t0, t1, dy=0.0):
    """The part t0..t1 of a quadratic Bezier, moved by dy, as a path."""
    a = _quad_point(p0, p1, p2, t0)
    b = _quad_point(p0, p1, p2, t1)
    # Derivative at t0, scaled to the sub-interval, gives the new control point.
    d0 = (2 * ((1 - t0) * (p1[0] - p0[0]) + t0 * (p2[0] - p1[0])),
          2 * ((1 - t0) * (p1[1] - p0[1]) + t0 * (p2[1] - p1[1])))
    ctrl = (a[0] + d0[0] * (t1 - t0) / 2, a[1] + d0[1] * (t1 - t0) / 2)
    return Path().M(a[0], a[1] + dy).Q(ctrl[0], ctrl[1] + dy, b[0], b[1] + dy)


def board_curve(bend, y=BOARD_H / 2, x0=16, x1=BOARD_W - 16):
    ends = y - bend / 2
    return (x0, ends), ((x0 + x1) / 2, y + 1.5 * bend), (x1, ends)


def draw_bar(s, curve, colors, thick=BOARD_THICK, t0=0.0, t1=1.0):
    base, light, dark = colors
    whole = _sub_quad(*curve, t0, t1)
    s.path(whole, fill="none", **stroke(thick + 6))
    s.path(whole, fill="none", **stroke(thick, base))
    span = t1 - t0
    inset = min(0.04, span * 0.2)
    s.path(_sub_quad(*curve, t0 + inset, t1 - inset, dy=thick * 0.36), fill="none",
           **stroke(thick * 0.2, dark))
    s.path(_sub_quad(*curve, t0 + inset, t1 - inset, dy=-thick * 0.24), fill="none",
           **stroke(thick * 0.22, light))


def _spring(s, curve, dark):
    """A coil along the bar: the bounciest board reads as a spring."""
    p = Path()
    steps = 14
    for i in range(steps + 1):
        t = 0.07 + 0.86 * i / steps
        x, y = _quad_point(*curve, t)
        (p.M if i == 0 else p.L)(x, y + (-6.5 if i % 2 else 6.5))
    s.path(p, fill="none", stroke=dark, stroke_width=3.2, stroke_linecap="round",
           stroke_linejoin="round")


def _grain(s, curve, dark):
    """A plank's grain: long thin lines and a knot."""
    for t0, t1, dy in ((0.08, 0.45, -3), (0.55, 0.92, -3), (0.2, 0.7, 4)):
        s.path(_sub_quad(*curve, t0, t1, dy=dy), fill="none", stroke=dark, stroke_width=1.8,
               stroke_linecap="round")
    x, y = _quad_point(*curve, 0.5)
    s.ellipse(x, y - 3, 5, 2.4, fill="none", stroke=dark, stroke_width=1.8)


def _tread(s, curve, dark):
    """Rubber's tread: short blunt ribs across the bar, no shine."""
    for i in range(11):
        x, y = _quad_point(*curve, 0.08 + 0.84 * i / 10)
        s.rect(x - 2.5, y - 7, 5, 14, rx=2.5, fill=dark)


def board(colors, bend, kind="board"):
    s = Svg(BOARD_W, BOARD_H)
    curve = board_curve(bend)
    if kind == "board2":
        # Matte: the dark underside only, no highlight.
        base, light, dark = colors
        whole = _sub_quad(*curve, 0, 1)
        s.path(whole, fill="none", **stroke(BOARD_THICK + 6))
        s.path(whole, fill="none", **stroke(BOARD_THICK, base))
        s.path(_sub_quad(*curve, 0.04, 0.96, dy=-BOARD_THICK * 0.24), fill="none",
               **stroke(BOARD_THICK * 0.22, light))
        _tread(s, curve, dark)
        return s
    draw_bar(s, curve, colors)
    (_spring if kind == "board" else _grain)(s, curve, colors[2])
    return s


def _crack_marks(s, curve, cracks=0):
    # Hairline cracks from the start, so it reads as a board that will give way; each hit
    # opens a deeper one.
    for t, dy in ((0.3, -6), (0.47, 4), (0.66, -5), (0.84, 3)):
        x, y = _quad_point(*curve, t)
        s.path(Path().M(x - 9, y + dy).L(x - 3, y + dy - 4).L(x + 2, y + dy + 3).L(x + 9, y + dy - 1),
               fill="none", stroke="#7a2a16", stroke_width=2.4, stroke_linecap="round",
               stroke_linejoin="round")
    shapes = [
        [(0.2, -9), (0.23, -2), (0.19, 3), (0.24, 9)],
        [(0.55, -10), (0.52, -3), (0.57, 1), (0.54, 8), (0.58, 11)],
        [(0.8, -8), (0.78, 0), (0.83, 5), (0.8, 10)],
        [(0.39, -6), (0.36, 2), (0.41, 9)],
    ]
    for crack in shapes[:cracks]:
        p = Path()
        for i, (t, dy) in enumerate(crack):
            x, y = _quad_point(*curve, t)
            (p.M if i == 0 else p.L)(x, y + dy)
        s.path(p, fill="none", **stroke(2.2))


def break_board(bend=0, cracks=0, damaged=False):
    s = Svg(BOARD_W, BOARD_H)
    curve = board_curve(bend)
    draw_bar(s, curve, CLAY_DAMAGED if damaged else CLAY)
    _crack_marks(s, curve, cracks)
    return s


def break_apart(frame):
    """Break animation: the clay board in three pieces falling apart (260 x 150, the board
    line 24 px from the top). Fade it out with the animation's colour, not in the art:
    the game's loader applies opacity shape by shape."""
    s = Svg(BREAK_W, BREAK_H)
    drop = (3, 18, 40, 66)[frame]
    turn = (4, 16, 34, 58)[frame]
    spread = (3, 10, 20, 30)[frame]
    curve = board_curve(0, y=BREAK_LINE, x0=16 + BREAK_PAD, x1=BOARD_W - 16 + BREAK_PAD)
    pieces = ((0.0, 0.3, -1), (0.36, 0.64, 0.3), (0.7, 1.0, 1))
    for i, (t0, t1, side) in enumerate(pieces):
        cx, cy = _quad_point(*curve, (t0 + t1) / 2)
        dx = side * spread
        dy = drop * (1 + 0.25 * i)
        with s.group(tf(translate(cx + dx, cy + dy), rotate(side * turn), translate(-cx, -cy))):
            draw_bar(s, curve, CLAY_DAMAGED, t0=t0, t1=t1)
    for k in range(6 if frame else 0):
        x = BREAK_PAD + 30 + 28 * k
        y = BREAK_LINE + drop * 0.6 + (k % 3) * 10
        r = 4.5 - frame * 0.6
        s.polygon([(x, y - r), (x + r, y + r * 0.6), (x - r, y + r * 0.8)],
                  fill=CLAY[0], **stroke(1.6))
    return s


def hook_slide():
    """The sliding hook's normal look: the hook's ring on a carriage with a wheel each side,
    so it reads as riding its track."""
    w, h = 84, HOOK_SIZE
    s = Svg(w, h)
    c = w / 2
    cy = h / 2
    s.rect(c - 34, cy - 7, 68, 14, rx=7, fill=GREY_DARK, **stroke(4))
    for x in (c - 26, c + 26):
        s.circle(x, cy, 8, fill=INK_SOFT, **stroke(3))
        s.circle(x, cy, 2.6, fill=GREY)
    s.circle(c, cy, 21, fill=WHITE, **stroke(4))
    s.circle(c, cy, 14.5, fill="none", stroke=GREY, stroke_width=2.5)
    s.circle(c, cy, 8.5, fill=INK_SOFT, **stroke(2.5))
    s.circle(c - 2.5, cy - 2.5, 2.3, fill=GREY_DARK)
    return s


def hook_fall():
    """The hook that gives way: the hook's ring in rust with cracks through it and a chipped
    edge, so it reads as one that will not hold for long."""
    s = Svg(HOOK_SIZE, HOOK_SIZE)
    c = HOOK_SIZE / 2
    s.circle(c, c, 21, fill="#f2c9a0", **stroke(4))
    s.circle(c, c, 14.5, fill="none", stroke="#c98a55", stroke_width=2.5)
    s.circle(c, c, 8.5, fill=INK_SOFT, **stroke(2.5))
    for crack in ([(c - 3, c - 21), (c - 6, c - 13), (c - 2, c - 9)],
                  [(c + 20, c + 6), (c + 12, c + 4), (c + 9, c + 9)],
                  [(c - 15, c + 15), (c - 9, c + 8)]):
        p = Path().M(*crack[0])
        for pt in crack[1:]:
            p.L(*pt)
        s.path(p, fill="none", **stroke(2.4))
    s.polygon([(c + 12, c - 17), (c + 18, c - 11), (c + 20, c - 17)], fill=INK)
    return s


def slide_track():
    """The track a sliding hook rides: a dark rail with a light groove and a stop at each
    end, drawn along the centre line so a template may stretch it horizontally."""
    s = Svg(200, 28)
    s.path(Path().M(12, 14).L(188, 14), fill="none", **stroke(16))
    s.path(Path().M(12, 14).L(188, 14), fill="none", **stroke(9, INK_SOFT))
    s.path(Path().M(16, 12).L(184, 12), fill="none", **stroke(2.5, GREY_DARK))
    for x in (12, 188):
        s.circle(x, 14, 9, fill=GOLD, **stroke(4))
    return s


def mover_board(bend):
    """A moving board: the board in its own colour with a double chevron at each end pointing
    outwards, the way it travels."""
    s = Svg(BOARD_W, BOARD_H)
    curve = board_curve(bend)
    draw_bar(s, curve, MOVER)
    for t, side in ((0.14, -1), (0.86, 1)):
        x, y = _quad_point(*curve, t)
        for k in (0, 9):
            tip = x + side * (k + 5)
            s.path(Path().M(tip - side * 7, y - 7).L(tip, y).L(tip - side * 7, y + 7), fill="none",
                   stroke=WHITE, stroke_width=3, stroke_linecap="round", stroke_linejoin="round")
    return s


# --- spikes ---------------------------------------------------------------------------

def spike_row():
    """A row of spikes on a dark base, drawn along the full width so a template may stretch
    it horizontally: red steel tips with a light edge, pointing up (turn it for a ceiling)."""
    w, h = 200, 48
    s = Svg(w, h)
    s.rect(6, 34, w - 12, 12, rx=6, fill=INK_SOFT, **stroke(3))
    n = 8
    step = (w - 16) / n
    for k in range(n):
        x0 = 8 + k * step
        s.polygon([(x0, 36), (x0 + step / 2, 4), (x0 + step, 36)], fill=RED, **stroke(3))
        s.path(Path().M(x0 + step / 2, 8).L(x0 + step * 0.3, 32), fill="none", stroke="#ff9aa1",
               stroke_width=2.4, stroke_linecap="round")
    return s


# --- tunnels --------------------------------------------------------------------------

def tunnel():
    s = Svg(200, 48)
    curve = ((20, 24), (100, 24), (180, 24))
    draw_bar(s, curve, ("#8c6cf2", "#c8b8ff", "#5a3fc0"), thick=34)
    for k in range(5):
        x = 40 + 30 * k
        s.path(Path().M(x - 4, 18).L(x + 3, 24).L(x - 4, 30), fill="none",
               **stroke(3, "#e4dcff"))
    return s


# --- lines ----------------------------------------------------------------------------

def success_strip():
    s = Svg(40, 400)
    s.rect(0, 0, 40, 400, fill=INK)
    for row in range(20):
        for col in range(2):
            color = WHITE if (row + col) % 2 == 0 else "#2b2f4f"
            s.rect(3 + col * 17, row * 20, 17, 20, fill=color)
    return s


def success_flag():
    s = Svg(100, 130)
    pole_x = 14
    cols, rows = 6, 4
    x0, y0, cw, ch = pole_x + 2, 12, 13.5, 12
    def pt(i, j):
        x = x0 + i * cw
        return x, y0 + j * ch + 5 * math.sin(i * 0.9) * (i / cols)
    outline = [pt(i, 0) for i in range(cols + 1)] + [pt(i, rows) for i in range(cols, -1, -1)]
    s.polygon(outline, fill=WHITE, **stroke(6))
    for i in range(cols):
        for j in range(rows):
            if (i + j) % 2:
                s.polygon([pt(i, j), pt(i + 1, j), pt(i + 1, j + 1), pt(i, j + 1)], fill=INK)
    s.polygon(outline, fill="none", **stroke(3))
    s.path(Path().M(pole_x, 10).L(pole_x, 126), fill="none", **stroke(9))
    s.path(Path().M(pole_x, 10).L(pole_x, 126), fill="none", **stroke(4, "#d5d9e6"))
    s.circle(pole_x, 8, 6, fill=GOLD, **stroke(2.5))
    return s


def fail_strip():
    w, h = 1500, 120
    s = Svg(w, h)
    glow = s.linear([(0, "#ff3b3b", 0), (1, "#ff3b3b", 0.35)])
    s.rect(0, 0, w, 66, fill=glow)
    spikes = [(0, 82)]
    for k in range(w // 25):
        spikes += [(k * 25 + 12.5, 64), ((k + 1) * 25, 82)]
    spikes.append((w, 84))
    spikes.append((0, 84))
    s.polygon(spikes, fill="#ff5a5a", **stroke(3))
    s.rect(0, 80, w, 40, fill="#ff4545")
    for k in range(w // 50 + 1):
        x = k * 50
        s.polygon([(x, 80), (x + 25, 80), (x - 15, 120), (x - 40, 120)], fill="#2a1f33")
    s.rect(0, 80, w, 3.5, fill=INK)
    s.rect(0, 116.5, w, 3.5, fill=INK)
    return s


# --- guide ----------------------------------------------------------------------------

def guide_hand():
    s = Svg(120, 140)
    parts = [
        ("circle", (66, 74, 12)), ("circle", (84, 78, 11.5)), ("circle", (98, 88, 10.5)),
        ("rrect", (34, 66, 68, 62, 24)),
        ("line", (46, 18, 46, 78, 22)),
        ("line", (38, 100, 22, 82, 18)),
    ]
    for outline in (True, False):
        for kind, a in parts:
            color = INK if outline else WHITE
            extra = 8 if outline else 0
            if kind == "circle":
                s.circle(a[0], a[1], a[2] + extra / 2, fill=color)
            elif kind == "rrect":
                x, y, w, h, r = a
                s.path(rounded_rect_path(x - extra / 2, y - extra / 2, w + extra, h + extra,
                                         r + extra / 2), fill=color)
            else:
                s.path(Path().M(a[0], a[1]).L(a[2], a[3]), fill="none",
                       stroke=color, stroke_width=a[4] + extra, stroke_linecap="round")
    s.path(Path().M(40, 16).Q(46, 11, 52, 16), fill="none", **stroke(2.5, GREY))
    for x, y in ((60, 82), (78, 86), (92, 94)):
        s.path(Path().M(x, y).Q(x + 3, y + 4, x + 7, y + 4), fill="none", **stroke(2.5))
    s.path(rounded_rect_path(32, 122, 72, 16, 5), fill=ACCENT, **stroke(3.5))
    return s


def guide_tap(radius, width):
    s = Svg(120, 120)
    s.circle(60, 60, radius, fill="none", stroke=INK, stroke_width=width + 5)
    s.circle(60, 60, radius, fill="none", stroke=WHITE, stroke_width=width)
    return s


def guide_arrow():
    s = Svg(140, 80)
    body = [(10, 28), (82, 28), (82, 10), (130, 40), (82, 70), (82, 52), (10, 52)]
    s.polygon(body, fill=ACCENT, **stroke(5))
    s.path(Path().M(18, 34).L(76, 34), fill="none", **stroke(3.5, "#ffc88f"))
    return s


def guide_arrow_curve():
    s = Svg(160, 120)
    arc = Path().M(22, 100).Q(40, 26, 118, 34)
    s.path(arc, fill="none", **stroke(28, INK))
    s.path(arc, fill="none", **stroke(18, ACCENT))
    s.polygon([(108, 12), (150, 36), (110, 60)], fill=ACCENT, **stroke(5))
    s.path(Path().M(30, 86).Q(44, 44, 92, 38), fill="none", **stroke(4, "#ffc88f"))
    return s


def add_all(cat):
    cat.add("stageRes/hook/normal", hook_normal(), "hook, normal look: white ring, dark eye",
            group="hook")
    cat.add("stageRes/hook/hooked", hook_hooked(), "hook, hooked look: filled orange disc",
            group="hook")
    cat.add("stageRes/hook/selected", hook_selected(),
            "selection marker over the nearest hook: bright ring (pulse it by scaling)",
            group="hook")
    cat.add("stageRes/hook/slide", hook_slide(),
            "sliding hook, normal look: the hook's ring on a two-wheeled carriage", group="hook")
    cat.add("stageRes/hook/fall", hook_fall(),
            "hook that gives way, normal look: a cracked rust ring", group="hook")
    cat.add("stageRes/hook/track", slide_track(),
            "track of a sliding hook: rail with a stop at each end; stretch horizontally",
            group="hook")
    for skin in SKINS:
        what = "rope of skin N; stretch its height to the rope length"
        cat.add(f"stageRes/rope/rope{skin.id}", rope(skin.rope), what.replace("N", str(skin.id)),
                group="rope", pattern=("stageRes/rope/rope{N}", what))
    for name, colors in BOARD_SETS.items():
        for pic, bend in BENDS.items():
            what = {"normal": "at rest", "small": "weak hit (bent a little)",
                    "mid": "medium hit", "big": "strong hit (bent most)",
                    "back": "start of a hit (bent the other way)"}[pic]
            cat.add(f"stageRes/board/{name}-{pic}", board(colors, bend, name),
                    f"{name} set: {what}; stretch horizontally", group="board",
                    pattern=(f"stageRes/board/{{set}}-{pic}",
                             f"board picture, {what}; stretch horizontally",
                             "(set = " + ", ".join(BOARD_SETS) + ")"))
    for pic, bend in BENDS.items():
        cat.add(f"stageRes/board/move-{pic}", mover_board(bend),
                f"moving board, {pic}: pink with chevrons at both ends; stretch horizontally",
                group="board", pattern=(f"stageRes/board/move-{{pic}}",
                                        "moving board picture; stretch horizontally",
                                        "(pic = " + ", ".join(BENDS) + ")"))
    cat.add("stageRes/spike/spike", spike_row(),
            "spikes: red tips on a dark base, pointing up; stretch horizontally", group="spike")
    cat.add("stageRes/board/broken", break_board(),
            "breakable board before its first hit (cracked clay)", group="board")
    cat.add("stageRes/board/damaged", break_board(cracks=4, damaged=True),
            "shared damaged picture of a breakable board after its first hit", group="board")
    for i, (bend, cracks) in enumerate(((5, 1), (-4, 2), (0, 4)), start=1):
        cat.add(f"stageRes/board/crack-{i}", break_board(bend, cracks, damaged=i == 3),
                f"breakable board hit animation (baffle1) frame {i}", group="board")
    for i in range(4):
        cat.add(f"stageRes/board/break-{i + 1}", break_apart(i),
                f"break animation (baffle2) frame {i + 1}; board line at the pivot",
                pivot=(0.5, (BREAK_H - BREAK_LINE) / BREAK_H), group="board")
    cat.add("stageRes/tunnel/tunnel", tunnel(), "tunnel (slide rail); stretch horizontally",
            group="tunnel")
    cat.add("stageRes/line/succ", success_strip(),
            "success line: chequered strip, tiles vertically every 40 px", group="line")
    cat.add("stageRes/line/succFlag", success_flag(), "finish flag; pivot at the pole's foot",
            pivot=(14 / 100, 4 / 130), group="line")
    cat.add("stageRes/line/fail", fail_strip(),
            "fail line: danger stripe with spikes, tiles horizontally every 50 px; "
            "pivot on the spike tips", pivot=(0.5, (120 - 64) / 120), group="line")
    cat.add("stageRes/guide/hand", guide_hand(), "guide hand; pivot on the fingertip",
            pivot=(46 / 120, (140 - 8) / 140), group="guide")
    cat.add("stageRes/guide/tap-1", guide_tap(20, 6), "touch ripple, small", group="guide")
    cat.add("stageRes/guide/tap-2", guide_tap(42, 3), "touch ripple, large",
            group="guide")
    cat.add("stageRes/guide/arrow", guide_arrow(), "guide arrow pointing right (rotate it)",
            group="guide")
    cat.add("stageRes/guide/arrowCurve", guide_arrow_curve(), "curved swing arrow",
            group="guide")
