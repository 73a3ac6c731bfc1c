#!/usr/bin/env python3
"""Records an input script ("FRAME down X Y" / "FRAME up") from the built-in player's best
pass of a stage, for scripted runs (tests/data/scripts/).

    tools/stages/record-input.py 1 tests/data/scripts/stage1-pass.txt
    tools/stages/record-input.py 1 tests/data/scripts/stage1-fail-restart.txt --fail-after 4

The player is run as `vantorel --headless --play N --autoplay --trace` (the frame time a
scripted run uses by default); once its search is done it plays its best pass again, whose
"autoplay press/release" lines give the frames. Play the script to check it. With
--fail-after K the script lets go for the K-th time and then never presses again, so the
hero falls to the fail line; once the stage has restarted it plays the whole pass again,
shifted to the restart's frame (a restart begins from the same state as the first start).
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
    cmd += ["--input", str(script)] if script else ["--autoplay"]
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
    args = parser.parse_args()
    events = pass_events(run(args.bin, args.stage), args.stage)
    if events and events[-1][1] == "down":
        events.append((events[-1][0] + 1, "up"))
    start = 1  # --play starts the stage on the first frame
    comment = [f"Stage {args.stage}, recorded by tools/stages/record-input.py from the built-in player's best pass."]
    if not args.fail_after:
        script = events
    else:
        ups = [i for i, e in enumerate(events) if e[1] == "up"]
        if args.fail_after > len(ups):
            raise SystemExit(f"record-input: the pass lets go only {len(ups)} times")
        head = events[: ups[args.fail_after - 1] + 1]
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
            f.write(text(head, []))
        lines = run(args.bin, args.stage, f.name)
        restart = None
        failed = False
        for line in lines:
            w = line.split()
            if w[1:3] == ["stage", "fail"]:
                failed = True
            elif failed and w[1:3] == ["evt", "stageBegin"]:
                restart = int(w[0])
                break
        if restart is None:
            raise SystemExit("record-input: letting go there does not fail the stage")
        script = head + [(frame - start + restart, kind) for frame, kind in events]
        comment.append(f"It lets go for the {args.fail_after}th time and falls; after the restart (frame {restart}) it plays the pass again.")
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_text(text(script, comment))
    print(f"wrote {args.out} ({len(script)} events)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
