"""tools/check-stages without the game: the star times it writes, and the binary it runs."""
import importlib.machinery
import importlib.util
import json
import os
import pathlib
import stat
import subprocess
import sys
import tempfile
import textwrap
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
TOOL = ROOT / "tools" / "check-stages"


def load_tool():
    loader = importlib.machinery.SourceFileLoader("check_stages", str(TOOL))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
    loader.exec_module(module)
    return module


class WriteStarTimes(unittest.TestCase):
    def setUp(self):
        self.tool = load_tool()
        self.dir = tempfile.TemporaryDirectory()
        self.cfg = pathlib.Path(self.dir.name) / "cfg.json"

    def tearDown(self):
        self.dir.cleanup()

    def test_whole_seconds_rounded_up(self):
        for best, star in [(6.55, 8), (5.2, 6), (10.0, 12), (0.4, 1)]:
            self.assertEqual(self.tool.suggested(best), star, best)
            self.assertIsInstance(self.tool.suggested(best), int)

    def test_the_game_counts_whole_seconds(self):
        self.assertTrue(self.tool.within(6.55, 6))
        self.assertFalse(self.tool.within(7.0, 6))
        self.assertFalse(self.tool.within(1.0, 0))

    def test_any_key_order_is_read_and_the_style_kept(self):
        self.cfg.write_text(textwrap.dedent("""\
            {
              "appKey": "5f3a9c1e",
              "stages": [
                {"starTime": 6.5, "id": 3, "note": "ice"},
                {"id": 1, "starTime": 6}
              ],
              "skins": [
                {"id": 1}
              ]
            }
            """))
        self.tool.write_star_times({3: 9, 1: 7.2}, self.cfg)
        self.assertEqual(self.cfg.read_text(), textwrap.dedent("""\
            {
              "appKey": "5f3a9c1e",
              "stages": [
                {"starTime": 9, "id": 3, "note": "ice"},
                {"id": 1, "starTime": 8}
              ],
              "skins": [
                {"id": 1}
              ]
            }
            """))

    def test_a_stage_without_an_entry_is_refused(self):
        self.cfg.write_text('{"stages": [{"id": 1, "starTime": 6}]}\n')
        with self.assertRaises(ValueError):
            self.tool.write_star_times({2: 5}, self.cfg)

    def test_the_shipped_table_is_in_whole_seconds(self):
        cfg = json.loads((ROOT / "assets" / "cfg" / "cfg.json").read_text())
        for entry in cfg["stages"]:
            self.assertIsInstance(entry["starTime"], int, entry)


class RelativeBinary(unittest.TestCase):
    def test_a_binary_named_from_the_current_folder_runs(self):
        with tempfile.TemporaryDirectory() as folder:
            fake = pathlib.Path(folder) / "vantorel"
            # Passes stage 1 in 2 s, whatever it is asked; it records how it was asked.
            fake.write_text(textwrap.dedent(f"""\
                #!{sys.executable}
                import sys
                open({str(pathlib.Path(folder) / "args.txt")!r}, "w").write(" ".join(sys.argv[1:]))
                print("1 autoplay pass 1 2.000 1/1", flush=True)
                print("1 stage pass 1 3", flush=True)
                print("1 autoplay done 1 2.000 1/1 1", flush=True)
                """))
            fake.chmod(fake.stat().st_mode | stat.S_IXUSR)
            run = subprocess.run([sys.executable, str(TOOL), "--bin", "./vantorel", "1"], cwd=folder,
                                 capture_output=True, text=True, timeout=120)
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            self.assertIn("--autoplay-search", (pathlib.Path(folder) / "args.txt").read_text())


if __name__ == "__main__":
    unittest.main()
