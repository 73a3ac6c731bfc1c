"""How alike two stages' layouts are: a stage that is another with its numbers nudged a
few tenths teaches nothing new.

Every piece is a point of its kind (hooks by place; sliding hooks also by travel and trip
time; boards by place, length, angle and kind; tunnels by place, length and angle;
buddies by place), measured from the stage's start. The distance of stage A to stage B is
the mean, over the pieces of both, of how far each lies from the nearest piece of its kind
in the other stage (a piece whose kind the other stage lacks counts MISSING), plus how far
the fail lines and the courses' lengths differ. 0 is the same layout.
"""
import math

MISSING = 6.0   # world units: a piece with nothing of its kind to stand for it
SAME = 1.0      # closer than this, two stages are one layout with shifted numbers


def features(stage):
    """{kind: [vector]} of a stage parsed by generate.parse, placed from its start."""
    sx, sy = stage["start"]
    def at(p):
        return (p[0] - sx, p[1] - sy)
    out = {"hook": [at(h) for h in stage["hooks"]],
           "slide": [at(s["at"]) + (s["len"] / 2, s["period"]) for s in stage["slides"]],
           "tunnel": [at(t["at"]) + (t["len"] / 2, t["rot"] / 30) for t in stage["tunnels"]],
           "buddy": [at(b["at"]) for b in stage["buddies"]]}
    kinds = {"board": 0, "board1": 1, "board2": 2, "break": 3}
    out["board"] = [at(b["at"]) + (b["len"] / 2, b["rot"] / 30, 2 * kinds[b["kind"]])
                    for b in stage["boards"]]
    return {k: v for k, v in out.items() if v}


def _nearest(v, others):
    return min(math.dist(v, o) for o in others)


def distance(a, b):
    """The distance of the help between two stages parsed by generate.parse."""
    fa, fb = features(a), features(b)
    total, count = 0.0, 0
    for mine, theirs in ((fa, fb), (fb, fa)):
        for kind, vectors in mine.items():
            for v in vectors:
                total += _nearest(v, theirs[kind]) if kind in theirs else MISSING
                count += 1
    mean = total / max(1, count)
    course = abs((a["succ"] - a["start"][0]) - (b["succ"] - b["start"][0]))
    fail = abs((a["fail"] - a["start"][1]) - (b["fail"] - b["start"][1]))
    return mean + 0.1 * course + 0.5 * fail


def closest(stages, count=5):
    """The `count` closest pairs: [(distance, id a, id b)], closest first."""
    pairs = []
    for i, a in enumerate(stages):
        for b in stages[i + 1:]:
            pairs.append((distance(a, b), a["id"], b["id"]))
    pairs.sort()
    return pairs[:count]
