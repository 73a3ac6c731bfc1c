"""Players who ignore the stage: they never press, press once and hold, tap to a fixed
rhythm, or tap at random. A stage that one of them passes asks for no skill; the checker
plays them all over the stages as --input scripts, one attempt each.

A player is a name and its presses: a list of (down frame, up frame or None), frames
counted from the stage's first frame (--play starts the stage on frame 1).
"""
import os
import random
import shutil
import subprocess
import tempfile

FRAMES = 6000        # ticks a naive player may take over a stage (100 s)
POINT = (187, 240)   # where the finger goes: clear of the in-stage panel's buttons
PERIODS = (12, 18, 25, 35, 50, 70, 90)   # ticks from one press to the next
HOLDS = (3, 8, 14, 20)                   # ticks a press is held
SEEDS = (1, 2, 3, 4)


def rhythm(period, hold, frames=FRAMES):
    return [(f, f + hold) for f in range(2, frames, period)]


def random_taps(seed, frames=FRAMES):
    rng = random.Random(seed)
    presses, f = [], 2 + rng.randrange(30)
    while f < frames:
        hold = rng.randint(min(HOLDS), max(HOLDS))
        presses.append((f, f + hold))
        f += hold + rng.randint(min(PERIODS), max(PERIODS))
    return presses


def players():
    """[(name, presses)] in a fixed order."""
    out = [("never", []), ("hold", [(2, None)])]
    out += [(f"tap {p}/{h}", rhythm(p, h)) for p in PERIODS for h in HOLDS if h < p]
    out += [(f"random {s}", random_taps(s)) for s in SEEDS]
    return out


def script(presses):
    lines = []
    for down, up in presses:
        lines.append(f"{down} down {POINT[0]} {POINT[1]}")
        if up is not None:
            lines.append(f"{up} up")
    return "\n".join(lines) + "\n"


class Attempt:
    def __init__(self, stage, name):
        self.stage, self.name = stage, name
        self.passed = False
        self.stars = 0
        self.seconds = None  # the stage's time when passed
        self.error = ""


def play(binary, stage, name, presses, emulator=(), frame_seconds="0.0166667", frames=FRAMES,
         extra=()):
    """One attempt of `stage` by the player: stopped at its first pass or fail. extra: more
    arguments for the game."""
    attempt = Attempt(stage, name)
    data = tempfile.mkdtemp(prefix=f"naive-stage{stage}-")
    path = os.path.join(data, "input.txt")
    with open(path, "w") as f:
        f.write(script(presses))
    # The stars are traced once the pass celebration is over: allow it its frames.
    cmd = list(emulator) + [str(binary), "--headless", "--play", str(stage), "--input", path,
                            "--frames", str(frames + 400), "--trace", "--fixed-dt", frame_seconds,
                            "--data-dir", data, "--ads", "never"] + list(extra)
    log = open(os.path.join(data, "log.txt"), "w+")
    begin = passed_at = None
    try:
        proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=log, text=True, bufsize=1)
    except OSError as e:
        attempt.error = str(e)
        log.close()
        shutil.rmtree(data, ignore_errors=True)
        return attempt
    try:
        for line in proc.stdout:
            w = line.split()
            if len(w) < 3:
                continue
            if w[1:3] == ["evt", "stageBegin"] and begin is None:
                begin = int(w[0])
            elif w[1:3] == ["evt", "stagePass"]:
                passed_at = int(w[0])
                if begin is not None and passed_at - begin > frames:
                    break
            elif w[1:3] == ["stage", "fail"]:
                break
            elif w[1:3] == ["stage", "pass"] and len(w) >= 5:
                attempt.passed = True
                attempt.stars = int(w[4])
                attempt.seconds = (passed_at - begin) * float(frame_seconds)
                break
            elif begin is not None and int(w[0]) - begin > frames and passed_at is None:
                break
    finally:
        if proc.poll() is None:
            proc.terminate()
        try:
            proc.communicate(timeout=30)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.communicate()
        if proc.returncode not in (0, None, -15) and not attempt.passed:
            log.seek(0)
            attempt.error = (log.read().strip().splitlines() or [f"exit {proc.returncode}"])[-1]
        log.close()
        shutil.rmtree(data, ignore_errors=True)
    return attempt
