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


def meadow():
    s = Svg(W, H)
    sky = [(0, "#a9dcff"), (0.65, "#dff2ff"), (1, "#f3fbf6")]
    s.rect(0, 0, W, H, fill=s.linear(sky))
    s.circle(590, 230, 150, fill=s.radial([(0, "#fff6cf", 0.9), (0.5, "#fff6cf", 0.35),
                                           (1, "#fff6cf", 0)]))
    s.circle(590, 230, 62, fill="#fff4c9", opacity=0.85)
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
    s.circle(375, 900, 260, fill=s.radial([(0, "#fff1d6", 0.95), (0.45, "#fff1d6", 0.5),
                                           (1, "#fff1d6", 0)]))
    s.circle(375, 900, 110, fill="#fff0d4", opacity=0.9)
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


def add_all(cat):
    for i, (maker, what) in enumerate(((meadow, "meadow: sky, sun, clouds, far hills"),
                                       (sunset, "sunset: pink sky, low sun, far mountains"),
                                       (city, "city dawn: mint sky, pale skyline"),
                                       (space, "dream space: lilac sky, faint stars, planets")),
                                      start=1):
        cat.add(f"stageRes/bg/bg{i}", maker(), f"background {i}, {what}", group="bg")
