"""The game's sound effects: short and dry, each in its own part of the spectrum (the thud
low, the rope catch in the middle, the click and the chimes higher up), so two at once are
both heard. Mono; every one starts on its first sample."""

import math
import random

from score import Score
from synth import (SR, biquad, damped_partials, fade, freq, noise, normalize, samples,
                   sweep_bandpass, sweep_sine)
from voices import bell, brass, kick, pluck


def _mono(sig, peak):
    return normalize(peak, sig)


def anniu():
    """Button press: a soft, round pop that drops a fifth in 50 ms."""
    n = samples(0.07)
    sig = sweep_sine(n, lambda t: 620.0 + 480.0 * math.exp(-t * 70.0),
                     lambda t: math.exp(-t * 55.0))
    top = damped_partials(1650.0, n, [(1.0, 0.12, 90.0)])
    return _mono(fade([a + b for a, b in zip(sig, top)], 0.001, 0.015), 0.5)


def _chime(notes, gap, peak, length=0.9):
    """Bell notes struck gap seconds apart, the last ringing longest."""
    total = samples(gap * (len(notes) - 1) + length)
    out = [0.0] * total
    for k, note in enumerate(notes):
        last = k == len(notes) - 1
        sig = bell(freq(note), 0, 1.0 if last else 0.55, length=length if last else 0.35)
        start = samples(gap * k)
        for i, v in enumerate(sig[:total - start]):
            out[start + i] += v
    # The bell's top partials sit above 5 kHz on the highest notes; they are rolled off.
    return _mono(fade(biquad(out, "lowpass", 5000.0, 0.6), 0.001, 0.12), peak)


def star1():
    return _chime(["G5", "C6"], 0.06, 0.6)


def star2():
    return _chime(["A5", "D6"], 0.06, 0.62)


def star3():
    return _chime(["B5", "E6", "G6"], 0.05, 0.65, length=1.1)


def star_up():
    """The star count ticking up: a tiny rising pluck, quick enough to repeat."""
    n = samples(0.14)
    sig = sweep_sine(n, lambda t: 880.0 * (1.0 + 0.5 * min(1.0, t / 0.05)),
                     lambda t: math.exp(-t * 30.0))
    return _mono(fade(sig, 0.002, 0.03), 0.42)


def hook():
    """Rope catch: a short whip of rising noise, then the taut rope's woody twang."""
    rng = random.Random(9)
    n = samples(0.2)
    whip_n = samples(0.06)
    whip = biquad(sweep_bandpass(noise(whip_n, rng), 700.0, 2400.0, 1.6), "lowpass", 2800.0)
    whip = [v * math.sin(math.pi * i / whip_n) for i, v in enumerate(whip)]
    twang = damped_partials(330.0, n - samples(0.04), [(1.0, 0.7, 26.0), (2.0, 0.3, 40.0),
                                                       (3.01, 0.12, 55.0)])
    out = [0.0] * n
    for i, v in enumerate(whip):
        out[i] += v * 1.6
    start = samples(0.04)
    for i, v in enumerate(twang):
        out[start + i] += v
    return _mono(fade(out, 0.001, 0.03), 0.6)


def collide():
    """Board bounce: a low, dull thud with a short knock on top."""
    rng = random.Random(10)
    n = samples(0.22)
    body = sweep_sine(n, lambda t: 70.0 + 90.0 * math.exp(-t * 35.0),
                      lambda t: math.exp(-t * 16.0))
    knock = biquad(noise(samples(0.03), rng), "lowpass", 900.0, 0.7)
    knock = [v * math.exp(-i / SR * 120.0) for i, v in enumerate(knock)]
    out = body[:]
    for i, v in enumerate(knock):
        out[i] += v * 0.9
    return _mono(fade(out, 0.001, 0.04), 0.75)


def finish():
    """Stage finish: a quick horn call up to a held chord over a thump; bright, but shorter and
    plainer than the pass jingle."""
    s = Score(bpm=160, bars=1, loop=False, seed=12)
    for k, note in enumerate(("G4", "C5", "E5")):
        s.play(k * 0.25, brass(freq(note), s.seconds(0.22), 0.9), gain=0.32)
    for note in ("C5", "E5", "G5"):
        s.play(0.75, brass(freq(note), s.seconds(1.2), 1.0), gain=0.22)
    s.play(0.75, pluck(freq("C6"), s.seconds(1.0), 0.8), gain=0.15)
    s.play(0.75, kick(1.0), gain=0.3)
    left, right = s.mix(peak=0.8, lowpass=6500.0)
    return [fade([(a + b) * 0.5 for a, b in zip(left, right)], 0.0, 0.05)]


EFFECTS = {"anniu": anniu, "star1": star1, "star2": star2, "star3": star3, "starUp": star_up,
           "hook": hook, "collide": collide, "finish": finish}
