"""Collects generated sprites and text assets, then writes them into assets/.

Every entry knows its resource path (without extension), its SVG text, its pivot and a
one-line description for the README. The list of written files is kept in
tools/art/generated.txt, so a later run removes exactly the files it no longer makes
and never touches assets written by anyone else.
"""

import json
import os

# Shared ink and UI colours. One accent colour for every call to action.
INK = "#1f2340"
INK_SOFT = "#3a4066"
WHITE = "#ffffff"
CREAM = "#fff7e8"
ACCENT = "#ff8a1e"
ACCENT_DARK = "#d9620a"
ACCENT_LIGHT = "#ffb760"
GOLD = "#ffcc33"
GOLD_DARK = "#e59a12"
GREY = "#c9cddc"
GREY_DARK = "#8b91ab"
RED = "#e63946"
GREEN = "#3ccf6e"
BLUE = "#3f8cff"

OUTLINE = 3  # design pixels; bold at the hero's 60 px size


def _table_json(obj):
    """JSON with one list item per line when the object is {"name": [items]}."""
    if isinstance(obj, dict) and len(obj) == 1:
        (key, items), = obj.items()
        if isinstance(items, list):
            rows = ",\n".join("  " + json.dumps(x, separators=(", ", ": ")) for x in items)
            return "{" + json.dumps(key) + ": [\n" + rows + "\n]}"
    return json.dumps(obj, indent=1)


class Entry:
    def __init__(self, path, svg_text, description, pivot=None, group="", pattern=None):
        self.path = path
        self.svg_text = svg_text
        self.description = description
        self.pivot = pivot
        self.group = group
        self.pattern = pattern  # (path with a placeholder, description[, values]) for the README


class Catalog:
    def __init__(self):
        self.entries = []
        self.texts = []  # (path, json object, description)
        self._paths = set()

    def add(self, path, svg, description, pivot=None, group="", pattern=None):
        """Registers one sprite. pivot is (x, y) from the bottom left, 0..1; None = centre.
        pattern lists a family of sprites once in the README: (path with a placeholder,
        description[, the placeholder's values; default: every skin id])."""
        if path in self._paths:
            raise ValueError(f"duplicate sprite path {path}")
        self._paths.add(path)
        if pivot is not None:
            pivot = (round(pivot[0], 4), round(pivot[1], 4))
            if pivot == (0.5, 0.5):
                pivot = None
        self.entries.append(Entry(path, svg.text(), description, pivot, group, pattern))
        return svg

    def add_text(self, path, obj, description):
        if path in self._paths:
            raise ValueError(f"duplicate asset path {path}")
        self._paths.add(path)
        self.texts.append((path, obj, description))

    def files(self):
        """Yields (relative file name under assets/, file content)."""
        for e in self.entries:
            yield e.path + ".svg", e.svg_text
            if e.pivot is not None:
                meta = {"pixelsPerUnit": 100, "pivot": [e.pivot[0], e.pivot[1]]}
                yield e.path + ".json", json.dumps(meta, separators=(",", ":")) + "\n"
        for path, obj, _ in self.texts:
            yield path + ".json", _table_json(obj) + "\n"

    def outputs(self, assets_dir, manifest_path):
        """({full path: content} of every file made, the manifest included; [full paths of files
        written before that are no longer made])."""
        files = {os.path.join(assets_dir, rel): content for rel, content in self.files()}
        made = sorted(rel for rel, _ in self.files())
        previous = []
        if os.path.exists(manifest_path):
            with open(manifest_path, encoding="utf-8") as f:
                previous = [line.strip() for line in f if line.strip()]
        stale = [os.path.join(assets_dir, rel) for rel in sorted(set(previous) - set(made))]
        files[manifest_path] = "\n".join(made) + "\n"
        return files, stale
