"""The instruments: each turns a pitch, a length and a velocity into a mono signal with its
own natural tail. Every voice keeps its partials under about 7 kHz and starts and ends with
a short fade, so nothing is harsh and nothing clicks."""

import math
import random

from synth import (SR, adsr, apply, biquad, damped_partials, fade, make_table, noise,
                   samples, sweep_sine, table_osc)

_WARM_SAW = make_table([(k, 0.82 ** (k - 1) / k) for k in range(1, 11)])
_SOFT_SQUARE = make_table([(1, 1.0), (2, 0.08), (3, 0.22), (5, 0.08), (7, 0.03)])
_BRASS = make_table([(k, 1.0 / k) for k in range(1, 9)])


def pluck(f, dur, vel, bright=0.55, decay=3.2):
    """A plucked string: harmonics that die faster the higher they are."""
    n = samples(dur * 1.5 + 0.25)
    parts = [(k, vel * bright ** (k - 1) / k, decay * (1.0 + 0.9 * (k - 1))) for k in range(1, 7)]
    return fade(damped_partials(f, n, parts), 0.003, 0.06)


def mallet(f, dur, vel):
    """A soft marimba: the wooden bar's 1 : 4 : 10 partials, the upper ones short."""
    n = samples(min(1.2, dur + 0.7))
    parts = [(1.0, vel, 4.5), (4.0, vel * 0.16, 15.0), (9.9, vel * 0.035, 34.0)]
    return fade(damped_partials(f, n, parts), 0.0015, 0.08)


def bell(f, dur, vel, length=2.4):
    """A small glass bell with slightly inharmonic partials."""
    n = samples(length)
    parts = [(1.0, vel, 1.7), (2.0, vel * 0.32, 2.6), (2.76, vel * 0.2, 3.8),
             (4.07, vel * 0.08, 5.5), (5.4, vel * 0.04, 7.5)]
    return fade(damped_partials(f, n, parts), 0.0015, 0.2)


def pad(f, dur, vel, attack=0.7, release=1.2, seed=0):
    """Two warm saws a few cents apart, slow in and slow out."""
    rng = random.Random(seed)
    n = samples(dur + release)
    detune = 2.0 ** (7.0 / 1200.0)
    a = table_osc(_WARM_SAW, f * detune, n, rng.random())
    b = table_osc(_WARM_SAW, f / detune, n, rng.random())
    env = adsr(n, attack, 0.6, 0.8, release, dur)
    return [(x + y) * 0.5 * e * vel for x, y, e in zip(a, b, env)]


def bass(f, dur, vel):
    """A round bass: fundamental with a little second and third harmonic for small speakers."""
    n = samples(dur + 0.08)
    parts = [(1.0, vel, 1.4), (2.0, vel * 0.38, 2.4), (3.0, vel * 0.14, 3.6)]
    sig = damped_partials(f, n, parts)
    return fade(sig, 0.006, 0.07)


def pluck_bass(f, dur, vel):
    """A short picked bass for an eighth-note pulse."""
    n = samples(dur + 0.05)
    parts = [(1.0, vel, 4.0), (2.0, vel * 0.5, 7.0), (3.0, vel * 0.24, 10.0),
             (4.0, vel * 0.1, 14.0), (5.0, vel * 0.05, 18.0)]
    return fade(damped_partials(f, n, parts), 0.004, 0.04)


def lead(f, dur, vel):
    """A soft, hollow lead (mostly odd harmonics) with a gentle vibrato on long notes."""
    n = samples(dur + 0.15)
    osc = table_osc(_SOFT_SQUARE, f, n, 0.0, vibrato=(5.0, 9.0, 0.25))
    return [v * e * vel for v, e in zip(osc, adsr(n, 0.025, 0.25, 0.7, 0.14, dur))]


def brass(f, dur, vel):
    """A bright, short horn: a saw through a lowpass, swelling a little."""
    n = samples(dur + 0.18)
    osc = table_osc(_BRASS, f, n, 0.0, vibrato=(5.5, 7.0, 0.2))
    sig = biquad(apply(osc, adsr(n, 0.03, 0.15, 0.75, 0.16, dur)), "lowpass", 2600.0, 0.8)
    return [v * vel for v in sig]


def kick(vel):
    """A soft thump: a sine falling from about 130 Hz to 48 Hz."""
    n = samples(0.32)
    sig = sweep_sine(n, lambda t: 48.0 + 80.0 * math.exp(-t * 28.0),
                     lambda t: vel * math.exp(-t * 10.0))
    return fade(sig, 0.002, 0.03)


def snare(vel, seed=0):
    """A soft snare: banded noise over a short tone."""
    rng = random.Random(seed)
    n = samples(0.22)
    hiss = biquad(noise(n, rng), "bandpass", 1800.0, 0.8)
    body = damped_partials(185.0, n, [(1.0, 0.5, 25.0), (1.5, 0.2, 30.0)])
    sig = [vel * (h * math.exp(-i / SR * 28.0) * 0.9 + b) for i, (h, b) in
           enumerate(zip(hiss, body))]
    return fade(sig, 0.002, 0.04)


def shaker(vel, seed=0):
    """A very short, quiet shake of banded noise."""
    rng = random.Random(seed)
    n = samples(0.07)
    sig = biquad(noise(n, rng), "bandpass", 4200.0, 1.4)
    return fade([vel * v * math.exp(-i / SR * 60.0) for i, v in enumerate(sig)], 0.004, 0.02)
