#!/usr/bin/env python3
"""Writes the animation templates of assets/animation/Prefabs/ (see README.md).

Standard library only and deterministic: the same assets give the same files. Every
template's root carries an Animator (a TrailEffect for the trails) and uses only sprites
that tools/art wrote into assets/.

    python3 tools/anim/generate.py            # writes every template
    python3 tools/anim/generate.py --check    # fails when a written template is out of date
"""
import argparse
import json
import math
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import outputs  # noqa: E402
ASSETS = os.path.join(ROOT, "assets")
OUT = os.path.join(ASSETS, "animation", "Prefabs")


# --- building blocks ------------------------------------------------------------------

def r(v):
    """Rounds numbers (in nested lists) to 4 decimals, so the files stay short and stable."""
    if isinstance(v, (list, tuple)):
        return [r(x) for x in v]
    if isinstance(v, float):
        v = round(v, 4)
        return int(v) if v == int(v) else v
    return v


def node(name=None, components=(), children=(), position=None, scale=None, rotation=None,
         layer=None):
    n = {}
    if name:
        n["name"] = name
    if layer:
        n["layer"] = layer
    if position is not None:
        n["position"] = r(position)
    if rotation is not None:
        n["rotation"] = r(rotation)
    if scale is not None:
        n["scale"] = r(scale)
    n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def sprite(path, order=0, color=None):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}
    if color is not None:
        c["color"] = color
    return c


# The panels' decorations (a skin's preview and celebration, the result faces) go round for
# about four seconds and then rest, so a panel left alone stands still and costs nothing.
STILL_ROUNDS = 4


def state(name, loop=True, fps=None, frames=None, position=None, scale=None, rotation=None,
          alpha=None, length=None, rounds=None):
    s = {"name": name, "loop": loop}
    if rounds is not None:
        s["rounds"] = rounds
    if fps is not None:
        s["fps"] = r(fps)
    if frames:
        s["frames"] = list(frames)
    for key, track in (("position", position), ("scale", scale), ("rotation", rotation),
                       ("alpha", alpha)):
        if track:
            s[key] = [[r(t), r(v)] for t, v in track]
    if length is not None:
        s["length"] = r(length)
    return s


def animator(*states, default=None, alpha_children=False):
    a = {"type": "Animator", "states": list(states)}
    if default:
        a["defaultState"] = default
    if alpha_children:
        a["alphaInChildren"] = True
    return a


def hop(height, length, steps=8):
    """Keys of one parabolic hop from (0, 0) up to `height` and back over `length` seconds."""
    keys = []
    for i in range(steps + 1):
        f = i / steps
        keys.append((f * length, (0.0, 4 * height * f * (1 - f))))
    return keys


def bob(height, length):
    return [(0, (0, 0)), (length / 2, (0, height)), (length, (0, 0))]


# --- the templates ----------------------------------------------------------------------

def baffle1():
    # A breakable board's first hit: the ice cracks over the 0.45 s the board waits, shaking.
    shake = [(0, (0, 0)), (0.04, (0.03, -0.02)), (0.08, (-0.03, 0.01)), (0.12, (0.02, -0.01)),
             (0.16, (-0.01, 0)), (0.2, (0, 0))]
    frames = ["stageRes/board/crack-1", "stageRes/board/crack-2", "stageRes/board/crack-3"]
    return node(components=[
        sprite(frames[0], order=1),
        animator(state("crack", loop=False, fps=3 / 0.45, frames=frames, position=shake)),
    ])


def baffle2():
    # The break: the board bursts into pieces that fall and fade within the 1.8 s it waits.
    frames = ["stageRes/board/break-%d" % i for i in range(1, 5)]
    puff = node("puff", position=(0, -0.1), components=[
        sprite("stageRes/effect/puff", order=2),
        animator(state("puff", loop=False, scale=[(0, 0.5), (0.6, 1.5)],
                       alpha=[(0, 0.9), (0.6, 0)])),
    ])
    return node(components=[
        sprite(frames[0], order=1),
        animator(state("break", loop=False, fps=8, frames=frames,
                       position=[(0, (0, 0)), (0.5, (0, 0)), (1.4, (0, -0.35))],
                       alpha=[(0, 1), (0.6, 1), (1.4, 0)], length=1.8)),
    ], children=[puff])


def help_sign():
    # Over a waiting buddy: the sign blinks between its two frames and pulses. Its word is a
    # text centred on the bubble's body, which the buddy puts in the player's language.
    frames = ["stageRes/buddy/help-1", "stageRes/buddy/help-2"]
    word = node("word", position=(0, 0.07), components=[
        {"type": "TextMesh", "text": "HELP!", "fontSize": 0.3, "color": "#e63946",
         "sortingOrder": 4},
    ])
    return node(components=[
        sprite(frames[0], order=3),
        animator(state("help", fps=2.5, frames=frames,
                       scale=[(0, 1), (0.4, 1.08), (0.8, 1)], length=0.8)),
    ], children=[word])


def rescue(skin):
    # A buddy waiting in its bubble, waving; the whole bubble bobs.
    wave = ["stageRes/role/%d-wave1" % skin, "stageRes/role/%d-wave2" % skin]
    buddy = node("buddy", position=(0, -0.1), scale=0.85, components=[
        sprite(wave[0], order=1),
        animator(state("wave", fps=3, frames=wave)),
    ])
    bubble = node("bubble", components=[
        sprite("stageRes/buddy/bubble", order=2),
        animator(state("wobble", scale=[(0, (1, 1)), (0.75, (1.04, 0.97)), (1.5, (1, 1))])),
    ])
    return node(components=[animator(state("wait", position=bob(0.08, 1.5)))],
                children=[buddy, bubble])


def rocket():
    # A rescued buddy's flight: the bubble pops, a rocket pack with a flickering flame pushes
    # the buddy (whose own picture shows) along its up axis.
    flames = ["stageRes/buddy/flame-%d" % i for i in range(1, 4)]
    pops = ["stageRes/buddy/pop-%d" % i for i in range(1, 4)]
    flame = node("flame", position=(0, -0.33), components=[
        sprite(flames[0], order=0),
        animator(state("burn", fps=12, frames=flames,
                       scale=[(0, (1, 0.9)), (0.125, (1, 1.15)), (0.25, (1, 0.9))])),
    ])
    pack = node("pack", position=(0, -0.05), components=[sprite("stageRes/buddy/rocket", order=0)],
                children=[flame])
    pop = node("pop", components=[
        sprite(pops[0], order=3),
        animator(state("pop", loop=False, fps=12, frames=pops, alpha=[(0, 1), (0.2, 1), (0.3, 0)])),
    ])
    shake = [(0, (0, 0)), (0.05, (0.015, 0)), (0.1, (-0.015, 0)), (0.15, (0, 0))]
    return node(components=[animator(state("fly", position=shake))], children=[pack, pop])


def face(laugh):
    # A buddy's face on the result panel: laughing and bouncing, or crying and shaking.
    if laugh:
        frames = ["ui/balance/laugh-1", "ui/balance/laugh-2"]
        anim = state("laugh", fps=4, frames=frames, scale=[(0, 1), (0.25, 1.12), (0.5, 1)],
                     rounds=STILL_ROUNDS * 2)
    else:
        frames = ["ui/balance/cry-1", "ui/balance/cry-2"]
        anim = state("cry", fps=3, frames=frames, rotation=[(0, -5), (1 / 3, 5), (2 / 3, -5)],
                     rounds=STILL_ROUNDS * 3 // 2)
    return node(components=[sprite(frames[0], order=1), animator(anim)])


def passx(skin):
    # The skin celebrating a pass: two hops, arms waving between them. The root carries the
    # renderer the new-skin notice re-sorts.
    f = "ui/role/%d-%s"
    frames = [f % (skin, "jump"), f % (skin, "wave1"), f % (skin, "jump"), f % (skin, "wave2")]
    keys = hop(0.35, 0.5) + [(t + 0.5, p) for t, p in hop(0.35, 0.5)[1:]]
    return node(components=[
        sprite(frames[0], order=0),
        animator(state("pass", fps=4, frames=frames, position=keys,
                       scale=[(0, (1.06, 0.94)), (0.1, (1, 1)), (0.4, (1, 1)), (0.5, (1.06, 0.94)),
                              (0.6, (1, 1)), (0.9, (1, 1)), (1, (1.06, 0.94))],
                       rounds=STILL_ROUNDS)),
    ])


def home(skin):
    # The skin's preview on the skin panel: waving, breathing gently.
    frames = ["ui/role/%d-wave1" % skin, "ui/role/%d-wave2" % skin]
    return node(components=[
        sprite(frames[0], order=0),
        animator(state("idle", fps=2, frames=frames,
                       scale=[(0, (1, 1)), (0.5, (1.02, 0.98)), (1, (1, 1))],
                       rounds=STILL_ROUNDS)),
    ])


def trail(colour):
    # The hero's trail: soft dots in the skin's colour ("#rrggbb"), at alpha 0.85 shrinking
    # and fading out in 0.35 s. On the stage's layer, which only the stage camera draws: the
    # hero's node keeps the layer its template gives.
    return node(layer="stage", components=[{
        "type": "TrailEffect", "sprite": "stageRes/effect/trail",
        "startColor": colour + "d9", "endColor": colour + "00",
        "startSize": 0.32, "endSize": 0.06, "lifetime": 0.35,
        "emitPerUnit": 12, "emitPerSecond": 0, "capacity": 96, "sortingOrder": -1,
    }])


def pass_effect():
    # The stage pass: a star burst grows and fades while confetti and stars fly out, fall
    # and spin; all gone within the 2.5 s the effect lives.
    rnd = random.Random(20240611)
    bursts = ["stageRes/effect/burst-%d" % i for i in range(1, 5)]
    pieces = []
    end = 2.4
    for i in range(18):
        star = i % 6 == 5
        angle = 2 * math.pi * (i + rnd.uniform(-0.3, 0.3)) / 18
        speed = rnd.uniform(2.2, 3.6)
        vx, vy = speed * math.cos(angle), speed * math.sin(angle) + 1.2
        gravity = -3.0
        keys = []
        for k in range(13):
            t = end * k / 12
            # Air drag: the pieces slow down, then drift down under gravity.
            drag = (1 - math.exp(-2.2 * t)) / 2.2
            keys.append((t, (vx * drag, vy * drag + 0.5 * gravity * t * t * 0.35)))
        spin = rnd.choice([-1, 1]) * rnd.uniform(180, 540)
        path = "stageRes/effect/star" if star else "stageRes/effect/confetti-%d" % (i % 6 + 1)
        scale = 0.6 if star else 1.0
        pieces.append(node("piece%d" % i, scale=scale, components=[
            sprite(path, order=11),
            animator(state("fly", loop=False, position=keys, rotation=[(0, 0), (end, spin * end)],
                           alpha=[(0, 1), (1.6, 1), (end, 0)])),
        ]))
    return node(components=[
        sprite(bursts[0], order=10),
        animator(state("burst", loop=False, fps=10, frames=bursts,
                       scale=[(0, 0.5), (0.25, 1.15), (0.4, 1)],
                       alpha=[(0, 1), (0.8, 1), (1.5, 0)], length=end)),
    ], children=pieces)


# --- output -------------------------------------------------------------------------------

def dumps(v, indent=0):
    """JSON with objects one member per line and arrays of numbers (or of number arrays) on
    one line, so key tracks read as rows."""
    pad = "  " * indent
    if isinstance(v, dict):
        if not v:
            return "{}"
        items = [pad + "  " + json.dumps(k) + ": " + dumps(x, indent + 1) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list):
        flat = all(not isinstance(x, (dict, list)) or
                   (isinstance(x, list) and all(not isinstance(y, dict) for y in x)) for x in v)
        if flat:
            return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))
        items = [pad + "  " + dumps(x, indent + 1) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(v, ensure_ascii=False)


def templates():
    with open(os.path.join(ASSETS, "stageRes", "role", "skins.json")) as f:
        skins = json.load(f)["skins"]
    out = {
        "baffle1": baffle1(),
        "baffle2": baffle2(),
        "HELP": help_sign(),
        "rocket": rocket(),
        "face1": face(True),
        "face2": face(False),
        "passEffect": pass_effect(),
    }
    for skin in skins:
        n = skin["id"]
        out["%d_rescue" % n] = rescue(n)
        out["%d_passx" % n] = passx(n)
        out["%d_home" % n] = home(n)
        out["trail%d" % n] = trail(skin["trail"])
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only compare with what is written")
    args = parser.parse_args()
    made = templates()
    files = {os.path.join(OUT, name + ".json"): dumps(tree) + "\n" for name, tree in made.items()}
    # Files of names no longer made are removed, so the folder holds exactly the output.
    present = sorted(os.listdir(OUT)) if os.path.isdir(OUT) else []
    stale = [os.path.join(OUT, file) for file in present
             if file.endswith(".json") and file[:-5] not in made]
    status = outputs.finish("tools/anim/generate.py", files, args.check, remove=stale)
    if not args.check:
        print("%d animation templates in %s" % (len(made), os.path.relpath(OUT, ROOT)))
    return status


if __name__ == "__main__":
    sys.exit(main())
