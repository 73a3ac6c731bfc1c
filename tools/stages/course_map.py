"""docs/stages.png: a small map of every stage's whole course, drawn from the stage
descriptions (tools/stages/chapterK.txt)."""
import math
import pathlib
import sys

import generate

ROOT = pathlib.Path(__file__).resolve().parents[2]


def write(path, stages):
    """docs/stages.png: every stage's whole course as a small map, drawn from its description
    (tools/stages/chapterK.txt), five to a row: floors and boards by kind, rails, hooks and
    sliding hooks with their tracks, spikes (red), moving boards (pink, over their travel), hooks
    that give way (rust), buddies, the start, the fail and success lines."""
    sys.path.insert(0, str(ROOT / "tools" / "art"))
    import sdlimage
    described = {s["id"]: s for s in generate.parse_chapters(generate.DESCRIPTIONS)}
    w, h, label_h, gap, cols = 340, 56, 16, 8, 5
    top, bottom = 6.75, -6.75  # the camera's view in height
    rows = (len(stages) + cols - 1) // cols
    sheet = sdlimage.new(cols * (w + gap) + gap, rows * (h + label_h + gap) + gap, (40, 42, 56, 255))
    font = sdlimage.Font(str(ROOT / "assets" / "fonts" / "wqy-microhei.ttc"), 12)
    # The game's own colours: springy green, plain wooden plank, dull rubber, cracked clay.
    colours = {"board": (60, 196, 124, 255), "board1": (217, 163, 95, 255),
               "board2": (130, 138, 152, 255), "break": (231, 122, 85, 255)}
    for i, n in enumerate(stages):
        st = described.get(n)
        if not st:
            continue
        x0 = gap + (i % cols) * (w + gap)
        y0 = gap + (i // cols) * (h + label_h + gap) + label_h
        left = min([st["start"][0]] + [hk[0] for hk in st["hooks"]]) - 1
        right = st["succ"] + 1
        scale = min(w / (right - left), h / (top - bottom))
        sdlimage.fill(sheet, (x0, y0, w, h), (22, 24, 34, 255))

        def at(x, y):
            return int(x0 + (x - left) * scale), int(y0 + (top - y) * scale)

        def line(p, length, rot, rgba, dotted=False, thick=2):
            steps = max(2, int(length * scale))
            c, s_ = math.cos(math.radians(rot)), math.sin(math.radians(rot))
            for k in range(steps + 1):
                if dotted and k % 4 >= 2:
                    continue
                t = -length / 2 + length * k / steps
                px, py = at(p[0] + c * t, p[1] + s_ * t)
                if x0 <= px < x0 + w and y0 <= py < y0 + h:
                    sdlimage.fill(sheet, (px, py, thick, thick), rgba)

        def dot(p, size, rgba):
            px, py = at(*p)
            if x0 <= px < x0 + w and y0 <= py < y0 + h:
                sdlimage.fill(sheet, (px - size // 2, py - size // 2, size, size), rgba)

        fy = at(0, st["fail"])[1]
        if y0 <= fy < y0 + h:
            sdlimage.fill(sheet, (x0, fy, w, 1), (220, 60, 60, 255))
        sx = at(st["succ"], 0)[0]
        sdlimage.fill(sheet, (min(sx, x0 + w - 2), y0, 2, h), (80, 210, 110, 255))
        for b in st["boards"]:
            line(b["at"], b["len"], b["rot"], colours[b["kind"]], dotted=b["kind"] == "break")
        for t in st["tunnels"]:
            line(t["at"], t["len"], t["rot"], (200, 200, 215, 255), dotted=True)
        for sl in st["slides"]:
            line(sl["at"], sl["len"], sl["rot"], (120, 110, 90, 255), thick=1)
            dot(sl["at"], 4, (250, 220, 80, 255))
        for pc in st.get("pieces", []):
            if pc["kind"] == "spike":
                line(pc["at"], pc["len"] or 2, pc["rot"], (255, 70, 90, 255), thick=3)
            elif pc["kind"] == "mover":
                # Its travel, then the board where it starts.
                travel = pc["fields"].get("_travel", 1)
                line(pc["at"], 2 * travel, pc["fields"].get("_angle", 0), (150, 90, 140, 255),
                     thick=1)
                line(pc["at"], pc["len"] or 2, pc["rot"], (235, 120, 200, 255), thick=3)
            elif pc["kind"] == "fallhook":
                dot(pc["at"], 4, (200, 140, 80, 255))
            else:
                dot(pc["at"], 3, (200, 200, 200, 255))
        for hk in st["hooks"]:
            dot(hk, 4, (250, 240, 200, 255))
        for bd in st["buddies"]:
            dot(bd["at"], 4, (240, 110, 190, 255))
        dot(st["start"], 5, (110, 230, 240, 255))
        label = font.render(f"stage {n}: {st['title']}", (235, 235, 240))
        if label:
            sdlimage.blit(label, sheet, x0, y0 - label_h + 1)
            sdlimage.free(label)
    sdlimage.save_png(sheet, str(path))
    sdlimage.free(sheet)
