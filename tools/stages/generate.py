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
import re
import shlex
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
DESCRIPTIONS = ROOT / "tools" / "stages"
STAGES_PER_CHAPTER = 10
OUT = ROOT / "assets" / "stages"

# The game's table of piece kinds, one Kind<Type>("Type", "word", &StageStub::_root,
# PieceJoin::join, "templates") a line: the stages use the same kinds as the loader.
REGISTRY = ROOT / "game" / "stage" / "PieceKinds.cpp"
KIND_LINE = re.compile(r'Kind<(\w+)>\("(\w+)",\s*"(\w+)",\s*&StageStub::(\w+),\s*'
                       r'PieceJoin::(\w+),\s*"([^"]*)"\)')
# The node of a stage template that each root of its StageStub names.
ROOT_NODES = {"_hookRoot": "hooks", "_boardRoot": "boards", "_tunnelRoot": "tunnels",
              "_buddyRoot": "buddies", "_pieceRoot": "pieces"}


def read_kinds(path=REGISTRY):
    """{word: {"type", "root", "join", "templates"}} in the table's order."""
    kinds = {}
    for m in KIND_LINE.finditer(path.read_text()):
        kinds[m.group(3)] = {"type": m.group(2), "root": m.group(4), "join": m.group(5),
                             "templates": m.group(6).split()}
    if not kinds:
        raise SystemExit(f"generate.py: no piece kinds in {path}")
    return kinds


KINDS = read_kinds()
# Board kinds in the order the table lists their templates: bounciest first.
BOARD_TEMPLATES = dict(zip(("board", "board1", "board2", "break"), KINDS["board"]["templates"]))
# Kinds with a line of their own below; every other kind reads "WORD X Y [len=L] [rot=D]
# [FIELD=V...]", FIELD being a field of its component without the underscore.
OWN_SYNTAX = ("hook", "slide", "board", "tunnel", "buddy")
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
                       "slides": [], "pieces": [],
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
        elif kind in KINDS and kind not in OWN_SYNTAX:
            current["pieces"].append(generic_piece(kind, xy(), options, where))
            options = {}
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


def template_fields(kind):
    """The fields the kind's component names in its first template: the options it takes."""
    path = ROOT / "assets" / (KINDS[kind]["templates"][0] + ".json")
    tpl = json.loads(path.read_text())
    for c in tpl.get("components", []):
        if c.get("type") == KINDS[kind]["type"]:
            return [k[1:] for k, v in c.items() if k.startswith("_") and
                    isinstance(v, (int, float)) and not isinstance(v, bool)]
    return []


def generic_piece(kind, at, options, where):
    piece = {"kind": kind, "at": at, "len": None, "rot": 0.0, "fields": {}}
    if "len" in options:
        piece["len"] = number(options.pop("len"), where)
        if piece["len"] <= 0:
            raise DescriptionError(f"{where}: a {kind} needs len > 0")
    piece["rot"] = number(options.pop("rot", 0), where)
    known = template_fields(kind)
    for k in list(options):
        if k not in known:
            raise DescriptionError(f"{where}: unknown option {k} for '{kind}' "
                                   f"(it takes len, rot{''.join(', ' + f for f in known)})")
        piece["fields"]["_" + k] = r(number(options.pop(k), where))
    return piece


def generic_node(name, piece):
    kind = KINDS[piece["kind"]]
    node = piece_node(kind["templates"][0], name, piece["at"], piece["len"], piece["rot"])
    if piece["fields"]:
        node["overrides"] = {".": {kind["type"]: piece["fields"]}}
    return node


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
    rooted = {}
    for p in stage["pieces"]:
        rooted.setdefault(KINDS[p["kind"]]["root"], []).append(p)
    hooks = sorted([(h[0], 0, i, h) for i, h in enumerate(stage["hooks"])] +
                   [(sl["at"][0], 1, i, sl) for i, sl in enumerate(stage["slides"])] +
                   [(p["at"][0], 2, i, p) for i, p in enumerate(rooted.get("_hookRoot", []))],
                   key=lambda e: e[:3])
    start_x = stage["start"][0]
    span = stage["succ"] - start_x
    children = [{"name": "startPos", "position": [r(stage["start"][0]), r(stage["start"][1])]}]
    children.append({"name": "hooks", "children": [
        slide_node(f"hook{i + 1}", h) if sort == 1 else
        generic_node(f"hook{i + 1}", h) if sort == 2 else
        piece_node(KINDS["hook"]["templates"][0], f"hook{i + 1}", h)
        for i, (_, sort, _, h) in enumerate(hooks)]})
    if stage["slides"]:
        children.append({"name": "tracks", "children": [
            piece_node(KINDS["slide"]["templates"][1], f"track{i + 1}", sl["at"], sl["len"] + TRACK_OVERHANG,
                       sl["rot"]) for i, sl in enumerate(stage["slides"])]})
    children.append({"name": "boards", "children": [
        piece_node(BOARD_TEMPLATES[b["kind"]], f"board{i + 1}", b["at"], b["len"], b["rot"])
        for i, b in enumerate(stage["boards"])] +
        [generic_node(f"{p['kind']}{i + 1}", p) for i, p in enumerate(rooted.get("_boardRoot", []))]})
    children.append({"name": "tunnels", "children": [
        piece_node(KINDS["tunnel"]["templates"][0], f"tunnel{i + 1}", t["at"], t["len"], t["rot"])
        for i, t in enumerate(stage["tunnels"])] +
        [generic_node(f"{p['kind']}{i + 1}", p) for i, p in enumerate(rooted.get("_tunnelRoot", []))]})
    buddies = []
    for i, b in enumerate(stage["buddies"]):
        node = piece_node(KINDS["buddy"]["templates"][0], f"buddy{i + 1}", b["at"])
        if b["id"] != 2:
            node["overrides"] = {".": {"BuddyStub": {"_id": b["id"]}}}
        buddies.append(node)
    children.append({"name": "buddies", "children": buddies})
    stub = {"type": "StageStub", "_startPos": "startPos", "_hookRoot": "hooks", "_boardRoot": "boards",
            "_buddyRoot": "buddies", "_tunnelRoot": "tunnels", "_failLine": "failLine", "_succLine": "succLine"}
    if rooted.get("_pieceRoot"):
        children.append({"name": ROOT_NODES["_pieceRoot"], "children": [
            generic_node(f"{p['kind']}{i + 1}", p) for i, p in enumerate(rooted["_pieceRoot"])]})
        stub["_pieceRoot"] = ROOT_NODES["_pieceRoot"]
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


def sampler_text():
    """A stage with one piece of every kind, each with its template's own values."""
    lines = ["stage 1 every piece", "start 0 2", "hook 2 4", "slide 5 4", "board 4 -2",
             "tunnel 8 -2", "buddy 10 2"]
    lines += [f"{word} {12 + 2 * i} 0" for i, word in enumerate(w for w in KINDS if w not in OWN_SYNTAX)]
    lines += ["fail -6", "succ 40"]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path, default=OUT, help="folder for stageN.json")
    parser.add_argument("--check", action="store_true", help="only compare with what is written")
    parser.add_argument("--descriptions", type=pathlib.Path, default=DESCRIPTIONS,
                        help="folder of the chapterK.txt files")
    parser.add_argument("--kinds", action="store_true",
                        help="print the piece kinds as read from the game's table and stop")
    parser.add_argument("--sampler", type=pathlib.Path, metavar="FILE",
                        help="write one stage holding a piece of every kind to FILE and stop")
    args = parser.parse_args()
    if args.kinds:
        for word, k in KINDS.items():
            print(word, k["type"], k["root"], k["join"], " ".join(k["templates"]))
        return 0
    if args.sampler:
        args.sampler.parent.mkdir(parents=True, exist_ok=True)
        args.sampler.write_text(render(parse(sampler_text(), "sampler")[0]))
        return 0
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
