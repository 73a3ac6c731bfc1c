#!/usr/bin/env python3
"""Makes the web app's icons (web/icon-192.png, web/icon-512.png) as tools/android/icon.py
makes the launcher's: the hero's hanging pose on the screens' accent orange. Run after the
hero's art changes; the PNGs are committed."""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "art"))
import sdlimage  # noqa: E402

HERO = ROOT / "assets" / "stageRes" / "role" / "1-hang.svg"
BACKGROUND = (255, 178, 56, 255)


def main():
    for size in (192, 512):
        icon = sdlimage.new(size, size, BACKGROUND)
        # Inside the middle 80%, the part a maskable icon keeps.
        hero = sdlimage.load(str(HERO), (int(size * 0.6), int(size * 0.6)))
        w, h = sdlimage.size_of(hero)
        sdlimage.blit(hero, icon, (size - w) // 2, (size - h) // 2)
        out = ROOT / "web" / f"icon-{size}.png"
        sdlimage.save_png(icon, str(out))
        sdlimage.free(hero)
        sdlimage.free(icon)
        print(out.relative_to(ROOT))


if __name__ == "__main__":
    main()
