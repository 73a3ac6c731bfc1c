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
    for piece in stage.get("pieces", []):
        out.setdefault(piece["kind"], []).append(
            at(piece["at"]) + ((piece["len"] or 2) / 2, piece["rot"] / 30))
    return {k: v for k, v in out.items() if v}


# A floor: a board lying low and nearly flat, which catches a hero that falls short.
FLOOR_BELOW = -1.5   # world units: a board's middle under this height
FLOOR_TILT = 25      # degrees: and turned at most this much
FLOORS_FROM = 2      # after the first chapter, floors cover at most FLOOR_SHARE of a course
FLOOR_SHARE = 0.5


def floor_share(stage):
    """The share of the course, start to success line, over a floor."""
    sx, end = stage["start"][0], stage["succ"]
    spans = []
    for b in stage["boards"]:
        if b["at"][1] < FLOOR_BELOW and abs(b["rot"]) <= FLOOR_TILT:
            half = b["len"] / 2 * math.cos(math.radians(b["rot"]))
            spans.append((max(sx, b["at"][0] - half), min(end, b["at"][0] + half)))
    covered, reach = 0.0, sx
    for a, b in sorted(spans):
        a = max(a, reach)
        if b > a:
            covered += b - a
            reach = b
    return covered / (end - sx) if end > sx else 0.0


# A filler row: this many hooks or more in a row at one height and one spacing, with no
# other piece over their stretch, asks the same swing again and again.
ROW = 4
ROW_HEIGHT = 0.15   # world units the heights may differ by
ROW_STEP = 0.3      # and the spacings


def filler_rows(stage):
    """[(first x, last x, hooks)] of the filler rows of a stage."""
    others = [b["at"][0] for b in stage["boards"] if b["at"][1] >= FLOOR_BELOW]
    others += [t["at"][0] for t in stage["tunnels"]] + [s["at"][0] for s in stage["slides"]]
    others += [p["at"][0] for p in stage.get("pieces", [])]
    others += [b["at"][0] for b in stage["buddies"]]
    hooks = sorted(stage["hooks"])
    rows, i = [], 0
    while i < len(hooks):
        j = i + 1
        while (j < len(hooks) and abs(hooks[j][1] - hooks[i][1]) <= ROW_HEIGHT and
               (j == i + 1 or abs((hooks[j][0] - hooks[j - 1][0]) -
                                  (hooks[i + 1][0] - hooks[i][0])) <= ROW_STEP)):
            j += 1
        a, b = hooks[i][0], hooks[j - 1][0]
        if j - i >= ROW and not any(a < x < b for x in others):
            rows.append((a, b, j - i))
            i = j
        else:
            i += 1
    return rows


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
