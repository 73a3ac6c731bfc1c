"""tools/stages/generate.py and the game's table of piece kinds: the lines of the kinds that
have no syntax of their own, and the faults they report."""
import importlib.util
import pathlib
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]


def load_generator():
    found = importlib.util.spec_from_file_location("generate", ROOT / "tools" / "stages" / "generate.py")
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


GEN = load_generator()
STAGE = "stage 905 t\nstart 0 2\nhook 1 4\n{}\nfail -6\nsucc 20\n"


def children(stage, root):
    return next(c for c in stage["children"] if c["name"] == root)["children"]


class KindLines(unittest.TestCase):
    def test_each_line_becomes_a_node_of_its_kind_under_its_root(self):
        cases = [
            # line, root node, expected node (without name)
            ("spike 3 -1 len=4 rot=180", "pieces",
             {"template": "stageObj/spike", "position": [3, -1], "rotation": 180,
              "scale": [2, 1]}),
            ("mover 5 0 travel=2 period=3 angle=90", "boards",
             {"template": "stageObj/boardMove", "position": [5, 0],
              "overrides": {".": {"Shuttle": {"_travel": 2, "_period": 3, "_angle": 90}}}}),
            ("fallhook 0.5 4 hold=0.75", "hooks",
             {"template": "stageObj/fallHook", "position": [0.5, 4],
              "overrides": {".": {"FallHook": {"_hold": 0.75}}}}),
        ]
        for line, root, want in cases:
            with self.subTest(line=line):
                stage = GEN.build(GEN.parse(STAGE.format(line))[0])
                nodes = [dict((k, v) for k, v in n.items() if k != "name") for n in children(stage, root)]
                self.assertIn(want, nodes)
                if root == "pieces":
                    self.assertEqual(stage["components"][0]["_pieceRoot"], "pieces")

    def test_stages_without_such_pieces_have_no_piece_root(self):
        stage = GEN.build(GEN.parse(STAGE.format("board 3 -2"))[0])
        self.assertNotIn("_pieceRoot", stage["components"][0])
        self.assertNotIn("pieces", [c["name"] for c in stage["children"]])

    def test_a_bad_line_names_the_line_and_what_it_takes(self):
        cases = [
            ("spike 3", "chapter9.txt:4: expected 'spike X Y'"),
            ("mover 1 2 speed=3", "chapter9.txt:4: unknown option speed for 'mover' (it takes len, rot, "
                                  "travel, period, phase, angle)"),
            ("fallhook 1 2 hold=soon", "chapter9.txt:4: expected a number, got 'soon'"),
            ("spike 1 2 len=0", "chapter9.txt:4: a spike needs len > 0"),
        ]
        for line, message in cases:
            with self.subTest(line=line):
                with self.assertRaises(GEN.DescriptionError) as raised:
                    GEN.parse(STAGE.format(line), "chapter9.txt")
                self.assertEqual(str(raised.exception), message)


if __name__ == "__main__":
    sys.exit(unittest.main())
