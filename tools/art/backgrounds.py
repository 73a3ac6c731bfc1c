"""Play-field backgrounds, 750 x 1350: soft vertical gradients with a few distant,
low-contrast shapes, so that the outlined play pieces always read on top."""

import math
import random

from svg import Path, Svg

W, H = 750, 1350


def _hills(s, color, base, amp, waves, phase, opacity=1.0):
    p = Path().M(0, H)
    steps = 30
    for i in range(steps + 1):
        x = W * i / steps
        y = base - amp * (0.6 * math.sin(waves * 2 * math.pi * i / steps + phase)
                          + 0.4 * math.sin(2.3 * waves * 2 * math.pi * i / steps + phase * 1.7))
        p.L(x, y)
    p.L(W, H).Z()
    s.path(p, fill=color, opacity=opacity if opacity < 1 else None)


def _hex(color):
    return tuple(int(color[i:i + 2], 16) for i in (1, 3, 5))


def mix(a, b, t):
    """Colour between a (t = 0) and b (t = 1)."""
    ca, cb = _hex(a), _hex(b)
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def sky_at(stops, y):
    """Colour of a vertical gradient (offset, colour) at height y."""
    t = y / H
    for (o0, c0), (o1, c1) in zip(stops, stops[1:]):
        if t <= o1:
            return mix(c0, c1, (t - o0) / (o1 - o0) if o1 > o0 else 0)
    return stops[-1][1]


def _cloud(s, sky, x, y, k, color="#ffffff", amount=0.7):
    """A cloud of overlapping circles in one solid colour: the game's loader applies
    opacity shape by shape, so a see-through cloud would show its overlaps."""
    fill = mix(sky_at(sky, y), color, amount)
    for dx, dy, r in ((-40, 8, 26), (-12, -6, 34), (22, 0, 30), (48, 10, 22), (4, 14, 28)):
        s.circle(x + dx * k, y + dy * k, r * k, fill=fill)


def _sun(s, x, y, glow_r, glow, disc_r, disc, opacity, fade=((0, 0.9), (0.5, 0.35))):
    """A soft glow fading out to its rim, with a pale disc in the middle."""
    s.circle(x, y, glow_r, fill=s.radial([(o, glow, a) for o, a in fade] + [(1, glow, 0)]))
    s.circle(x, y, disc_r, fill=disc, opacity=opacity)


def meadow():
    s = Svg(W, H)
    sky = [(0, "#a9dcff"), (0.65, "#dff2ff"), (1, "#f3fbf6")]
    s.rect(0, 0, W, H, fill=s.linear(sky))
    _sun(s, 590, 230, 150, "#fff6cf", 62, "#fff4c9", 0.85)
    rng = random.Random(1)
    for _ in range(6):
        _cloud(s, sky, rng.uniform(60, 690), rng.uniform(120, 820), rng.uniform(0.8, 1.5))
    _hills(s, "#d3ecdc", 1080, 60, 1.3, 0.4)
    _hills(s, "#bfe3cb", 1190, 45, 1.8, 2.1)
    _hills(s, "#acd9bb", 1290, 30, 2.4, 4.0)
    return s


def sunset():
    s = Svg(W, H)
    sky = [(0, "#e9d5ff"), (0.45, "#ffd9e4"), (1, "#ffe6cc")]
    s.rect(0, 0, W, H, fill=s.linear(sky))
    _sun(s, 375, 900, 260, "#fff1d6", 110, "#fff0d4", 0.9, ((0, 0.95), (0.45, 0.5)))
    peaks = [(0, 1010), (90, 930), (170, 990), (280, 860), (380, 960), (470, 900),
             (580, 990), (660, 910), (750, 970)]
    p = Path().M(0, H)
    for x, y in peaks:
        p.L(x, y)
    s.path(p.L(W, H).Z(), fill="#f1c6d6")
    _hills(s, "#ecb9cc", 1140, 40, 1.5, 1.0)
    _hills(s, "#e6adc3", 1260, 30, 2.2, 3.0)
    rng = random.Random(2)
    for _ in range(4):
        _cloud(s, sky, rng.uniform(80, 670), rng.uniform(160, 600), rng.uniform(0.9, 1.6),
               "#fff7fb", 0.55)
    return s


def city():
    s = Svg(W, H)
    sky = [(0, "#c3ece6"), (0.6, "#e4f6f3"), (1, "#f4fbf8")]
    s.rect(0, 0, W, H, fill=s.linear(sky))
    rng = random.Random(3)
    for layer, (color, window, base, hmin, hmax) in enumerate(
            (("#bfe1dc", "#cfe9e5", 1150, 180, 420), ("#aad5d0", "#bbdfda", 1350, 120, 300))):
        x = -20
        while x < W:
            w = rng.uniform(60, 120)
            h = rng.uniform(hmin, hmax)
            s.rect(x, base - h, w, h + 200, rx=6, fill=color)
            for wy in range(int(base - h + 24), int(base) - 20, 46):
                for wx in range(int(x + 14), int(x + w - 18), 26):
                    if rng.random() < 0.55:
                        s.rect(wx, wy, 12, 18, rx=2, fill=window)
            x += w + rng.uniform(4, 16)
    for _ in range(5):
        _cloud(s, sky, rng.uniform(60, 690), rng.uniform(100, 700), rng.uniform(0.8, 1.4),
               "#ffffff", 0.65)
    return s


def space():
    s = Svg(W, H)
    s.rect(0, 0, W, H, fill=s.linear([(0, "#cfc8f7"), (0.5, "#e3dcfb"), (1, "#f3ecfd")]))
    rng = random.Random(4)
    for _ in range(60):
        s.circle(rng.uniform(0, W), rng.uniform(0, H * 0.8), rng.uniform(1.5, 3.5),
                 fill="#ffffff", opacity=round(rng.uniform(0.45, 0.85), 2))
    s.circle(160, 300, 95, fill="#d9d0fb")
    s.circle(135, 275, 30, fill="#e3dcfd")
    s.circle(200, 350, 18, fill="#e3dcfd")
    with s.group("translate(590,700) rotate(-18)"):
        s.ellipse(0, 0, 130, 26, fill="none", stroke="#dcd3fb", stroke_width=12)
        s.circle(0, 0, 66, fill="#ded6fb")
        s.path(Path().M(-130, 0).A(130, 26, 0, 0, 0, 130, 0), fill="none",
               stroke="#dcd3fb", stroke_width=12)
    _hills(s, "#dcd2f6", 1200, 50, 1.2, 0.8)
    _hills(s, "#d2c6f2", 1300, 30, 2.0, 2.6)
    return s


def snowfield():
    s = Svg(W, H)
    sky = [(0, "#cfe6f7"), (0.6, "#e8f3fb"), (1, "#f7fbfe")]
    s.rect(0, 0, W, H, fill=s.linear(sky))
    rng = random.Random(5)
    for _ in range(4):
        _cloud(s, sky, rng.uniform(60, 690), rng.uniform(120, 600), rng.uniform(0.8, 1.3),
               "#ffffff", 0.6)
    peaks = [(0, 980), (110, 850), (200, 930), (320, 780), (430, 900), (540, 820),
             (650, 920), (750, 860)]
    p = Path().M(0, H)
    for x, y in peaks:
        p.L(x, y)
    s.path(p.L(W, H).Z(), fill="#d6e6f2")
    for x, y in peaks[1:-1:2]:
        s.polygon([(x - 38, y + 44), (x, y), (x + 38, y + 44), (x + 12, y + 34), (x - 10, y + 40)],
                  fill="#f4f9fd")
    _hills(s, "#e2eef7", 1150, 35, 1.4, 0.6)
    _hills(s, "#ecf4fa", 1270, 25, 2.1, 2.4)
    for _ in range(40):
        s.circle(rng.uniform(0, W), rng.uniform(0, H * 0.75), rng.uniform(2, 4.5),
                 fill="#ffffff", opacity=round(rng.uniform(0.5, 0.85), 2))
    return s


def desert():
    s = Svg(W, H)
    sky = [(0, "#ffe3b8"), (0.55, "#fff0d6"), (1, "#fff7ea")]
    s.rect(0, 0, W, H, fill=s.linear(sky))
    _sun(s, 190, 300, 170, "#fff6de", 70, "#fff3d2", 0.9)
    for x0, w, top in ((430, 170, 860), (80, 120, 960), (600, 110, 930)):
        mesa = Path().M(x0, 1200).L(x0 + 14, top + 20).L(x0 + 30, top).L(x0 + w - 30, top)
        mesa.L(x0 + w - 14, top + 20).L(x0 + w, 1200).Z()
        s.path(mesa, fill="#f5d5b0")
        s.rect(x0 + 30, top + 36, w - 60, 8, rx=4, fill="#f8dfc0")
    _hills(s, "#f6dcbc", 1160, 30, 1.1, 1.3)
    _hills(s, "#f1cfa8", 1280, 22, 1.7, 3.4)
    return s


def forest():
    s = Svg(W, H)
    sky = [(0, "#c8efd9"), (0.6, "#e6f7ec"), (1, "#f2fbf4")]
    s.rect(0, 0, W, H, fill=s.linear(sky))
    rng = random.Random(6)
    for _ in range(3):
        _cloud(s, sky, rng.uniform(80, 670), rng.uniform(140, 520), rng.uniform(0.9, 1.4),
               "#ffffff", 0.6)
    for color, base, hmin, hmax, step in (("#bfe3cc", 1120, 160, 260, 58),
                                          ("#acd8bc", 1260, 120, 200, 72)):
        x = rng.uniform(-30, 0)
        while x < W + 40:
            h = rng.uniform(hmin, hmax)
            w = h * 0.42
            s.polygon([(x - w / 2, base), (x, base - h), (x + w / 2, base)], fill=color)
            s.rect(x - 5, base - 4, 10, 30, fill=color)
            x += step + rng.uniform(-12, 16)
        s.rect(0, base, W, H - base, fill=color)
    return s


def cave():
    s = Svg(W, H)
    sky = [(0, "#f0dca6"), (0.5, "#f6e9c6"), (1, "#fbf4e2")]
    s.rect(0, 0, W, H, fill=s.linear(sky))
    rng = random.Random(7)
    top = Path().M(0, 0)
    for i in range(16):
        x = W * i / 15
        top.L(x, 90 + (rng.uniform(40, 170) if i % 2 else rng.uniform(0, 40)))
    s.path(top.L(W, 0).Z(), fill="#e6cb8c")
    for _ in range(14):
        x, y = rng.uniform(20, 730), rng.uniform(250, 1000)
        r = rng.uniform(10, 22)
        s.polygon([(x, y - r * 1.6), (x + r, y), (x, y + r * 1.6), (x - r, y)], fill="#f9eed0")
    _hills(s, "#eccf92", 1170, 50, 2.2, 0.9)
    _hills(s, "#e3c27e", 1290, 30, 3.0, 2.2)
    return s


def seaside():
    s = Svg(W, H)
    sky = [(0, "#bfe8f5"), (0.55, "#e3f6fb"), (1, "#f4fbfd")]
    s.rect(0, 0, W, H, fill=s.linear(sky))
    _sun(s, 560, 260, 150, "#fff8dc", 60, "#fff6d6", 0.85, ((0, 0.9), (0.5, 0.3)))
    rng = random.Random(8)
    for _ in range(4):
        _cloud(s, sky, rng.uniform(60, 690), rng.uniform(140, 640), rng.uniform(0.8, 1.4))
    s.rect(0, 1010, W, H - 1010, fill="#c9ecf2")
    for y in (1050, 1110, 1180):
        for x in range(int(rng.uniform(0, 60)), W, 150):
            s.path(Path().M(x, y).Q(x + 20, y - 8, x + 40, y), fill="none",
                   stroke="#dcf4f7", stroke_width=5, stroke_linecap="round")
    _hills(s, "#f5e6c8", 1280, 20, 1.2, 1.6)
    return s


def dusk():
    s = Svg(W, H)
    s.rect(0, 0, W, H, fill=s.linear([(0, "#f4c3b0"), (0.5, "#f9d9cc"), (1, "#fcebe4")]))
    rng = random.Random(9)
    for color, y0, amp in (("#fbe1c8", 260, 70), ("#f4ccd2", 430, 60)):
        band = Path().M(0, y0)
        for i in range(1, 16):
            band.L(W * i / 15, y0 - amp * math.sin(i / 15 * 2.4 * math.pi))
        for i in range(15, -1, -1):
            band.L(W * i / 15, y0 + 70 - amp * math.sin(i / 15 * 2.4 * math.pi + 0.4))
        s.path(band.Z(), fill=color)
    for _ in range(50):
        s.circle(rng.uniform(0, W), rng.uniform(0, H * 0.7), rng.uniform(1.5, 3.2),
                 fill="#ffffff", opacity=round(rng.uniform(0.5, 0.9), 2))
    _hills(s, "#efc4b5", 1130, 70, 1.0, 2.0)
    _hills(s, "#e7b6a7", 1250, 45, 1.7, 0.3)
    return s


BACKGROUNDS = ((meadow, "meadow: sky, sun, clouds, far hills"),
               (sunset, "sunset: pink sky, low sun, far mountains"),
               (city, "city dawn: mint sky, pale skyline"),
               (space, "dream space: lilac sky, faint stars, planets"),
               (snowfield, "snowfield: icy sky, snowy peaks, flakes"),
               (desert, "desert: warm sky, big sun, mesas"),
               (forest, "forest: green sky, rows of pines"),
               (cave, "amber cave: jagged roof, pale crystals"),
               (seaside, "seaside: bright sky, calm sea, beach"),
               (dusk, "coral dusk: pale glowing bands, first stars, low hills"))


def add_all(cat):
    for i, (maker, what) in enumerate(BACKGROUNDS, start=1):
        cat.add(f"stageRes/bg/bg{i}", maker(), f"background {i}, {what}", group="bg")
