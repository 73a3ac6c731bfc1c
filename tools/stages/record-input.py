#!/usr/bin/env python3
"""Records an input script ("FRAME down X Y" / "FRAME up") from the built-in player's best
pass of a stage, for scripted runs (tests/data/scripts/).

    tools/stages/record-input.py 1 tests/data/scripts/stage1-pass.txt
    tools/stages/record-input.py 1 tests/data/scripts/stage1-fail-restart.txt --fail-back

The player is run as `vantorel --headless --play N --autoplay-search --trace` (the frame time a
scripted run uses by default); once its search is done it plays its best pass again, whose
"autoplay press/release" lines give the frames. Play the script to check it.

A failing script first makes the hero fall to the fail line, then, once the stage has
restarted, plays the whole pass again shifted to the restart's frame (a restart begins
from the same state as the first start). --fail-after K lets go for the K-th time of the
pass and never presses again; --fail-back holds the first hook from the start and lets go
on its back swing, so the hero flies back over the start (left open) and falls.
"""
import argparse
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
# Where the finger goes: the middle of the lower half of the 375 x 675 screen, clear of
# the in-stage panel's buttons along the top.
POINT = (187, 240)


def run(binary, stage, script=None, frames=60000):
    data = tempfile.mkdtemp(prefix="record-input-")
    cmd = [str(binary), "--headless", "--play", str(stage), "--trace", "--frames", str(frames), "--data-dir", data]
    cmd += ["--input", str(script)] if script else ["--autoplay-search"]
    return subprocess.run(cmd, capture_output=True, text=True, check=True).stdout.splitlines()


def pass_events(lines, stage):
    """(frame, 'down'|'up') of the presses and releases of the built-in player's best pass
    (the one its "autoplay done" line names), shifted as if that attempt began on the first
    frame: a fresh start and a later one begin from the same state."""
    done = next((i for i, l in enumerate(lines) if l.split()[1:4] == ["autoplay", "done", str(stage)]), None)
    if done is None:
        raise SystemExit("record-input: the player's search did not finish; raise --frames")
    best = lines[done].split()[4:6]  # seconds, rescued/all
    end = max(i for i in range(done + 1) if lines[i].split()[1:4] == ["autoplay", "pass", str(stage)]
              and lines[i].split()[4:6] == best)
    begin = max(i for i in range(end) if lines[i].split()[1:3] == ["evt", "stageBegin"])
    first = int(lines[begin].split()[0])
    events = []
    for line in lines[begin + 1:end]:
        w = line.split()
        if w[1] == "autoplay" and w[2] in ("press", "release"):
            events.append((int(w[0]) - first + 1, "down" if w[2] == "press" else "up"))
    return events


def restart_frame(binary, stage, events):
    """The frame the stage restarts on after `events` make it fail, or None."""
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(text(events, []))
    failed = False
    for line in run(binary, stage, f.name, frames=events[-1][0] + 600):
        w = line.split()
        if w[1:3] == ["stage", "pass"]:
            return None
        if w[1:3] == ["stage", "fail"]:
            failed = True
        elif failed and w[1:3] == ["evt", "stageBegin"]:
            return int(w[0])
    return None


def text(events, comment):
    out = [f"# {line}" for line in comment] + [""]
    for frame, kind in events:
        out.append(f"{frame} down {POINT[0]} {POINT[1]}" if kind == "down" else f"{frame} up")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("stage", type=int)
    parser.add_argument("out", type=pathlib.Path)
    parser.add_argument("--bin", default=str(ROOT / "build" / "vantorel"))
    parser.add_argument("--fail-after", type=int, default=0, metavar="K", help="let go for the K-th time, then fall")
    parser.add_argument("--fail-back", action="store_true",
                        help="hold the first hook from the start and let go on its back swing, then fall")
    args = parser.parse_args()
    events = pass_events(run(args.bin, args.stage), args.stage)
    if events and events[-1][1] == "down":
        events.append((events[-1][0] + 1, "up"))
    start = 1  # --play starts the stage on the first frame
    comment = [f"Stage {args.stage}, recorded by tools/stages/record-input.py from the built-in player's best pass."]
    if not args.fail_after and not args.fail_back:
        script = events
    else:
        if args.fail_back:
            # The first release frame that sends the hero back over the start to the fail line.
            heads = [[(start + 1, "down"), (up, "up")] for up in range(start + 40, start + 400, 2)]
            how = "It holds the first hook from the start, lets go on the back swing and falls"
        else:
            ups = [i for i, e in enumerate(events) if e[1] == "up"]
            if args.fail_after > len(ups):
                raise SystemExit(f"record-input: the pass lets go only {len(ups)} times")
            heads = [events[: ups[args.fail_after - 1] + 1]]
            how = f"It lets go for time {args.fail_after} and falls"
        head, restart = None, None
        for candidate in heads:
            restart = restart_frame(args.bin, args.stage, candidate)
            if restart is not None:
                head = candidate
                break
        if head is None:
            raise SystemExit("record-input: letting go there does not fail the stage")
        script = head + [(frame - start + restart, kind) for frame, kind in events]
        comment.append(f"{how}; after the restart (frame {restart}) it plays the pass again.")
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_text(text(script, comment))
    print(f"wrote {args.out} ({len(script)} events)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
