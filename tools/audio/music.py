"""The game's music: three stage tracks, the menu track and the pass jingle. Each track is
a whole number of bars that loops; levels are soft and the top end is rolled off, so they
can run for a long time without wearing on the ear."""

from score import Score
from synth import freq
from voices import bass, bell, kick, lead, mallet, pad, pluck, pluck_bass, shaker, snare


def chord(*names):
    return [freq(n) for n in names]


def bg1():
    """Bright and plucky: D major, 120 bpm, a bouncing arpeggio, a whistled tune on the
    second half."""
    s = Score(bpm=120, bars=16, loop=True, seed=11)
    arps = {
        "D": chord("D4", "A4", "D5", "F#5"), "A": chord("C#4", "A4", "C#5", "E5"),
        "Bm": chord("B3", "F#4", "B4", "D5"), "G": chord("B3", "G4", "B4", "D5"),
        "Em": chord("B3", "G4", "B4", "E5"),
    }
    roots = {"D": "D3", "A": "A2", "Bm": "B2", "G": "G2", "Em": "E2"}
    fifths = {"D": "A2", "A": "E2", "Bm": "F#2", "G": "D3", "Em": "B2"}
    pads = {"D": ("D4", "F#4", "A4"), "A": ("C#4", "E4", "A4"), "Bm": ("D4", "F#4", "B4"),
            "G": ("D4", "G4", "B4"), "Em": ("E4", "G4", "B4")}
    bars = ["D", "A", "Bm", "G", "D", "A", "G", "A",
            "Bm", "G", "D", "A", "Bm", "G", "Em", "A"]
    patterns = [[0, 1, 2, 1, 3, 1, 2, 1], [0, 2, 3, 2, 1, 2, 3, 2]]
    for b, name in enumerate(bars):
        start = s.bar(b)
        second_half = b >= 8
        pattern = patterns[1 if second_half else 0]
        for step, idx in enumerate(pattern):
            accent = 1.0 if step % 2 == 0 else 0.72
            vel = accent * (0.8 if second_half else 1.0)
            s.play(start + step * 0.5, pluck(arps[name][idx], s.seconds(0.5), vel),
                   gain=0.34, pan=-0.35 if step % 2 else 0.3, verb=0.25, echo=0.18,
                   humanize=0.004)
        s.play(start, bass(freq(roots[name]), s.seconds(1.5), 1.0), gain=0.55)
        s.play(start + 1.5, bass(freq(fifths[name]), s.seconds(0.5), 0.7), gain=0.55)
        s.play(start + 2, bass(freq(roots[name]), s.seconds(2.0), 0.9), gain=0.55)
        for k, note in enumerate(pads[name]):
            s.play(start, pad(freq(note), s.seconds(4.0), 1.0, seed=b * 3 + k),
                   gain=0.05, pan=(k - 1) * 0.5, verb=0.5)
        for beat in (0, 2):
            s.play(start + beat, kick(1.0), gain=0.32)
        for beat in (0.5, 1.5, 2.5, 3.5):
            s.play(start + beat, shaker(1.0, seed=b * 4 + int(beat)), gain=0.045, pan=0.25,
                   humanize=0.003)
    tune = ("F#5 - D5 - B4 - - - D5 - B4 - G4 - A4 B4 "
            "A4 - F#4 - A4 - D5 - C#5 - - - E5 - - - "
            "F#5 - E5 D5 B4 - - - D5 - B4 - G4 - - - "
            "E5 - G5 - F#5 - E5 - C#5 - - - . . . .")
    s.line(s.bar(8), tune, lead, gain=0.2, pan=0.05, verb=0.35, echo=0.22, humanize=0.003)
    return s.bar_length(), s.mix(peak=0.6, echo_delay=s.seconds(0.75), echo_feedback=0.3)


def bg2():
    """Driving: A minor, 126 bpm, an eighth-note bass pulse under offbeat stabs, a hollow lead
    in the second half."""
    s = Score(bpm=126, bars=16, loop=True, seed=22)
    stabs = {"Am": chord("A3", "C4", "E4"), "F": chord("A3", "C4", "F4"),
             "C": chord("G3", "C4", "E4"), "G": chord("G3", "B3", "D4"),
             "Em": chord("G3", "B3", "E4"), "E": chord("G#3", "B3", "E4")}
    arp = {"Am": chord("A4", "C5", "E5"), "F": chord("A4", "C5", "F5"),
           "C": chord("G4", "C5", "E5"), "G": chord("G4", "B4", "D5"),
           "Em": chord("G4", "B4", "E5"), "E": chord("G#4", "B4", "E5")}
    roots = {"Am": "A2", "F": "F2", "C": "C3", "G": "G2", "Em": "E2", "E": "E2"}
    bars = ["Am", "F", "C", "G", "Am", "F", "C", "G",
            "F", "G", "Em", "Am", "F", "G", "E", "E"]
    for b, name in enumerate(bars):
        start = s.bar(b)
        root = freq(roots[name])
        for step in range(8):
            octave = 2.0 if step in (3, 7) else 1.0
            vel = 1.0 if step % 2 == 0 else 0.75
            s.play(start + step * 0.5, pluck_bass(root * octave, s.seconds(0.45), vel),
                   gain=0.42, humanize=0.002)
        for beat in range(4):
            s.play(start + beat, kick(1.0), gain=0.4)
            for k, f in enumerate(stabs[name]):
                s.play(start + beat + 0.5, pluck(f, s.seconds(0.25), 0.9, bright=0.45, decay=9.0),
                       gain=0.16, pan=(k - 1) * 0.4, verb=0.2, humanize=0.003)
        for beat in (1, 3):
            s.play(start + beat, snare(1.0, seed=b * 2 + beat), gain=0.16, verb=0.2)
        for step in range(8):
            s.play(start + step * 0.5 + 0.25, shaker(0.8 if step % 2 else 1.0, seed=b * 8 + step),
                   gain=0.035, pan=-0.3)
        if 4 <= b < 8:
            for step in range(8):
                f = arp[name][[0, 1, 2, 1, 0, 1, 2, 1][step]]
                s.play(start + step * 0.5, pluck(f, s.seconds(0.5), 0.7), gain=0.2,
                       pan=0.4 if step % 2 else -0.4, verb=0.2, echo=0.2, humanize=0.003)
    tune = ("A4 - C5 - F5 - E5 - D5 - - - B4 - G4 - "
            "E5 - G5 - B5 - A5 G5 A5 - - - E5 - - - "
            "F5 - E5 - C5 - A4 - B4 - D5 - G5 - F5 - "
            "E5 - - - G#4 - B4 - E5 - - - - - . .")
    s.line(s.bar(8), tune, lead, gain=0.2, pan=0.05, verb=0.3, echo=0.2, humanize=0.003)
    return s.bar_length(), s.mix(peak=0.6, echo_delay=s.seconds(0.75), echo_feedback=0.28)


def bg3():
    """Airy: F lydian, 90 bpm, slow pads, a sub bass and a few bells drifting in echo."""
    s = Score(bpm=90, bars=12, loop=True, seed=33)
    chords = [
        ("F2", ("F3", "A3", "C4", "E4")), ("F2", ("G3", "B3", "D4", "F4")),
        ("E2", ("E3", "G3", "B3", "D4")), ("A2", ("A3", "C4", "E4", "G4")),
        ("D2", ("F3", "A3", "C4", "E4")), ("G2", ("G3", "Bb3", "D4", "F4")),
        ("Bb2", ("Bb3", "D4", "F4", "A4")), ("C3", ("C4", "F4", "G4", "C5")),
        ("F2", ("F3", "A3", "C4", "E4")), ("F2", ("G3", "B3", "D4", "F4")),
        ("Bb2", ("Bb3", "D4", "F4", "A4")), ("C3", ("C4", "E4", "G4", "Bb4")),
    ]
    bell_tones = [
        ("C5", "E5", "A5"), ("B4", "D5", "G5"), ("B4", "E5", "G5"), ("C5", "E5", "A5"),
        ("A4", "D5", "F5"), ("Bb4", "D5", "G5"), ("A4", "D5", "F5"), ("G4", "C5", "F5"),
        ("C5", "E5", "A5"), ("B4", "D5", "G5"), ("A4", "D5", "F5"), ("G4", "C5", "E5"),
    ]
    for b, (root, tones) in enumerate(chords):
        start = s.bar(b)
        for k, note in enumerate(tones):
            s.play(start, pad(freq(note), s.seconds(4.0), 1.0, attack=1.1, release=1.8,
                              seed=b * 5 + k),
                   gain=0.085, pan=(k - 1.5) * 0.4, verb=0.7)
        s.play(start, bass(freq(root), s.seconds(3.6), 1.0), gain=0.4)
        # A few bells per bar on chord tones; the draw is seeded, so the tune is the same
        # at every regeneration.
        beats = sorted(s.rng.sample([0, 1, 1.5, 2, 2.5, 3, 3.5], 2 + (b % 2)))
        for beat in beats:
            note = s.rng.choice(bell_tones[b])
            s.play(start + beat, bell(freq(note), 0, s.rng.uniform(0.6, 1.0)),
                   gain=0.24, pan=s.rng.uniform(-0.6, 0.6), verb=0.6, echo=0.45)
    return s.bar_length(), s.mix(peak=0.55, verb_wet=1.3, echo_delay=s.seconds(0.75),
                                 echo_feedback=0.42, lowpass=5500.0)


def ui():
    """The menu: F major, 100 bpm, a friendly marimba over a round bass; calm enough to sit
    in the stage select for a long time."""
    s = Score(bpm=100, bars=12, loop=True, seed=44)
    voicing = {"F": chord("F4", "A4", "C5"), "Dm": chord("F4", "A4", "D5"),
               "Bb": chord("F4", "Bb4", "D5"), "C": chord("E4", "G4", "C5"),
               "Am": chord("E4", "A4", "C5"), "Gm": chord("D4", "G4", "Bb4")}
    roots = {"F": "F2", "Dm": "D3", "Bb": "Bb2", "C": "C3", "Am": "A2", "Gm": "G2"}
    pads = {"F": ("A3", "C4", "F4"), "Dm": ("A3", "D4", "F4"), "Bb": ("Bb3", "D4", "F4"),
            "C": ("G3", "C4", "E4"), "Am": ("A3", "C4", "E4"), "Gm": ("G3", "Bb3", "D4")}
    bars = ["F", "Dm", "Bb", "C", "F", "Am", "Bb", "C", "Gm", "Am", "Bb", "C"]
    # Marimba rhythm in eighths: chord tone index, or None to rest.
    rhythm = [0, 2, None, 1, 2, None, 1, 2]
    for b, name in enumerate(bars):
        start = s.bar(b)
        for step, idx in enumerate(rhythm):
            if idx is None:
                continue
            vel = 1.0 if step in (0, 3) else 0.75
            s.play(start + step * 0.5, mallet(voicing[name][idx], s.seconds(0.5), vel),
                   gain=0.3, pan=-0.3 + 0.2 * (idx or 0), verb=0.3, humanize=0.004)
        root = freq(roots[name])
        s.play(start, bass(root, s.seconds(1.4), 1.0), gain=0.5)
        s.play(start + 1.5, bass(root, s.seconds(0.5), 0.6), gain=0.5)
        s.play(start + 2.5, bass(root * 1.5, s.seconds(1.4), 0.8), gain=0.5)
        for k, note in enumerate(pads[name]):
            s.play(start, pad(freq(note), s.seconds(4.0), 1.0, seed=b * 3 + k),
                   gain=0.05, pan=(k - 1) * 0.5, verb=0.5)
    tune = ("A5 - - G5 F5 - C5 - E5 - - - . . . . "
            "D5 - F5 - Bb5 - A5 - G5 - - - E5 - - - "
            "D5 - E5 - F5 - G5 - A5 - G5 - E5 - C5 - "
            "D5 - - - F5 - - - G5 - - - E5 - . .")
    s.line(s.bar(4), tune, lambda f, d, v: bell(f, d, v, length=1.4), gain=0.16, pan=0.2,
           verb=0.4, echo=0.3)
    return s.bar_length(), s.mix(peak=0.55, echo_delay=s.seconds(0.75), echo_feedback=0.3,
                                 lowpass=6000.0)


def pass_jingle():
    """The pass jingle: C major, quick and rising, ending on a ringing chord; the happiest
    sound in the game."""
    s = Score(bpm=150, bars=2, loop=False, seed=55)
    run = "C5 E5 G5 C6 E5 G5 C6 E6"
    s.line(0, run, lambda f, d, v: pluck(f, d, v, bright=0.6), step=0.25, gain=0.38, pan=-0.2,
           verb=0.3, echo=0.0, accent=lambda i: 1.0 if i % 2 == 0 else 0.8)
    tune = "G5 - A5 B5 C6 - - - - - - -"
    s.line(2, tune, lead, step=0.5, gain=0.32, pan=0.1, verb=0.35)
    for k, note in enumerate(("C5", "E5", "G5", "C6", "E6")):
        s.play(4 + k * 0.06, bell(freq(note), 0, 0.8, length=2.2), gain=0.16,
               pan=-0.5 + k * 0.25, verb=0.5)
    for k, note in enumerate(("E4", "G4", "C5")):
        s.play(4, pad(freq(note), s.seconds(2.5), 1.0, attack=0.05, release=1.0, seed=k),
               gain=0.1, pan=(k - 1) * 0.5, verb=0.4)
    # The bass walks up with the tune to land on C with the chord.
    s.line(0, "C3 - G2 - A2 - B2 - C3 - - - - - - -", bass, step=0.5, gain=0.5)
    s.play(0, kick(1.0), gain=0.3)
    s.play(4, kick(1.0), gain=0.35)
    return s.bar_length(), s.mix(peak=0.9, echo_delay=None, lowpass=7000.0)


TRACKS = {"bg1": bg1, "bg2": bg2, "bg3": bg3, "ui": ui, "pass": pass_jingle}
LOOPS = {"bg1", "bg2", "bg3", "ui"}
