"""tools/check-includes on small trees: each fault of the layers' folders is named, with the
file behind it, and a tree that keeps the rules passes."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECK = ROOT / "tools" / "check-includes"

# Every tree has these; each case adds its own files. The base is sound: stage and ui stand
# on core, ui on stage.
BASE = {
    "engine/core/Log.h": "",
    "engine/scene/Node.h": '#include "engine/core/Log.h"\n',
    "game/core/Evt.h": '#include "engine/scene/Node.h"\n',
    "game/stage/Stage.h": '#include "game/core/Evt.h"\n',
    "game/ui/Panel.h": '#include "game/stage/Stage.h"\n#include "game/core/Evt.h"\n',
    "app/Root.cpp": '#include "game/ui/Panel.h"\n',
}

CASES = [
    # (what, added files, words the report must hold; none: the tree passes)
    ("sound tree", {}, None),
    ("game folders include each other",
     {"game/stage/Stage.cpp": '#include "game/ui/Panel.h"\n'},
     ["game folders include each other: game/stage, game/ui", "game/stage/Stage.cpp"]),
    ("a cycle through a third folder",
     {"game/progress/Game.h": '#include "game/ui/Panel.h"\n',
      "game/stage/Load.cpp": '#include "game/progress/Game.h"\n'},
     ["game folders include each other: game/progress, game/stage, game/ui"]),
    ("core includes a folder above it",
     {"game/core/Boot.cpp": '#include "game/stage/Stage.h"\n'},
     ["game/core includes game/stage, a folder above it: game/core/Boot.cpp"]),
    ("engine folders include each other",
     {"engine/core/Loop.cpp": '#include "engine/scene/Node.h"\n'},
     ["engine folders include each other: engine/core, engine/scene"]),
    ("the engine includes the game",
     {"engine/scene/Scene.cpp": '#include "game/core/Evt.h"\n'},
     ["engine/scene/Scene.cpp: the engine includes game/core/Evt.h"]),
    ("the game includes the app",
     {"game/ui/Panel.cpp": '#include "app/Root.h"\n'},
     ["game/ui/Panel.cpp: the game includes app/Root.h"]),
    ("the game includes a platform header",
     {"game/stage/Hook.cpp": "#include <SDL.h>\n"},
     ["game/stage/Hook.cpp: the game includes the platform header SDL.h"]),
]


class CheckIncludes(unittest.TestCase):
    def test_cases(self):
        for what, files, expected in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                for name, text in {**BASE, **files}.items():
                    path = pathlib.Path(root, name)
                    path.parent.mkdir(parents=True, exist_ok=True)
                    path.write_text(text)
                run = subprocess.run([sys.executable, str(CHECK), "--root", root],
                                     capture_output=True, text=True)
                if expected is None:
                    self.assertEqual((run.returncode, run.stderr), (0, ""))
                else:
                    self.assertEqual(run.returncode, 1, run.stderr)
                    for words in expected:
                        self.assertIn(words, run.stderr)


if __name__ == "__main__":
    unittest.main()
