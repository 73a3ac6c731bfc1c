#!/usr/bin/env python3
"""Builds the stage templates assets/stages/stageN.json from the compact description in
tools/stages/chapterK.txt, one file a chapter of ten stages (the format is in
tools/stages/README.md).

    python3 tools/stages/generate.py            # writes every stage
    python3 tools/stages/generate.py --out DIR  # writes them to DIR instead
    python3 tools/stages/generate.py --check    # fails when a written stage is out of date

Each stage is built from the piece templates under assets/stageObj/ as nested instances:
hooks, sliding hooks and their tracks, boards (four kinds), tunnels, buddies, the guide, the
fail line and the success line, with a StageStub on the root that names the start position
and the piece roots.
"""
import argparse
import json
import pathlib
import shlex
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
DESCRIPTIONS = ROOT / "tools" / "stages"
STAGES_PER_CHAPTER = 10
OUT = ROOT / "assets" / "stages"

BOARD_TEMPLATES = {
    "board": "stageObj/board",    # bounciest
    "board1": "stageObj/board1",
    "board2": "stageObj/board2",  # dullest
    "break": "stageObj/boardBreak",
}
PIECE_LENGTH = 2.0       # boards and tunnels are 2 units long at scale 1
FAIL_LINE_HEIGHT = 1.2   # the fail line's drawn height
FAIL_LINE_MARGIN = 24.0  # drawn this far beyond both ends of the stage
SLIDE_LENGTH = 3.0       # how far a sliding hook travels, end to end, unless told
SLIDE_PERIOD = 4.0       # seconds for a sliding hook's trip there and back, unless told
TRACK_OVERHANG = 0.8     # a track reaches this much beyond the hook's travel, for its stops


class DescriptionError(Exception):
    pass


def number(text, where):
    try:
        return float(text)
    except ValueError:
        raise DescriptionError(f"{where}: expected a number, got {text!r}")


def chapter_files(folder):
    """The chapter files of a folder, by chapter number: {K: path of chapterK.txt}."""
    files = {}
    for path in folder.glob("chapter*.txt"):
        number_ = path.stem[len("chapter"):]
        if not number_.isdigit() or int(number_) < 1:
            raise DescriptionError(f"{path.name}: chapter files are named chapterK.txt, K from 1")
        files[int(number_)] = path
    return dict(sorted(files.items()))


def parse_chapters(folder):
    """Every stage of every chapter file, each checked to lie in its chapter's range."""
    stages = []
    for chapter, path in chapter_files(folder).items():
        first = (chapter - 1) * STAGES_PER_CHAPTER + 1
        last = chapter * STAGES_PER_CHAPTER
        for s in parse(path.read_text(), path.name):
            if not first <= s["id"] <= last:
                raise DescriptionError(f"{s['where']}: stage {s['id']} is outside chapter "
                                       f"{chapter} (stages {first} to {last})")
            s["chapter"] = chapter
            stages.append(s)
    return stages


def parse(text, name="chapter1.txt"):
    """Returns a list of stages, each a dict of its pieces, in the order written."""
    stages = []
    current = None
    for number_, raw in enumerate(text.splitlines(), 1):
        where = f"{name}:{number_}"
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        words = shlex.split(line)
        kind, args = words[0], words[1:]
        options = {}
        plain = []
        for a in args:
            if "=" in a:
                k, v = a.split("=", 1)
                options[k] = v
            else:
                plain.append(a)
        if kind == "stage":
            if len(plain) < 1:
                raise DescriptionError(f"{where}: expected 'stage N [title]'")
            current = {"id": int(plain[0]), "title": " ".join(plain[1:]), "hooks": [], "boards": [],
                       "slides": [],
                       "tunnels": [], "buddies": [], "guide": None, "start": None, "fail": None,
                       "succ": None, "where": where}
            stages.append(current)
            continue
        if current is None:
            raise DescriptionError(f"{where}: '{kind}' before any 'stage'")
        def xy():
            if len(plain) != 2:
                raise DescriptionError(f"{where}: expected '{kind} X Y'")
            return [number(plain[0], where), number(plain[1], where)]
        if kind == "start":
            current["start"] = xy()
        elif kind == "hook":
            current["hooks"].append(xy())
        elif kind == "slide":
            slide = {"at": xy(), "len": number(options.pop("len", SLIDE_LENGTH), where),
                     "period": number(options.pop("period", SLIDE_PERIOD), where),
                     "phase": number(options.pop("phase", 0), where),
                     "rot": number(options.pop("rot", 0), where)}
            if slide["len"] < 0 or slide["period"] <= 0:
                raise DescriptionError(f"{where}: a slide needs len >= 0 and period > 0")
            current["slides"].append(slide)
        elif kind in ("board", "tunnel"):
            piece = {"at": xy(), "len": number(options.pop("len", PIECE_LENGTH), where),
                     "rot": number(options.pop("rot", 0), where)}
            if kind == "board":
                piece["kind"] = options.pop("kind", "board")
                if piece["kind"] not in BOARD_TEMPLATES:
                    raise DescriptionError(f"{where}: board kind must be one of {', '.join(BOARD_TEMPLATES)}")
            current[kind + "s"].append(piece)
        elif kind == "buddy":
            current["buddies"].append({"at": xy(), "id": int(options.pop("id", 2))})
        elif kind == "guide":
            current["guide"] = xy()
        elif kind == "fail":
            if len(plain) != 1:
                raise DescriptionError(f"{where}: expected 'fail Y'")
            current["fail"] = number(plain[0], where)
        elif kind == "succ":
            if len(plain) != 1:
                raise DescriptionError(f"{where}: expected 'succ X'")
            current["succ"] = number(plain[0], where)
        else:
            raise DescriptionError(f"{where}: unknown piece '{kind}'")
        if options:
            raise DescriptionError(f"{where}: unknown option(s) {', '.join(options)} for '{kind}'")
    for s in stages:
        for need in ("start", "fail", "succ"):
            if s[need] is None:
                raise DescriptionError(f"{s['where']}: stage {s['id']} has no '{need}'")
        if not s["hooks"] and not s["slides"]:
            raise DescriptionError(f"{s['where']}: stage {s['id']} has no hook")
    return stages


def r(v):
    """Rounds for stable, readable output."""
    v = round(v, 3)
    return int(v) if v == int(v) else v


def piece_node(template, name, at, length=None, rot=0.0):
    node = {"template": template, "name": name, "position": [r(at[0]), r(at[1])]}
    if rot:
        node["rotation"] = r(rot)
    if length is not None and length != PIECE_LENGTH:
        node["scale"] = [r(length / PIECE_LENGTH), 1]
    return node


def slide_node(name, slide):
    node = piece_node("stageObj/slideHook", name, slide["at"])
    fields = {"_travel": r(slide["len"] / 2), "_period": r(slide["period"])}
    if slide["phase"]:
        fields["_phase"] = r(slide["phase"])
    if slide["rot"]:
        fields["_angle"] = r(slide["rot"])
    node["overrides"] = {".": {"SlideHook": fields}}
    return node


def build(stage):
    # Plain and sliding hooks share the hook root, left to right by where they are placed.
    hooks = sorted([(h[0], 0, i, h) for i, h in enumerate(stage["hooks"])] +
                   [(sl["at"][0], 1, i, sl) for i, sl in enumerate(stage["slides"])],
                   key=lambda e: e[:3])
    start_x = stage["start"][0]
    span = stage["succ"] - start_x
    children = [{"name": "startPos", "position": [r(stage["start"][0]), r(stage["start"][1])]}]
    children.append({"name": "hooks", "children": [
        slide_node(f"hook{i + 1}", h) if slide else piece_node("stageObj/hook", f"hook{i + 1}", h)
        for i, (_, slide, _, h) in enumerate(hooks)]})
    if stage["slides"]:
        children.append({"name": "tracks", "children": [
            piece_node("stageObj/track", f"track{i + 1}", sl["at"], sl["len"] + TRACK_OVERHANG,
                       sl["rot"]) for i, sl in enumerate(stage["slides"])]})
    children.append({"name": "boards", "children": [
        piece_node(BOARD_TEMPLATES[b["kind"]], f"board{i + 1}", b["at"], b["len"], b["rot"])
        for i, b in enumerate(stage["boards"])]})
    children.append({"name": "tunnels", "children": [
        piece_node("stageObj/tunnel", f"tunnel{i + 1}", t["at"], t["len"], t["rot"])
        for i, t in enumerate(stage["tunnels"])]})
    buddies = []
    for i, b in enumerate(stage["buddies"]):
        node = piece_node("stageObj/buddy", f"buddy{i + 1}", b["at"])
        if b["id"] != 2:
            node["overrides"] = {".": {"BuddyStub": {"_id": b["id"]}}}
        buddies.append(node)
    children.append({"name": "buddies", "children": buddies})
    stub = {"type": "StageStub", "_startPos": "startPos", "_hookRoot": "hooks", "_boardRoot": "boards",
            "_buddyRoot": "buddies", "_tunnelRoot": "tunnels", "_failLine": "failLine", "_succLine": "succLine"}
    if stage["guide"]:
        children.append(piece_node("stageObj/guide", "guide", stage["guide"]))
        stub["_guide"] = "guide"
    fail = piece_node("stageObj/failLine", "failLine", [start_x + span / 2, stage["fail"]])
    fail["overrides"] = {".": {"SpriteRenderer": {"size": [r(span + 2 * FAIL_LINE_MARGIN), FAIL_LINE_HEIGHT]}}}
    children.append(fail)
    children.append(piece_node("stageObj/succLine", "succLine", [stage["succ"], 0]))
    return {"name": f"stage{stage['id']}", "layer": "stage", "components": [stub], "children": children}


def render(stage):
    """JSON text with one piece per line, so a diff of a stage reads as a diff of its pieces."""
    tpl = build(stage)
    lines = ["{", f'  "name": {json.dumps(tpl["name"])},', '  "layer": "stage",',
             f'  "components": [{json.dumps(tpl["components"][0])}],', '  "children": [']
    for i, child in enumerate(tpl["children"]):
        end = "," if i + 1 < len(tpl["children"]) else ""
        if "children" in child:
            inner = child["children"]
            if not inner:
                lines.append(f'    {{"name": {json.dumps(child["name"])}, "children": []}}{end}')
                continue
            lines.append(f'    {{"name": {json.dumps(child["name"])}, "children": [')
            for j, piece in enumerate(inner):
                lines.append(f"      {json.dumps(piece)}" + ("," if j + 1 < len(inner) else ""))
            lines.append(f"    ]}}{end}")
        else:
            lines.append(f"    {json.dumps(child)}{end}")
    lines += ["  ]", "}"]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, default=OUT, help="folder for stageN.json")
    parser.add_argument("--check", action="store_true", help="only compare with what is written")
    parser.add_argument("--descriptions", type=pathlib.Path, default=DESCRIPTIONS,
                        help="folder of the chapterK.txt files")
    args = parser.parse_args()
    try:
        stages = parse_chapters(args.descriptions)
    except DescriptionError as e:
        print(f"generate.py: {e}", file=sys.stderr)
        return 2
    ids = [s["id"] for s in stages]
    twice = sorted({i for i in ids if ids.count(i) > 1})
    if twice:
        print(f"generate.py: stage(s) {', '.join(map(str, twice))} written more than once",
              file=sys.stderr)
        return 2
    stale = []
    args.out.mkdir(parents=True, exist_ok=True)
    for s in stages:
        path = args.out / f"stage{s['id']}.json"
        text = render(s)
        if args.check:
            if not path.exists() or path.read_text() != text:
                stale.append(path.name)
        else:
            path.write_text(text)
    if stale:
        print(f"generate.py: out of date: {', '.join(stale)} (run tools/stages/generate.py)", file=sys.stderr)
        return 1
    if not args.check:
        print(f"wrote {len(stages)} stages to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
