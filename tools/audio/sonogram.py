"""Draws a WAV file's spectrogram (0-11 kHz, log level) and level curve into a PNG, to look
at a rendered sound when there is no way to listen. Usage: sonogram.py IN.wav OUT.png"""

import cmath
import math
import struct
import sys
import zlib

from synth import read_wav


def fft(x):
    n = len(x)
    if n == 1:
        return x
    even = fft(x[0::2])
    odd = fft(x[1::2])
    tw = [cmath.exp(-2j * math.pi * k / n) * odd[k] for k in range(n // 2)]
    return [even[k] + tw[k] for k in range(n // 2)] + [even[k] - tw[k] for k in range(n // 2)]


def png(path, width, height, pixels):
    stride = width * 3
    raw = b"".join(b"\x00" + bytes(pixels[y * stride:(y + 1) * stride]) for y in range(height))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def main(src, dst, size=1024, width=800):
    rate, chans = read_wav(src)
    mono = [sum(c[i] for c in chans) / len(chans) for i in range(len(chans[0]))]
    hop = max(1, (len(mono) - size) // width)
    bins = size // 4  # up to a quarter of the rate: 11 kHz
    height = 256
    level_h = 60
    pixels = [0] * (width * (height + level_h) * 3)
    window = [0.5 - 0.5 * math.cos(2 * math.pi * i / size) for i in range(size)]
    for x in range(width):
        frame = mono[x * hop:x * hop + size]
        frame += [0.0] * (size - len(frame))
        bins = fft([a * w for a, w in zip(frame, window)])
        for y in range(height):
            b = int(y * bins / height)
            mag = abs(bins[b]) / (size / 4)
            v = max(0.0, min(1.0, (20 * math.log10(mag + 1e-9) + 90) / 90))
            row = height - 1 - y
            i = (row * width + x) * 3
            pixels[i:i + 3] = [int(255 * v), int(255 * v * v), int(255 * (1 - v) * v * 2)]
        r = math.sqrt(sum(a * a for a in frame) / size)
        bar = int(level_h * max(0.0, (20 * math.log10(r + 1e-9) + 60) / 60))
        for yy in range(bar):
            i = ((height + level_h - 1 - yy) * width + x) * 3
            pixels[i:i + 3] = [120, 200, 120]
    png(dst, width, height + level_h, pixels)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
