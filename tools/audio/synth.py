"""Building blocks of the sound generator: oscillators, envelopes, filters, a small reverb,
mixing and WAV writing. Python standard library only; signals are lists of floats at SR."""

import cmath
import math
import random
import struct
import wave

SR = 44100

_NOTE_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'C4' -> 60, 'F#3' -> 54, 'Bb2' -> 46."""
    step = _NOTE_STEPS[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        step += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + step


def freq(note):
    m = midi(note) if isinstance(note, str) else note
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def seconds(n):
    return n / SR


def samples(s):
    return int(round(s * SR))


# ---- oscillators -------------------------------------------------------------------------

def damped_partials(f, n, parts, limit=7000.0):
    """Sum of decaying sines: parts are (ratio, amplitude, decay per second). Partials above
    limit Hz are left out, which keeps every voice soft at the top."""
    out = [0.0] * n
    for ratio, amp, decay in parts:
        pf = f * ratio
        if pf >= limit or amp == 0.0:
            continue
        # A rotating, shrinking phasor: one complex multiply per sample.
        r = cmath.exp(complex(-decay / SR, 2.0 * math.pi * pf / SR))
        z = complex(amp, 0.0)
        for i in range(n):
            out[i] += z.imag
            z *= r
    return out


def sweep_sine(n, f_of_t, amp_of_t):
    """A sine whose frequency and amplitude follow functions of time in seconds."""
    out = [0.0] * n
    phase = 0.0
    step = 2.0 * math.pi / SR
    for i in range(n):
        t = i / SR
        out[i] = amp_of_t(t) * math.sin(phase)
        phase += step * f_of_t(t)
    return out


def make_table(harmonics, size=4096):
    """One cycle holding the given (harmonic number, amplitude) pairs, peak 1."""
    table = [0.0] * size
    for h, a in harmonics:
        w = 2.0 * math.pi * h / size
        for i in range(size):
            table[i] += a * math.sin(w * i)
    peak = max(abs(v) for v in table) or 1.0
    return [v / peak for v in table]


def table_osc(table, f, n, phase=0.0, vibrato=None):
    """Reads a cycle table at f Hz with linear interpolation. vibrato is (rate Hz, depth in
    cents, delay s) or None."""
    size = len(table)
    mask = size - 1
    inc = f * size / SR
    p = phase * size
    out = [0.0] * n
    if vibrato is None:
        for i in range(n):
            ip = int(p)
            fr = p - ip
            a = table[ip & mask]
            out[i] = a + (table[(ip + 1) & mask] - a) * fr
            p += inc
            if p >= size:
                p -= size
        return out
    rate, cents, delay = vibrato
    depth = 2.0 ** (cents / 1200.0) - 1.0
    start = samples(delay)
    ramp = samples(0.3)
    w = 2.0 * math.pi * rate / SR
    for i in range(n):
        ip = int(p)
        fr = p - ip
        a = table[ip & mask]
        out[i] = a + (table[(ip + 1) & mask] - a) * fr
        k = i - start
        if k > 0:
            p += inc * (1.0 + depth * min(1.0, k / ramp) * math.sin(w * k))
        else:
            p += inc
        if p >= size:
            p -= size
    return out


def noise(n, rng, amp=1.0):
    return [rng.uniform(-amp, amp) for _ in range(n)]


# ---- envelopes ---------------------------------------------------------------------------

def fade(sig, attack_s=0.002, release_s=0.02):
    """Raised-cosine fade in and out, so no voice starts or stops with a step."""
    n = len(sig)
    a = min(samples(attack_s), n // 2)
    r = min(samples(release_s), n - a)
    for i in range(a):
        sig[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    for i in range(r):
        sig[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / r)
    return sig


def adsr(n, attack, decay, sustain, release, hold):
    """Attack, decay to the sustain level, held until hold seconds, then a release from
    whatever level was reached; n samples in all (zero after the release)."""
    a = max(1, samples(attack))
    d = max(1, samples(decay))
    h = max(1, samples(hold))
    r = max(1, samples(release))

    def held(i):
        if i < a:
            return 0.5 - 0.5 * math.cos(math.pi * i / a)
        if i < a + d:
            return 1.0 + (sustain - 1.0) * (i - a) / d
        return sustain

    env = [held(i) for i in range(min(n, h))]
    at_release = held(h)
    for k in range(n - len(env)):
        env.append(at_release * (0.5 + 0.5 * math.cos(math.pi * k / r)) if k < r else 0.0)
    return env


def apply(sig, env):
    return [s * e for s, e in zip(sig, env)]


# ---- filters (periodic=True runs the loop twice and keeps the second pass, so a filter's
# state at the start of a loop is the state at its end: the seam stays continuous) ----------

def _two_passes(sig, periodic):
    return sig + sig if periodic else sig


def _second_pass(out, n, periodic):
    return out[n:] if periodic else out


def biquad(sig, kind, f0, q=0.707, periodic=False):
    """RBJ cookbook biquad: 'lowpass', 'highpass' or 'bandpass'."""
    w0 = 2.0 * math.pi * f0 / SR
    alpha = math.sin(w0) / (2.0 * q)
    cw = math.cos(w0)
    if kind == "lowpass":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
    elif kind == "highpass":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
    elif kind == "bandpass":
        b0, b1, b2 = alpha, 0.0, -alpha
    else:
        raise ValueError(kind)
    a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    n = len(sig)
    src = _two_passes(sig, periodic)
    out = [0.0] * len(src)
    x1 = x2 = y1 = y2 = 0.0
    for i, x in enumerate(src):
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return _second_pass(out, n, periodic)


def sweep_bandpass(sig, f_start, f_end, q=1.0):
    """A bandpass whose centre glides exponentially from f_start to f_end over the signal."""
    n = len(sig)
    out = [0.0] * n
    x1 = x2 = y1 = y2 = 0.0
    for i, x in enumerate(sig):
        f0 = f_start * (f_end / f_start) ** (i / max(1, n - 1))
        w0 = 2.0 * math.pi * f0 / SR
        alpha = math.sin(w0) / (2.0 * q)
        a0 = 1 + alpha
        y = (alpha * x - alpha * x2 + 2 * math.cos(w0) * y1 - (1 - alpha) * y2) / a0
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def reverb(mono, room=0.8, damp=0.35, periodic=False):
    """A small Schroeder reverb: four damped combs in parallel, then two allpasses per side.
    Mono in, (left, right) out, wet only."""
    n = len(mono)
    src = _two_passes(mono, periodic)
    m = len(src)
    comb_lengths = [1557, 1617, 1491, 1422]
    feedback = 0.70 + 0.28 * room
    combs = [[0.0] * c for c in comb_lengths]
    idx = [0, 0, 0, 0]
    lp = [0.0, 0.0, 0.0, 0.0]
    left = [0.0] * m
    right = [0.0] * m
    for i in range(m):
        x = src[i] * 0.25
        outs = [0.0, 0.0, 0.0, 0.0]
        for c in range(4):
            buf = combs[c]
            j = idx[c]
            y = buf[j]
            lp[c] = y * (1.0 - damp) + lp[c] * damp
            buf[j] = x + lp[c] * feedback
            idx[c] = j + 1 if j + 1 < comb_lengths[c] else 0
            outs[c] = y
        left[i] = outs[0] + outs[1] - outs[2] + outs[3]
        right[i] = outs[0] - outs[1] + outs[2] + outs[3]
    left = _allpass(_allpass(left, 556), 441)
    right = _allpass(_allpass(right, 579), 464)
    return _second_pass(left, n, periodic), _second_pass(right, n, periodic)


def _allpass(sig, length, g=0.5):
    buf = [0.0] * length
    j = 0
    out = [0.0] * len(sig)
    for i, x in enumerate(sig):
        b = buf[j]
        y = b - x
        buf[j] = x + b * g
        j = j + 1 if j + 1 < length else 0
        out[i] = y
    return out


def pingpong(left, right, delay_s, feedback=0.35, periodic=False):
    """Stereo echo bouncing between sides; returns the wet (left, right)."""
    n = len(left)
    d = samples(delay_s)
    srcl = _two_passes(left, periodic)
    srcr = _two_passes(right, periodic)
    m = len(srcl)
    wl = [0.0] * m
    wr = [0.0] * m
    for i in range(d, m):
        # Each side echoes the mix of the other's echo and its own dry input.
        wl[i] = (srcr[i - d] + wr[i - d]) * feedback
        wr[i] = (srcl[i - d] + wl[i - d]) * feedback
    return _second_pass(wl, n, periodic), _second_pass(wr, n, periodic)


# ---- mixing ------------------------------------------------------------------------------

class Stereo:
    """A stereo mix bus of fixed length; voices past the end either wrap round to the start
    (a loop: the tail of the last bar sounds over the first) or extend the buffer."""

    def __init__(self, n, wrap):
        self.n = n
        self.wrap = wrap
        self.left = [0.0] * n
        self.right = [0.0] * n

    def add(self, start, sig, gain=1.0, pan=0.0):
        angle = (pan + 1.0) * math.pi / 4.0
        gl = math.cos(angle) * gain * math.sqrt(2.0)
        gr = math.sin(angle) * gain * math.sqrt(2.0)
        pos = start
        rest = sig
        while rest:
            if pos >= self.n:
                if self.wrap:
                    pos -= self.n
                else:
                    grow = pos + len(rest) - self.n
                    self.left.extend([0.0] * grow)
                    self.right.extend([0.0] * grow)
                    self.n += grow
            take = min(len(rest), self.n - pos)
            seg = rest[:take]
            end = pos + take
            self.left[pos:end] = [a + b * gl for a, b in zip(self.left[pos:end], seg)]
            self.right[pos:end] = [a + b * gr for a, b in zip(self.right[pos:end], seg)]
            rest = rest[take:]
            pos += take

    def add_stereo(self, left, right, gain=1.0):
        for side, sig in ((self.left, left), (self.right, right)):
            for i in range(min(len(sig), len(side))):
                side[i] += sig[i] * gain


def peak(*sigs):
    return max(max((abs(v) for v in s), default=0.0) for s in sigs)


def normalize(target, *sigs):
    p = peak(*sigs) or 1.0
    g = target / p
    return [[v * g for v in s] for s in sigs]


def write_wav(path, channels, seed=1):
    """16-bit PCM with triangular dither; channels is a list of equal-length signals."""
    rng = random.Random(seed)
    n = len(channels[0])
    frames = bytearray()
    pack = struct.Struct("<h").pack
    for i in range(n):
        for ch in channels:
            v = ch[i] * 32767.0 + rng.random() - rng.random()
            v = max(-32768, min(32767, int(round(v))))
            frames += pack(v)
    with wave.open(path, "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(bytes(frames))


def read_wav(path):
    """Returns (rate, [channel signals in -1..1])."""
    with wave.open(path, "rb") as w:
        nch = w.getnchannels()
        width = w.getsampwidth()
        rate = w.getframerate()
        raw = w.readframes(w.getnframes())
    if width != 2:
        raise ValueError(f"{path}: {8 * width}-bit samples, expected 16")
    values = struct.unpack(f"<{len(raw) // 2}h", raw)
    return rate, [[v / 32768.0 for v in values[c::nch]] for c in range(nch)]
