#!/usr/bin/env python3
"""Regenerates the game's music and effects into assets/audio/*.ogg.

Each sound is rendered, written as a 16-bit WAV, encoded with oggenc (vorbis-tools), decoded
again with oggdec, and the decoded file is checked: no clipping, little energy above 6 kHz,
and for the loops a whole number of bars and a seam as smooth as the music around it. A
sound that fails a check is not written. Usage:

    python3 tools/audio/generate.py [--only NAME,...] [--keep DIR] [--test-data]
"""

import argparse
import multiprocessing
import os
import shutil
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import analyze  # noqa: E402
import effects  # noqa: E402
import music  # noqa: E402
from synth import SR, fade, read_wav, samples, sweep_sine, write_wav  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
QUALITY = "3"
MUSIC_HIGHS_LIMIT = -35.0
EFFECT_HIGHS_LIMIT = -25.0


def render(name):
    if name in music.TRACKS:
        bar, channels = music.TRACKS[name]()
        return channels, bar, MUSIC_HIGHS_LIMIT
    return effects.EFFECTS[name](), None, EFFECT_HIGHS_LIMIT


def encode(wav, ogg, name):
    # A fixed stream serial keeps the files byte-identical from one regeneration to the next.
    serial = str(zlib.crc32(name.encode()) & 0x7FFFFFFF)
    subprocess.run(["oggenc", "-Q", "-q", QUALITY, "--serial", serial, "-o", ogg, wav],
                   check=True)


def decode(ogg, wav):
    subprocess.run(["oggdec", "-Q", "-o", wav, ogg], check=True)


def build(job):
    name, work = job
    channels, bar, highs_limit = render(name)
    wav = os.path.join(work, name + ".wav")
    ogg = os.path.join(work, name + ".ogg")
    back = os.path.join(work, name + ".decoded.wav")
    write_wav(wav, channels, seed=zlib.crc32(name.encode()))
    encode(wav, ogg, name)
    decode(ogg, back)
    rate, decoded = read_wav(back)
    line, problems = analyze.report(name, decoded, bar, highs_limit)
    if rate != SR:
        problems.append(f"{name}: decoded at {rate} Hz")
    if len(decoded[0]) != len(channels[0]):
        problems.append(f"{name}: {len(channels[0])} samples rendered, {len(decoded[0])} decoded")
    size = os.path.getsize(ogg)
    return name, ogg, f"{line}  {size / 1024:6.1f} KiB", problems


def write_test_data(folder):
    """Small clips for the engine's audio tests: an .ogg only, a .wav only, a name with both
    (of different lengths, so a test can tell which was loaded), a longer one for timing with
    room to spare, and a broken file."""
    os.makedirs(folder, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        def tone(seconds_long, f):
            n = samples(seconds_long)
            return [fade(sweep_sine(n, lambda t: f, lambda t: 0.3), 0.005, 0.005)]

        for name, length, f, ext in (("beep", 0.3, 660.0, "ogg"), ("blip", 0.2, 880.0, "wav"),
                                     ("both", 0.25, 440.0, "ogg"), ("both", 0.5, 440.0, "wav"),
                                     ("long", 1.0, 330.0, "ogg")):
            wav = os.path.join(work, f"{name}.{ext}.wav")
            write_wav(wav, tone(length, f))
            if ext == "wav":
                shutil.copy(wav, os.path.join(folder, name + ".wav"))
            else:
                encode(wav, os.path.join(folder, name + ".ogg"), name)
    with open(os.path.join(folder, "broken.ogg"), "w") as f:
        f.write("this is not a sound\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--only", help="comma-separated names to regenerate")
    parser.add_argument("--out", default=os.path.join(REPO, "assets", "audio"))
    parser.add_argument("--keep", help="also keep the rendered and decoded WAVs here")
    parser.add_argument("--test-data", action="store_true",
                        help="write the engine tests' clips into tests/data/audio and stop")
    args = parser.parse_args()
    for tool in ("oggenc", "oggdec"):
        if shutil.which(tool) is None:
            sys.exit(f"{tool} not found: run tools/audio/deps-tools.sh")
    if args.test_data:
        write_test_data(os.path.join(REPO, "tests", "data", "audio"))
        return
    names = list(music.TRACKS) + list(effects.EFFECTS)
    if args.only:
        wanted = args.only.split(",")
        unknown = [n for n in wanted if n not in names]
        if unknown:
            sys.exit(f"unknown sounds: {', '.join(unknown)}")
        names = wanted
    os.makedirs(args.out, exist_ok=True)
    failed = []
    with tempfile.TemporaryDirectory() as work:
        with multiprocessing.Pool(min(len(names), os.cpu_count() or 1)) as pool:
            for name, ogg, line, problems in pool.imap(build, [(n, work) for n in names]):
                print(line)
                for p in problems:
                    print("  PROBLEM", p)
                if problems:
                    failed.append(name)
                    continue
                shutil.copy(ogg, os.path.join(args.out, name + ".ogg"))
        if args.keep:
            os.makedirs(args.keep, exist_ok=True)
            for f in os.listdir(work):
                shutil.copy(os.path.join(work, f), args.keep)
    if failed:
        sys.exit(f"not written: {', '.join(failed)}")


if __name__ == "__main__":
    main()
