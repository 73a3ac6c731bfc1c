"""What every generator in tools/ does with the files it makes: writes them, or with --check
only compares them with what is committed and names the ones that differ, so a test catches
a generator and its output drifting apart.

    files = {path: text, ...}
    sys.exit(outputs.finish("tools/anim/generate.py", files, args.check, remove=stale))
"""
import os
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[1]


def finish(tool, files, check, remove=()):
    """Writes every {path: text} of `files` and deletes the paths in `remove` (earlier output
    no longer made). With `check`, writes nothing: prints the files that are missing, differ
    or should be gone, and returns 1 when there is any; else returns 0."""
    if check:
        stale = [path for path, text in files.items() if _read(path) != text]
        stale += [path for path in remove if os.path.exists(path)]
        if stale:
            names = ", ".join(_shown(p) for p in sorted(stale, key=str))
            print(f"{tool}: out of date: {names} (run {tool})", file=sys.stderr)
            return 1
        return 0
    for path, text in files.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    for path in remove:
        if os.path.exists(path):
            os.remove(path)
    return 0


def _read(path):
    try:
        with open(path, encoding="utf-8", newline="") as f:
            return f.read()
    except FileNotFoundError:
        return None


def _shown(path):
    try:
        return str(pathlib.Path(path).resolve().relative_to(ROOT))
    except ValueError:
        return str(path)
