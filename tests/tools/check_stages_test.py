"""tools/check-stages without the game: the star times it writes, the difficulty curve it
checks, and the binary it runs."""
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


sys.path.insert(0, str(ROOT / "tools" / "stages"))
import plans as PLANS  # noqa: E402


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


class Curve(unittest.TestCase):
    """The difficulty curve's rules on made-up results: {stage: (difficulty, margin, full)}."""

    def setUp(self):
        self.tool = load_tool()

    def rising(self, count=30):
        # Chapter 1 rises from 2 to 11, chapter 2 from 3 to 12, chapter 3 from 4 to 13: every
        # rule holds (margins of 6 in the first two chapters, 4 after).
        return {n: (2 + (n - 1) % 10 + (n - 1) // 10, 12 if n == 1 else 6 if n <= 20 else 4,
                    True) for n in range(1, count + 1)}

    def test_a_rising_curve_passes(self):
        self.assertEqual(self.tool.curve(self.rising()), ([], []))

    def test_each_rule_is_named(self):
        cases = [
            ("stage 5: not passed with every buddy", lambda r: r.update({5: (r[5][0], 6, False)})),
            ("stage 1: margin 7 frames, under 8", lambda r: r.update({1: (2, 7, True)})),
            ("stage 6: margin 5 frames, under 6", lambda r: r.update({6: (r[6][0], 5, True)})),
            ("stage 16: margin 5 frames, under 6",
             lambda r: r.update({16: (r[16][0], 5, True)})),
            ("stage 26: margin 1 frames, under 2",
             lambda r: r.update({26: (r[26][0], 1, True)})),
            ("stage 6: margin None frames", lambda r: r.update({6: (r[6][0], None, True)})),
            ("stage 7: difficulty 5.0 falls more than 1.5",
             lambda r: r.update({7: (5.0, 6, True)})),
            ("stage 11: a chapter's first stage (11.0) not easier",
             lambda r: r.update({11: (11.0, 6, True)})),
        ]
        for want, change in cases:
            results = self.rising()
            change(results)
            problems, _ = self.tool.curve(results)
            self.assertTrue(any(p.startswith(want) for p in problems), (want, problems))

    def test_a_small_dip_is_allowed_and_named(self):
        results = self.rising()
        results[7] = (6.5, 6, True)  # stage 6 is 7
        problems, dips = self.tool.curve(results)
        self.assertEqual(problems, [])
        self.assertEqual(dips, ["stage 7: a dip from 7.0 to 6.5"])

    def test_scores_that_round_alike_are_printed_apart(self):
        for before, after, want in [(7.53, 7.49, "a dip from 7.53 to 7.49"),
                                    (8.0, 7.96, "a dip from 8.00 to 7.96"),
                                    (7.5004, 7.4996, "a dip from 7.5004 to 7.4996")]:
            results = self.rising()  # stage 6 is 7, stage 9 is 10
            results[7], results[8] = (before, 6, True), (after, 6, True)
            _, dips = self.tool.curve(results)
            self.assertEqual(dips, [f"stage 8: {want}"])

    def test_the_help_gives_the_formula_and_the_rules(self):
        run = subprocess.run([sys.executable, str(TOOL), "--help"], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        for part in ("24 / (margin + 2)", "sum of (8 - m) / 2", "log2(attempts to a pass)",
                     "a dip of\nat most 1.5"):
            self.assertIn(part, run.stdout)

    def test_difficulty_grows_with_exactness_precise_releases_and_search(self):
        d = self.tool.difficulty
        self.assertAlmostEqual(d(12, [(12, 12)] * 9, 1), 24 / 14)
        self.assertAlmostEqual(d(6, [(7, 6), (12, 12)], 1), 24 / 8 + 1)
        self.assertGreater(d(2, [(2, 3)], 1), d(6, [(6, 6)], 1))
        # More precise releases are harder; more easy ones (a longer course) are not.
        self.assertGreater(d(4, [(4, 4)] * 3, 1), d(4, [(4, 4)], 1))
        self.assertEqual(d(4, [(4, 4)] + [(10, 11)] * 20, 1), d(4, [(4, 4)], 1))
        self.assertGreater(d(6, [(6, 6)], 8), d(6, [(6, 6)], 1))


class RelativeBinary(unittest.TestCase):
    def test_a_binary_named_from_the_current_folder_runs(self):
        with tempfile.TemporaryDirectory() as folder:
            fake = pathlib.Path(folder) / "vantorel"
            # Passes stage 1 in 2 s with a margin of 9 frames, whatever it is asked; it records
            # how it was asked.
            fake.write_text(textwrap.dedent(f"""\
                #!{sys.executable}
                import sys
                open({str(pathlib.Path(folder) / "args.txt")!r}, "a").write(" ".join(sys.argv[1:]) + chr(10))
                print("1 autoplay plan 1 45/falling", flush=True)
                print("1 autoplay pass 1 2.000 1/1", flush=True)
                print("1 stage pass 1 3", flush=True)
                print("1 autoplay done 1 2.000 1/1 1", flush=True)
                print("1 autoplay margin 1 1 12 9", flush=True)
                print("1 autoplay margins 1 9 3", flush=True)
                """))
            fake.chmod(fake.stat().st_mode | stat.S_IXUSR)
            run = subprocess.run([sys.executable, str(TOOL), "--bin", "./vantorel", "1"], cwd=folder,
                                 capture_output=True, text=True, timeout=120)
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            self.assertIn("--autoplay-margin", (pathlib.Path(folder) / "args.txt").read_text())
            self.assertRegex(run.stdout, r"\n1 +yes +2\.00 .* 9 \(12/9\) ")
            self.assertIn("plans: 1 of 1 stages passed at the first attempt", run.stdout)


class StoredPlans(unittest.TestCase):
    """tools/stages/plans.py: the file the checker writes, and its verdict on a stored plan
    from the demo's trace and log (a stand-in game prints them)."""

    def test_written_plans_keep_the_other_stages_one_line_each(self):
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder) / "plans.json"
            PLANS.write({2: ("aa-bb", "45/falling"), 10: ("cc-dd", "35/skip 45/deep1")}, path)
            PLANS.write({2: ("ee-ff", "55/falling")}, path)
            self.assertEqual(PLANS.read(path), {
                2: {"fingerprint": "ee-ff", "plan": "55/falling"},
                10: {"fingerprint": "cc-dd", "plan": "35/skip 45/deep1"}})
            self.assertEqual(len(path.read_text().splitlines()), 4)

    def test_a_plan_is_ok_only_when_the_demo_took_it_and_passed_first(self):
        cases = (("ok", ["1 autoplay plan 7 45/falling", "900 autoplay pass 7 14.000 1/1"], ""),
                 ("fails: the attempt failed at frame 400",
                  ["1 autoplay plan 7 45/falling", "400 stage fail 7"], ""),
                 ("stale", ["900 autoplay pass 7 14.000 1/1"],
                  "stages/plans.json: stage 7's plan was found on another version"),
                 ("missing", ["900 autoplay pass 7 14.000 1/1"], ""),
                 # Let go rising at 6 units/s, a flight tops out 1.5 higher, the ball's radius on top:
                 # under the screen's top from 4, over it from 5.
                 ("ok",
                  ["1 autoplay plan 7 45/falling", "80 autoplay release 1.0 4.0 3.0 6.0",
                   "900 autoplay pass 7 14.000 1/1"], ""),
                 ("off screen: a flight rises to y 6.80, over the screen's top 6.75",
                  ["1 autoplay plan 7 45/falling", "80 autoplay release 1.0 5.0 3.0 6.0",
                   "900 autoplay pass 7 14.000 1/1"], ""))
        for verdict, trace, log in cases:
            with self.subTest(verdict), tempfile.TemporaryDirectory() as folder:
                fake = pathlib.Path(folder) / "vantorel"
                fake.write_text(f"#!{sys.executable}\nimport sys\n"
                                f"print({log!r}, file=sys.stderr)\n"
                                + "".join(f"print({line!r}, flush=True)\n" for line in trace))
                fake.chmod(fake.stat().st_mode | stat.S_IXUSR)
                self.assertEqual(PLANS.check(fake, 7), verdict)


if __name__ == "__main__":
    unittest.main()
