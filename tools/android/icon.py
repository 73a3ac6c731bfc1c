#!/usr/bin/env python3
"""Makes the Android launcher icons (android/app/src/main/res/mipmap-*/ic_launcher.png) from
the game's own art: the hero's hanging pose on the accent colour of the screens, rasterised
with the game's SVG loader. Run after the hero's art changes; the PNGs are committed."""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "art"))
import sdlimage  # noqa: E402

HERO = ROOT / "assets" / "stageRes" / "role" / "1-hang.svg"
RES = ROOT / "android" / "app" / "src" / "main" / "res"
SIZES = {"mdpi": 48, "hdpi": 72, "xhdpi": 96, "xxhdpi": 144, "xxxhdpi": 192}
BACKGROUND = (255, 178, 56, 255)  # the screens' accent orange


def main():
    for density, size in SIZES.items():
        icon = sdlimage.new(size, size, BACKGROUND)
        hero = sdlimage.load(str(HERO), (int(size * 0.8), int(size * 0.8)))
        w, h = sdlimage.size_of(hero)
        sdlimage.blit(hero, icon, (size - w) // 2, (size - h) // 2)
        out = RES / f"mipmap-{density}" / "ic_launcher.png"
        out.parent.mkdir(parents=True, exist_ok=True)
        sdlimage.save_png(icon, str(out))
        sdlimage.free(hero)
        sdlimage.free(icon)
        print(out.relative_to(ROOT))


if __name__ == "__main__":
    main()
