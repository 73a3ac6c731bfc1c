"""The demo's stored plans, assets/stages/plans.json: for each stage the release timings of
the stage checker's best pass and the fingerprint of what it was found on (the stage's play
files and the settings), which the built-in player (--autoplay) plays first. The search
traces them as "autoplay best N FINGERPRINT PLAN"; the demo traces "autoplay plan N PLAN"
when it takes one, and logs a line when a stage's plan is stale.
"""
import json
import os
import pathlib
import shutil
import subprocess
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
PLANS = ROOT / "assets" / "stages" / "plans.json"
# Frames a plan's attempt may take: the longest stage's best pass is under a minute.
FRAMES = 6000


def read(path=PLANS):
    """{stage: {"fingerprint": ..., "plan": ...}}; {} when there is no file."""
    if not path.exists():
        return {}
    return {int(k): v for k, v in json.loads(path.read_text()).items()}


def write(found, path=PLANS):
    """Stores {stage: (fingerprint, plan)} over the file's entries, one stage a line."""
    plans = read(path)
    for stage, (fingerprint, plan) in found.items():
        plans[stage] = {"fingerprint": fingerprint, "plan": plan}
    lines = [f"  {json.dumps(str(s))}: {json.dumps(plans[s])}" for s in sorted(plans)]
    path.write_text("{\n" + ",\n".join(lines) + "\n}\n")


# The camera keeps its height in play and shows y up to 6.75: a flight whose top (from the
# release's height and upward speed, the ball's radius on top) passes it leaves the screen.
SCREEN_TOP = 6.75
BALL = 0.3
GRAVITY = 12  # assets/stageObj/setting.json


def flight_top(y, vy, gravity=GRAVITY):
    """How high a ball let go at height y with upward speed vy rises (drag would lower it)."""
    return y + (vy * vy / (2 * gravity) if vy > 0 else 0) + BALL


def check(binary, stage, emulator=(), extra=(), frames=FRAMES, timeout=120):
    """Plays `stage` once as the demo does and says how its stored plan fared: "ok" (passed
    at the first attempt, the hero on screen throughout), "missing", "stale", "fails: ..." or
    "off screen: ..." ."""
    data = tempfile.mkdtemp(prefix=f"plan-stage{stage}-")
    cmd = list(emulator) + [str(binary), "--headless", "--play", str(stage), "--autoplay",
                            "--frames", str(frames), "--trace", "--data-dir", data,
                            "--ads", "never"] + list(extra)
    log = open(os.path.join(data, "log.txt"), "w+")
    used, verdict, top = False, "fails: neither passed nor failed", None
    try:
        proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=log, text=True, bufsize=1)
    except OSError as e:
        log.close()
        shutil.rmtree(data, ignore_errors=True)
        return f"fails: {e}"
    try:
        for line in proc.stdout:
            w = line.split()
            if w[1:4] == ["autoplay", "plan", str(stage)]:
                used = True
            elif w[1:3] == ["autoplay", "release"] and len(w) >= 7:
                at = flight_top(float(w[4]), float(w[6]))
                top = at if top is None else max(top, at)
            elif w[1:4] == ["autoplay", "pass", str(stage)]:
                verdict = "ok"
                break
            elif w[1:4] == ["stage", "fail", str(stage)]:
                verdict = f"fails: the attempt failed at frame {w[0]}"
                break
    finally:
        if proc.poll() is None:
            proc.terminate()
        try:
            proc.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.communicate()
        log.seek(0)
        said = log.read()
        log.close()
        shutil.rmtree(data, ignore_errors=True)
    if not used:
        return "stale" if f"stage {stage}'s plan" in said else "missing"
    if verdict == "ok" and top is not None and top > SCREEN_TOP:
        return f"off screen: a flight rises to y {top:.2f}, over the screen's top {SCREEN_TOP}"
    return verdict


def report(stages, verdicts, written):
    """Prints each stage's plan that is not ok and a summary; True when all are."""
    faulty = [(n, v) for n, v in zip(stages, verdicts) if v != "ok"]
    for n, v in faulty:
        print(f"plan: stage {n}: {v}")
    where = f" (written to {PLANS.relative_to(ROOT)})" if written else ""
    print(f"plans: {len(stages) - len(faulty)} of {len(stages)} stages passed at the first "
          f"attempt by the demo's stored plan{where}")
    return not faulty
