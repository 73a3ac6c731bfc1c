#!/usr/bin/env python3
"""Checks the generated art and draws contact sheets.

    python3 tools/art/check.py            # check every generated file, write docs/art-*.png
    python3 tools/art/check.py --no-sheets

For every SVG listed in tools/art/generated.txt:
  1. it parses as XML and uses only elements and attributes the game's loader reads
     (no text, filters, masks, clip paths, <use>, CSS);
  2. SDL_image (nanosvg, the game's loader) rasterises it at its declared size;
  3. where rsvg-convert is installed (tools/art/deps-tools.sh), the nanosvg picture is
     compared with librsvg's: a large difference means nanosvg misreads something.
Every .json next to a sprite must hold pixelsPerUnit 100 and a pivot inside 0..1.
Exit status 1 on any failure.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(ROOT, "assets")
DOCS = os.path.join(ROOT, "docs")
FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

import sdlimage as sdl  # noqa: E402
from skins import SKINS  # noqa: E402

NS = "{http://www.w3.org/2000/svg}"
ALLOWED = {
    "svg": {"xmlns", "width", "height", "viewBox"},
    "defs": set(),
    # No opacity on groups: nanosvg applies it to each child, so overlaps show through.
    "g": {"transform", "fill", "stroke", "stroke-width"},
    "linearGradient": {"id", "x1", "y1", "x2", "y2", "gradientUnits", "gradientTransform"},
    "radialGradient": {"id", "cx", "cy", "r", "fx", "fy", "gradientUnits", "gradientTransform"},
    "stop": {"offset", "stop-color", "stop-opacity"},
}
SHAPE_ATTRS = {"fill", "fill-opacity", "fill-rule", "stroke", "stroke-width", "stroke-opacity",
               "stroke-linejoin", "stroke-linecap", "stroke-miterlimit", "opacity", "transform"}
SHAPES = {"path": {"d"}, "rect": {"x", "y", "width", "height", "rx", "ry"},
          "circle": {"cx", "cy", "r"}, "ellipse": {"cx", "cy", "rx", "ry"},
          "polygon": {"points"}, "polyline": {"points"}, "line": {"x1", "y1", "x2", "y2"}}
for _tag, _attrs in SHAPES.items():
    ALLOWED[_tag] = _attrs | SHAPE_ATTRS

DIFF_LIMIT = 6.0  # mean absolute channel difference (0..255) between nanosvg and librsvg
# The two rasterisers sample half a pixel apart; on a sprite that is one soft ramp from
# edge to edge (the trail dot) that alone makes a difference of about 7.
DIFF_LIMITS = {"stageRes/effect/trail.svg": 10.0}


def generated():
    with open(os.path.join(HERE, "generated.txt"), encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip()]


def check_xml(path):
    problems = []
    root = ET.parse(path).getroot()
    for el in root.iter():
        tag = el.tag.replace(NS, "")
        if tag not in ALLOWED:
            problems.append(f"element <{tag}> is not read by the game's loader")
            continue
        for attr in el.attrib:
            if attr not in ALLOWED[tag]:
                problems.append(f"<{tag}> attribute {attr} is not allowed")
    w, h = root.get("width"), root.get("height")
    if not w or not h:
        problems.append("missing width or height")
    return problems, (float(w or 0), float(h or 0))


def check_meta(path):
    with open(path, encoding="utf-8") as f:
        meta = json.load(f)
    problems = []
    if "pivot" in meta or "pixelsPerUnit" in meta:
        if meta.get("pixelsPerUnit") != 100:
            problems.append("pixelsPerUnit is not 100")
        pivot = meta.get("pivot", [0.5, 0.5])
        if len(pivot) != 2 or not all(0 <= p <= 1 for p in pivot):
            problems.append(f"pivot {pivot} outside 0..1")
    return problems


def _blocks(surface, block=3):
    """Premultiplied colour and alpha averaged over block x block squares, so that
    the two rasterisers' sub-pixel offsets along soft edges do not count."""
    w, h = sdl.size_of(surface)
    px = sdl.pixels(surface)
    row_step = 2 if w * h > 200000 else 1
    out = []
    for by in range(0, h - block + 1, block * row_step):
        for bx in range(0, w - block + 1, block):
            acc = [0, 0, 0, 0]
            for y in range(by, by + block):
                i = (y * w + bx) * 4
                for _ in range(block):
                    a = px[i + 3]
                    acc[0] += px[i] * a
                    acc[1] += px[i + 1] * a
                    acc[2] += px[i + 2] * a
                    acc[3] += a * 255
                    i += 4
            out.append(acc)
    return out


def mean_diff(a, b):
    """Mean absolute difference (0..255) of two same-sized ARGB surfaces."""
    if sdl.size_of(a) != sdl.size_of(b):
        return 255.0
    ba, bb = _blocks(a), _blocks(b)
    n = len(ba) * 4 * 9 * 255
    total = sum(abs(x - y) for pa, pb in zip(ba, bb) for x, y in zip(pa, pb))
    return total / max(1, n)


def check_all(compare):
    failures = []
    rsvg = shutil.which("rsvg-convert") if compare else None
    tmp = tempfile.mkdtemp(prefix="art-check-")
    diffs = []
    for rel in generated():
        path = os.path.join(ASSETS, rel)
        if rel.endswith(".json"):
            for p in check_meta(path):
                failures.append(f"{rel}: {p}")
            continue
        problems, (w, h) = check_xml(path)
        failures.extend(f"{rel}: {p}" for p in problems)
        surface = sdl.load(path)
        if sdl.size_of(surface) != (round(w), round(h)):
            failures.append(f"{rel}: loader size {sdl.size_of(surface)} != {w}x{h}")
        if rsvg:
            png = os.path.join(tmp, "ref.png")
            subprocess.run([rsvg, "-w", str(round(w)), "-h", str(round(h)), "-o", png, path],
                           check=True)
            ref = sdl.load(png)
            d = mean_diff(surface, ref)
            diffs.append((d, rel))
            if d > DIFF_LIMITS.get(rel, DIFF_LIMIT):
                failures.append(f"{rel}: nanosvg and librsvg differ by {d:.1f}")
            sdl.free(ref)
        sdl.free(surface)
    shutil.rmtree(tmp, ignore_errors=True)
    diffs.sort(reverse=True)
    return failures, diffs


# --- contact sheets -------------------------------------------------------------------

class Sheet:
    """Cells laid out left to right in rows; each cell a picture with its name below."""

    def __init__(self, width, backdrop=None, cell=(170, 190), max_pic=(160, 160)):
        self.width = width
        self.cell = cell
        self.max_pic = max_pic
        self.backdrop = backdrop
        self.items = []
        self.font = sdl.Font(FONT, 12)
        self.title_font = sdl.Font(FONT, 18)

    def row(self, title, rels, max_pic=None, cell=None):
        self.items.append((title, rels, max_pic or self.max_pic, cell or self.cell))

    def render(self, out):
        layout, y = [], 0
        for title, rels, max_pic, cell in self.items:
            per_row = max(1, self.width // cell[0])
            rows = (len(rels) + per_row - 1) // per_row
            layout.append((y, title, rels, max_pic, cell, per_row))
            y += 30 + rows * cell[1]
        sheet = sdl.new(self.width, y, (236, 238, 244, 255))
        if self.backdrop and os.path.exists(os.path.join(ASSETS, self.backdrop + ".svg")):
            bg = sdl.load(os.path.join(ASSETS, self.backdrop + ".svg"), (self.width, y))
            sdl.blit(bg, sheet, 0, 0)
            sdl.free(bg)
        for top, title, rels, max_pic, cell, per_row in layout:
            self._text(self.title_font, title, sheet, 8, top + 4)
            for i, rel in enumerate(rels):
                cx = (i % per_row) * cell[0]
                cy = top + 30 + (i // per_row) * cell[1]
                self._cell(sheet, rel, cx, cy, max_pic, cell)
        sdl.save_png(sheet, out)
        sdl.free(sheet)

    def _cell(self, sheet, rel, x, y, max_pic, cell):
        path = os.path.join(ASSETS, rel + ".svg")
        _, (w, h) = check_xml(path)
        k = min(1.0, max_pic[0] / w, max_pic[1] / h)
        size = (max(1, round(w * k)), max(1, round(h * k)))
        pic = sdl.load(path, size) if k < 1 else sdl.load(path)
        sdl.blit(pic, sheet, x + (cell[0] - size[0]) // 2, y + 4 + (max_pic[1] - size[1]) // 2)
        sdl.free(pic)
        name = rel.split("/", 1)[1] if rel.count("/") > 1 else rel
        self._text(self.font, name[-26:] + ("" if k >= 1 else f" ({k:.2f}x)"), sheet, x + 6,
                   y + max_pic[1] + 8)

    @staticmethod
    def _text(font, text, sheet, x, y):
        label = font.render(text)
        if label:
            sdl.blit(label, sheet, x, y)
            sdl.free(label)


def sheets():
    import generate
    cat = generate.build()
    by_group = {}
    for e in cat.entries:
        by_group.setdefault(e.group, []).append(e.path)
    os.makedirs(DOCS, exist_ok=True)

    hero_sheet = Sheet(1190, backdrop="stageRes/bg/bg1", cell=(85, 125), max_pic=(104, 100))
    for sid in range(1, len(SKINS) + 1):
        rels = [p for p in by_group.get("hero", []) if p.split("/")[-1].split("-")[0] == str(sid)]
        hero_sheet.row(f"skin {sid}", rels, cell=(120, 125))
    hero_sheet.render(os.path.join(DOCS, "art-sheet-hero.png"))

    stage_sheet = Sheet(1400, backdrop="stageRes/bg/bg2", cell=(215, 130), max_pic=(205, 100))
    for g in ("hook", "rope", "board", "tunnel", "line", "guide", "buddy", "effect"):
        stage_sheet.row(g, by_group.get(g, []))
    stage_sheet.row("backgrounds", by_group.get("bg", []), max_pic=(200, 360), cell=(215, 390))
    stage_sheet.render(os.path.join(DOCS, "art-sheet.png"))

    ui_sheet = Sheet(1400, cell=(190, 200), max_pic=(180, 170))
    for g in ("button", "icon", "common", "stagePanel", "balance", "starPanel", "skinPanel",
              "heads", "rankList"):
        ui_sheet.row(g, by_group.get(g, []))
    ui_sheet.row("uirole (skins 1 and 2 of 12)",
                 [p for p in by_group.get("uirole", []) if p.split("/")[-1][:2] in ("1-", "2-")])
    ui_sheet.render(os.path.join(DOCS, "art-sheet-ui.png"))


def look(rels, zoom, out):
    """Draws the given sprites side by side at a zoom, for a close look."""
    pics = []
    for rel in rels:
        path = os.path.join(ASSETS, rel + ".svg")
        _, (w, h) = check_xml(path)
        pics.append(sdl.load(path, (round(w * zoom), round(h * zoom))))
    width = sum(sdl.size_of(p)[0] + 10 for p in pics) + 10
    height = max(sdl.size_of(p)[1] for p in pics) + 20
    sheet = sdl.new(width, height, (200, 214, 232, 255))
    x = 10
    for p in pics:
        sdl.blit(p, sheet, x, 10)
        x += sdl.size_of(p)[0] + 10
        sdl.free(p)
    sdl.save_png(sheet, out)


def scene(out, k=0.5):
    """A mock play field per background at the desktop window's scale (375 x 675):
    hooks in their three looks, the hero hanging on a rope, boards, a tunnel, a buddy,
    the lines and the in-stage overlay, with offset shadows as the game draws them."""
    pieces = [
        # sprite, x, y (centre, design px from the top left), width, height (None: own size)
        ("stageRes/hook/normal", 150, 300), ("stageRes/hook/normal", 600, 260),
        ("stageRes/hook/hooked", 380, 420), ("stageRes/hook/normal", 560, 560),
        ("stageRes/hook/selected", 560, 560),
        ("stageRes/rope/rope1", 380, 520, 12, 200),
        ("stageRes/role/1-hang", 380, 620),
        ("stageRes/board/board-normal", 170, 860, 260, 44),
        ("stageRes/board/board1-big", 470, 1000, 200, 44),
        ("stageRes/board/broken", 600, 760, 180, 44),
        ("stageRes/board/damaged", 140, 1130, 180, 44),
        ("stageRes/tunnel/tunnel", 380, 1180, 300, 48),
        ("stageRes/buddy/bubble", 640, 420), ("stageRes/role/3-wave1", 640, 428),
        ("stageRes/buddy/help-1", 660, 330),
        ("stageRes/role/5-ball", 260, 720), ("stageRes/role/9-jump", 90, 650),
        ("stageRes/line/succ", 720, 900, 40, 900), ("stageRes/line/succFlag", 700, 410),
        ("stageRes/line/fail", 375, 1300, 750, 120),
    ]
    overlay = [("ui/stagePanel/progress-back", 300, 70), ("ui/stagePanel/progress-fill", 245, 70,
                                                            330, 36),
               ("ui/stagePanel/progress-flag", 520, 60), ("ui/common/chip-star", 620, 70),
               ("ui/stagePanel/buddy-rescued", 60, 160), ("ui/stagePanel/buddy-unrescue", 140, 160),
               ("ui/button/video", 620, 1200)]
    shadow = (10, -10)
    cells = []
    for bg in range(1, 5):
        field = sdl.load(os.path.join(ASSETS, f"stageRes/bg/bg{bg}.svg"),
                         (round(750 * k), round(1350 * k)))
        for with_shadow in (True, False):
            for piece in pieces:
                _place(field, piece, k, shadow if with_shadow else None)
        for piece in overlay:
            _place(field, piece, k, None)
        cells.append(field)
    w, h = sdl.size_of(cells[0])
    sheet = sdl.new(4 * w + 50, h + 20, (40, 44, 70, 255))
    for i, cell in enumerate(cells):
        sdl.blit(cell, sheet, 10 + i * (w + 10), 10)
        sdl.free(cell)
    sdl.save_png(sheet, out)


def _place(field, piece, k, shadow):
    rel, x, y = piece[:3]
    path = os.path.join(ASSETS, rel + ".svg")
    _, (w, h) = check_xml(path)
    if len(piece) > 3:
        w, h = piece[3], piece[4]
    pic = sdl.load(path, (max(1, round(w * k)), max(1, round(h * k))))
    if shadow:
        if "/bg/" in rel or "/line/" in rel or "selected" in rel:
            sdl.free(pic)
            return
        sdl.tint(pic, (0, 0, 0), 70)
        x, y = x + shadow[0], y - shadow[1]
    pw, ph = sdl.size_of(pic)
    sdl.blit(pic, field, round(x * k - pw / 2), round(y * k - ph / 2))
    sdl.free(pic)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--no-sheets", action="store_true")
    parser.add_argument("--no-compare", action="store_true")
    parser.add_argument("--look", nargs="+", metavar="PATH",
                        help="only draw these sprites at --zoom into --out")
    parser.add_argument("--zoom", type=float, default=4)
    parser.add_argument("--out", default="/tmp/art-look.png")
    args = parser.parse_args()
    if args.look:
        look(args.look, args.zoom, args.out)
        return
    failures, diffs = check_all(compare=not args.no_compare)
    if diffs:
        print("largest nanosvg/librsvg differences:")
        for d, rel in diffs[:8]:
            print(f"  {d:5.2f}  {rel}")
    if not args.no_sheets:
        sheets()
        scene(os.path.join(DOCS, "art-scene.png"))
    for f in failures:
        print("FAIL", f)
    count = len(generated())
    print(f"{count - len(failures)} passed, {len(failures)} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
