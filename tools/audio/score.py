"""A score: notes placed on a beat grid into a stereo mix with reverb and echo sends, then
mastered. A looping score wraps every tail round to its start and runs its effects as a
cycle, so the last sample joins the first as if the music simply went on."""

import random

from synth import SR, Stereo, biquad, fade, freq, normalize, pingpong, reverb


class Score:
    def __init__(self, bpm, bars, loop, beats_per_bar=4, seed=1):
        per_beat = SR * 60.0 / bpm
        if loop and abs(per_beat - round(per_beat)) > 1e-9:
            raise ValueError(f"{bpm} bpm is not a whole number of samples per beat")
        self.beat = int(round(per_beat))
        self.beats_per_bar = beats_per_bar
        self.bars = bars
        self.loop = loop
        self.n = bars * beats_per_bar * self.beat
        self.dry = Stereo(self.n, loop)
        self.echo = Stereo(self.n, loop)
        self.verb = Stereo(self.n, loop)
        self.rng = random.Random(seed)

    def bar_length(self):
        """Samples per bar for a loop, None for a one-shot."""
        return self.beat * self.beats_per_bar if self.loop else None

    def seconds(self, beats):
        return beats * self.beat / SR

    def bar(self, b):
        """First beat of bar b, counted from 0."""
        return b * self.beats_per_bar

    def play(self, beat, sig, gain=1.0, pan=0.0, verb=0.0, echo=0.0, humanize=0.0):
        """Places a voice at a beat; humanize is the largest random shift in seconds."""
        start = int(round(beat * self.beat))
        if humanize:
            start += int(round(self.rng.uniform(-humanize, humanize) * SR))
        if self.loop:
            start %= self.n
        else:
            start = max(0, start)
        self.dry.add(start, sig, gain, pan)
        if verb:
            self.verb.add(start, sig, gain * verb, 0.0)
        if echo:
            self.echo.add(start, sig, gain * echo, pan)

    def line(self, start_beat, text, voice, step=0.5, gain=1.0, pan=0.0, verb=0.0, echo=0.0,
             humanize=0.0, accent=None):
        """A melody written one token per step: a note name, '-' to hold, '.' for a rest."""
        tokens = text.split()
        i = 0
        while i < len(tokens):
            tok = tokens[i]
            length = 1
            while i + length < len(tokens) and tokens[i + length] == "-":
                length += 1
            if tok not in ("-", "."):
                vel = accent(i) if accent else 1.0
                sig = voice(freq(tok), self.seconds(length * step), vel)
                self.play(start_beat + i * step, sig, gain, pan, verb, echo, humanize)
            i += length

    def mix(self, peak=0.6, verb_wet=1.0, echo_delay=None, echo_feedback=0.35, lowpass=6500.0):
        """Sends through their effects, a gentle lowpass and rumble filter, then scaled to the
        given peak. Returns (left, right)."""
        cyc = self.loop
        if not cyc:
            # A one-shot grows with its notes; every bus gets room for the effects' tails.
            n = max(len(b.left) for b in (self.dry, self.echo, self.verb)) + int(1.6 * SR)
            for b in (self.dry, self.echo, self.verb):
                b.left.extend([0.0] * (n - len(b.left)))
                b.right.extend([0.0] * (n - len(b.right)))
                b.n = n
        left = self.dry.left[:]
        right = self.dry.right[:]
        if echo_delay:
            # The echo feeds the reverb too, so repeats sit in the same room as the notes.
            el, er = pingpong(self.echo.left, self.echo.right, echo_delay, echo_feedback, cyc)
            left = [a + b for a, b in zip(left, el)]
            right = [a + b for a, b in zip(right, er)]
            self.verb.add_stereo(el, er, 0.5)
        mono = [(a + b) * 0.5 for a, b in zip(self.verb.left, self.verb.right)]
        if any(mono):
            vl, vr = reverb(mono, room=0.82, damp=0.4, periodic=cyc)
            left = [a + b * verb_wet for a, b in zip(left, vl)]
            right = [a + b * verb_wet for a, b in zip(right, vr)]
        out = []
        for side in (left, right):
            side = biquad(side, "lowpass", lowpass, 0.6, periodic=cyc)
            side = biquad(side, "highpass", 35.0, 0.7, periodic=cyc)
            out.append(side)
        out = normalize(peak, *out)
        return out if cyc else trim_tail(*out)


def trim_tail(*sides, floor=10 ** (-60 / 20)):
    """Cuts a one-shot after its last sample above the floor, with a short fade."""
    last = max((i for side in sides for i in range(len(side) - 1, -1, -1)
                if abs(side[i]) > floor), default=0)
    end = min(len(sides[0]), last + int(0.02 * SR))
    return [fade(side[:end], 0.0, 0.02) for side in sides]
