"""Checks on a rendered or decoded clip: peak and loudness, how much energy sits in the top
end, and — for a loop — whether the last sample joins the first without a step."""

import math

from synth import SR, biquad

CLIP_LIMIT = 0.98  # a decoded peak above this is as good as clipped


def db(v):
    return 20.0 * math.log10(v) if v > 0 else -200.0


def rms(sig):
    return math.sqrt(sum(v * v for v in sig) / max(1, len(sig)))


def seam_ratio(sig):
    """The step across the loop point against the signal's own steps: the 99.9th percentile
    of |x[i+1] - x[i]|. Near or below 1 the seam is as smooth as the music around it."""
    steps = sorted(abs(b - a) for a, b in zip(sig, sig[1:]))
    typical = steps[int(0.999 * (len(steps) - 1))] or 1e-9
    return abs(sig[0] - sig[-1]) / typical


def level_jump_db(sig, at, window_s=0.01):
    """Loudness of the 10 ms after a point against the 10 ms before it (wrapping round)."""
    w = int(window_s * SR)
    before = [sig[(at - w + i) % len(sig)] for i in range(w)]
    after = [sig[(at + i) % len(sig)] for i in range(w)]
    return db(rms(after)) - db(rms(before))


def seam_excess_db(sig, bar):
    """How much louder the loop point's jump is than the loudest jump at any other bar line.
    A loop starts on a downbeat, so it may jump as much as a bar line does, and no more."""
    others = [level_jump_db(sig, b) for b in range(bar, len(sig), bar)]
    return level_jump_db(sig, 0) - max(others)


def high_share_db(sig, corner=6000.0):
    """Energy above the corner frequency relative to all energy, in dB (a fourth-order
    highpass, so what lies an octave below hardly counts)."""
    top = biquad(biquad(sig, "highpass", corner, 0.54), "highpass", corner, 1.31)
    return db(rms(top) / max(rms(sig), 1e-12))


def report(name, channels, bar=None, highs_limit=-25.0):
    """Summary of a clip; bar is the length of a bar in samples for a loop, None for a
    one-shot. Returns (one-line summary, list of problems)."""
    problems = []
    pk = max(max(abs(v) for v in ch) for ch in channels)
    level = db(max(rms(ch) for ch in channels))
    highs = max(high_share_db(ch) for ch in channels)
    line = (f"{name:8s} {len(channels[0]) / SR:6.2f}s  peak {db(pk):6.1f} dBFS  "
            f"rms {level:6.1f} dBFS  >6k {highs:6.1f} dB")
    if pk >= CLIP_LIMIT:
        problems.append(f"{name}: peak {pk:.3f} clips")
    if bar:
        seam = max(seam_ratio(ch) for ch in channels)
        excess = max(seam_excess_db(ch, bar) for ch in channels)
        line += f"  seam step {seam:4.2f}x  seam vs bar lines {excess:+5.1f} dB"
        if not 20.0 <= len(channels[0]) / SR <= 40.0:
            problems.append(f"{name}: a loop of {len(channels[0]) / SR:.1f} s, not 20-40 s")
        if len(channels[0]) % bar:
            problems.append(f"{name}: {len(channels[0])} samples is not a whole number of bars")
        if seam > 1.0:
            problems.append(f"{name}: loop seam steps {seam:.2f}x the signal's largest steps")
        if excess > 3.0:
            problems.append(f"{name}: the loop point jumps {excess:.1f} dB more than a bar line")
    if highs > highs_limit:
        problems.append(f"{name}: {highs:.1f} dB of its energy above 6 kHz is too bright")
    return line, problems
