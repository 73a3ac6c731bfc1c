#!/usr/bin/env python3
"""Writes the game's vector art into assets/ and the path list into tools/art/README.md.

    python3 tools/art/generate.py            # write everything
    python3 tools/art/generate.py --check    # fails when a written file is out of date
    python3 tools/art/generate.py --dry-run  # only build and list, write nothing

Standard library only. The output is deterministic: running it twice gives the same
files, so the committed SVGs always match this script.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))

import catalog  # noqa: E402
import hero  # noqa: E402
import stage  # noqa: E402
import effects  # noqa: E402
import ui  # noqa: E402
import backgrounds  # noqa: E402
import outputs  # noqa: E402
from skins import SKINS  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(ROOT, "assets")
MANIFEST = os.path.join(HERE, "generated.txt")
README = os.path.join(HERE, "README.md")
LIST_BEGIN = "<!-- generated list: begin -->"
LIST_END = "<!-- generated list: end -->"

GROUP_TITLES = [
    ("hero", "Hero poses per skin (stageRes/role)"),
    ("skins", "Skin table"),
    ("rope", "Ropes per skin"),
    ("hook", "Hooks"),
    ("board", "Boards"),
    ("tunnel", "Tunnels"),
    ("spike", "Spikes"),
    ("line", "Success and fail lines"),
    ("guide", "Guide"),
    ("buddy", "Buddies"),
    ("effect", "Effects"),
    ("bg", "Backgrounds"),
    ("button", "Buttons"),
    ("icon", "Icons"),
    ("common", "Shared UI pieces"),
    ("stagePanel", "In-stage panel"),
    ("balance", "Result panel"),
    ("starPanel", "Stage select panel"),
    ("skinPanel", "Skin panel"),
    ("heads", "Head pictures"),
    ("uirole", "Large hero pictures for the UI"),
    ("rankList", "Rank list"),
]


def build():
    cat = catalog.Catalog()
    hero.add_all(cat)
    cat.add_text("stageRes/role/skins", {
        "skins": [{"id": s.id, "name": s.name, "trail": s.trail,
                   "rope": f"stageRes/rope/rope{s.id}",
                   "head": f"ui/skinPanel/{s.id}-head"} for s in SKINS]},
        "per skin: trail colour, rope sprite and head picture")
    stage.add_all(cat)
    effects.add_all(cat)
    backgrounds.add_all(cat)
    ui.add_all(cat)
    return cat


def _size(svg_text):
    head = svg_text.split(">", 1)[0]
    w = head.split('width="', 1)[1].split('"', 1)[0]
    h = head.split('height="', 1)[1].split('"', 1)[0]
    return f"{w}×{h}"


def readme_list(cat):
    groups = {}
    for e in cat.entries:
        groups.setdefault(e.group, []).append(e)
    lines = [LIST_BEGIN, "",
             f"{len(cat.entries)} sprites and {len(cat.texts)} text asset(s). Sizes are design "
             "pixels (100 px = 1 world unit); pivot is from the bottom left, centre when not given.",
             ""]
    titles = dict(GROUP_TITLES)
    order = [g for g, _ in GROUP_TITLES] + sorted(set(groups) - set(titles))
    for g in order:
        if g == "skins":
            lines.append(f"### {titles[g]}")
            lines.append("")
            for path, _, what in cat.texts:
                lines.append(f"- `{path}.json` — {what}")
            lines.append("")
            continue
        if g not in groups:
            continue
        lines.append(f"### {titles.get(g, g)}")
        lines.append("")
        lines.append("| path | size | pivot | what |")
        lines.append("| --- | --- | --- | --- |")
        seen = set()
        for e in groups[g]:
            path, what = e.pattern[:2] if e.pattern else (e.path, e.description)
            if path in seen:
                continue
            seen.add(path)
            shown = f"`{path}`"
            if e.pattern:
                shown += " " + (e.pattern[2] if len(e.pattern) > 2 else f"(N = 1..{len(SKINS)})")
            pivot = "" if e.pivot is None else f"{e.pivot[0]:g}, {e.pivot[1]:g}"
            lines.append(f"| {shown} | {_size(e.svg_text)} | {pivot} | {what} |")
        lines.append("")
    lines.append(LIST_END)
    return "\n".join(lines)


def readme_text(cat):
    with open(README, encoding="utf-8") as f:
        text = f.read()
    start = text.index(LIST_BEGIN)
    end = text.index(LIST_END) + len(LIST_END)
    return text[:start] + readme_list(cat) + text[end:]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dry-run", action="store_true")
    parser.add_argument("--check", action="store_true", help="only compare with what is written")
    args = parser.parse_args()
    cat = build()
    if args.dry_run:
        for rel, _ in cat.files():
            print(rel)
        return 0
    files, stale = cat.outputs(ASSETS, MANIFEST)
    files[README] = readme_text(cat)
    status = outputs.finish("tools/art/generate.py", files, args.check, remove=stale)
    if not args.check:
        print(f"art: wrote {len(files) - 2} files under assets/, removed {len(stale)} stale")
    return status


if __name__ == "__main__":
    sys.exit(main())
