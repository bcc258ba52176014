"""Tests of scripts/balance: the figures against hand-made reports whose
answers are worked out by hand, a batch in which some runs fail, the
comparison and its intervals, and one short batch of the real game."""

import json
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")
BALANCE = os.path.join(SCRIPTS, "balance")
sys.path.insert(0, SCRIPTS)

from balancing import batch, compare, summary  # noqa: E402


def match(start, end, how, final, peak, bots, coins, first_bot=None, eater=None):
    return {"mode": "online", "start_seconds": start, "end_seconds": end, "end": how,
            "eater": eater, "final_size": final, "peak_mass": peak, "bots_eaten": bots,
            "coins_collected": coins, "splits": 1, "merges": 0, "first_bot_seconds": first_bot}


# Two runs of four matches: lasting 30 (eaten by a bot of 10), 150 (quit),
# 60 (eaten by a bot of 60) and 90 game seconds (eaten, the bot not known).
HAND_MADE = [
    {"seed": 1, "game_seconds": 600, "matches": [
        match(0, 30, "eaten", 12, 15, 0, 50, eater={"name": "Vex", "mass": 10}),
        match(40, 190, "quit", 100, 120, 4, 150, first_bot=20)]},
    {"seed": 2, "game_seconds": 600, "matches": [
        match(0, 60, "eaten", 30, 40, 1, 0, first_bot=50, eater={"name": "Ace", "mass": 60}),
        match(70, 160, "eaten", 2, 2, 0, 25)]},
]


def run_balance(*args):
    return subprocess.run([BALANCE, *args], capture_output=True, text=True, timeout=600)


class Figures(unittest.TestCase):
    def test_the_hand_made_batch(self):
        s = summary.summarize(HAND_MADE, {"wall_seconds": 4.0})
        # Deaths at 30, 60 and 90 s among 4, 3 and 2 matches still counted;
        # the quit at 150 s leaves the count without lowering the share.
        self.assertEqual(s["survival_curve"], [[0.0, 1.0], [30, 0.75], [60, 0.5], [90, 0.25]])
        h = s["headline"]
        self.assertEqual(h["matches"], 4)
        self.assertEqual(h["alive_at_60s"], 0.5)
        self.assertEqual(h["median_survival_seconds"], 60)
        self.assertEqual(h["share_eaten"], 0.75)
        self.assertEqual(h["final_size_mean"], 36)
        self.assertEqual(h["peak_mass_mean"], 44.25)
        self.assertEqual(h["bots_eaten_mean"], 1.25)
        self.assertAlmostEqual(h["coins_per_minute"], 225 / 5.5)  # pooled over 330 s
        self.assertEqual(h["first_bot_seconds_median"], 35)
        self.assertEqual(s["endings"], {"quit": 1, "eaten by 0-24": 1, "eaten by 25-49": 0,
                                        "eaten by 50-99": 1, "eaten by 100-199": 0,
                                        "eaten by 200+": 0, "eaten (bot not known)": 1})
        self.assertEqual(s["bots_eaten"]["counts"], {"0": 2, "1": 1, "4": 1})
        self.assertEqual(s["final_size"]["median"], 21)
        self.assertEqual((s["final_size"]["min"], s["final_size"]["max"]), (2, 100))
        self.assertEqual(s["batch"]["game_seconds_per_wall_second"], 300)
        self.assertEqual([m["seed"] for m in s["matches"]], [1, 1, 2, 2])

    def test_a_batch_without_matches_has_no_figures_rather_than_a_crash(self):
        s = summary.summarize([{"seed": 1, "game_seconds": 5, "matches": []}], {})
        self.assertEqual(s["headline"]["matches"], 0)
        for k, v in s["headline"].items():
            if k != "matches":
                self.assertIsNone(v, k)
        self.assertEqual(s["survival_curve"], [[0.0, 1.0]])

    def test_mass_bands_and_seed_lists(self):
        for mass, band in [(0, "0-24"), (24, "0-24"), (25, "25-49"), (199, "100-199"),
                           (200, "200+"), (5000, "200+")]:
            self.assertEqual(summary.eater_band(mass), band, mass)
        self.assertEqual(batch.parse_seeds("1..3"), [1, 2, 3])
        self.assertEqual(batch.parse_seeds("7"), [7])
        self.assertEqual(batch.parse_seeds("4,2..3"), [4, 2, 3])
        for bad in ["3..1", "", "a..b", "-1"]:
            with self.assertRaises(ValueError, msg=bad):
                batch.parse_seeds(bad)


class Comparison(unittest.TestCase):
    def test_a_known_shift_is_found_and_no_shift_is_not(self):
        a = [match(0, 30 + 10 * i, "eaten", 10 * (i % 4), 50, i % 3, 25) for i in range(40)]
        b = [dict(m, final_size=m["final_size"] + 10) for m in a]
        changes = compare.bootstrap_change(a, b, resamples=400)
        size = changes["final_size_mean"]
        self.assertEqual(size["change"], 10)
        self.assertTrue(0 < size["low"] <= 10 <= size["high"], size)
        self.assertEqual(compare.verdict("final_size_mean", size), "up, better for the player")
        bots = changes["bots_eaten_mean"]
        self.assertEqual(bots["change"], 0)
        self.assertTrue(bots["low"] <= 0 <= bots["high"], bots)
        self.assertEqual(compare.verdict("bots_eaten_mean", bots), "no clear change")
        # The same folders give the same intervals.
        self.assertEqual(compare.bootstrap_change(a, b, resamples=400), changes)

    def test_bad_folders_are_refused_with_a_reason(self):
        with tempfile.TemporaryDirectory() as d:
            empty = os.path.join(d, "empty")
            os.mkdir(empty)
            broken = os.path.join(d, "broken")
            os.mkdir(broken)
            with open(os.path.join(broken, "summary.json"), "w") as f:
                f.write("{ not json")
            for a, b, says in [(empty, empty, "holds no summary.json"),
                               (os.path.join(d, "nowhere"), empty, "is not a folder"),
                               (broken, empty, "cannot be read")]:
                done = run_balance("--compare", a, b, "--out", os.path.join(d, "out"))
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertIn(says, done.stderr)
                self.assertNotIn("Traceback", done.stderr)


# Stands in for the game: writes a report with one match whose final size
# is the seed, except for seed 2 (fails with a message), seed 3 (writes a
# broken report) and seed 4 (exits well but writes nothing). It records the
# options it was given, to show what reaches the program.
FAKE_PROGRAM = textwrap.dedent("""\
    #!/usr/bin/python3
    import json, sys
    args = sys.argv[1:]
    seed = int(args[args.index("--seed") + 1])
    path = args[args.index("--report") + 1]
    if seed == 2:
        sys.exit("fake: something broke\\n\\nusage: fake [options]\\n  --help  this text")
    if seed == 4:
        sys.exit(0)
    with open(path, "w") as f:
        if seed == 3:
            f.write('{"seed": 3, "matches": [')
        else:
            m = {"mode": "ai", "start_seconds": 0, "end_seconds": 20, "end": "quit",
                 "eater": None, "final_size": seed, "peak_mass": seed, "bots_eaten": 0,
                 "coins_collected": 0, "splits": 1, "merges": 0, "first_bot_seconds": None}
            json.dump({"seed": seed, "game_seconds": 30, "args": args, "matches": [m]}, f)
    """)


class Batches(unittest.TestCase):
    def test_failed_runs_are_told_and_counted_and_the_rest_summed_up(self):
        with tempfile.TemporaryDirectory() as d:
            fake = os.path.join(d, "fake")
            with open(fake, "w") as f:
                f.write(FAKE_PROGRAM)
            os.chmod(fake, 0o755)
            out = os.path.join(d, "out")
            done = run_balance("--program", fake, "--seeds", "1..6", "--seconds", "30",
                               "--mode", "ai", "--jobs", "3", "--out", out, "--pilot", "idle")
            self.assertEqual(done.returncode, 1, done.stderr)
            # The line that says what broke, not the option list after it.
            self.assertIn("seed 2 failed: exit status 1: fake: something broke\n", done.stderr)
            self.assertIn("seed 3 failed: the report cannot be read", done.stderr)
            self.assertIn("seed 4 failed: no report was written", done.stderr)
            self.assertIn("3 of 6 runs failed", done.stderr)
            with open(os.path.join(out, "summary.json")) as f:
                s = json.load(f)
            self.assertEqual(s["batch"]["failed_runs"], 3)
            self.assertEqual([f["seed"] for f in s["batch"]["failures"]], [2, 3, 4])
            self.assertEqual(sorted(m["final_size"] for m in s["matches"]), [1, 5, 6])
            with open(os.path.join(out, "runs", "seed-5.json")) as f:
                args = json.load(f)["args"]
            for given in (["--mode", "ai"], ["--pilot", "idle"], ["--seconds", "30"]):
                self.assertIn(given, [args[i:i + 2] for i in range(len(args))])
            with open(os.path.join(out, "index.html")) as f:
                page = f.read()
            self.assertIn("3 failed", page)
            self.assertIn("data:image/png;base64,", page)
            # Nothing to fetch: every picture is inline, and there is no script.
            self.assertNotRegex(page, r'(src|href)="(?!data:)')
            self.assertNotIn("<script", page)

            # The same folder of reports, summed up again: the bad one is
            # named and left out, the batch goes on.
            again = run_balance("--reports", os.path.join(out, "runs"), "--out",
                                os.path.join(d, "again"))
            self.assertEqual(again.returncode, 1, again.stderr)
            self.assertIn("seed-3.json left out: the report cannot be read", again.stderr)
            with open(os.path.join(d, "again", "summary.json")) as f:
                self.assertEqual(len(json.load(f)["matches"]), 3)

    def test_an_unknown_option_is_refused_in_one_line_before_any_run(self):
        with tempfile.TemporaryDirectory() as d:
            out = os.path.join(d, "out")
            for wrong in (["--piolt", "idle"], ["--pilot", "sleepy"], ["--seed", "3"]):
                done = run_balance("--program", sys.executable, "--seeds", "1..2", "--out", out,
                                   *wrong)
                self.assertEqual(done.returncode, 2, wrong)
                self.assertEqual(len(done.stderr.strip().splitlines()), 1, done.stderr)
                self.assertIn(wrong[0] if wrong[0] != "--pilot" else "sleepy", done.stderr)
                self.assertFalse(os.path.exists(out), wrong)

    def test_a_program_that_cannot_run_is_told_not_a_crash(self):
        with tempfile.TemporaryDirectory() as d:
            done = run_balance("--program", os.path.join(d, "nothing"), "--out", d)
            self.assertEqual(done.returncode, 2)
            self.assertIn("no program at", done.stderr)
            garbage = os.path.join(d, "garbage")
            with open(garbage, "w") as f:
                f.write("not a program")
            os.chmod(garbage, 0o755)
            done = run_balance("--program", garbage, "--seeds", "1..3", "--out", d)
            self.assertEqual(done.returncode, 1, done.stderr)
            self.assertIn("seed 1 failed: the program", done.stderr)
            self.assertIn("3 of 3 runs failed", done.stderr)
            self.assertNotIn("Traceback", done.stderr)


@unittest.skipUnless(os.environ.get("SPINARENA"), "SPINARENA names the game program")
class RealGame(unittest.TestCase):
    def test_two_short_runs_of_the_game_and_their_comparison(self):
        with tempfile.TemporaryDirectory() as d:
            folders = []
            for pilot in ("good", "idle"):
                out = os.path.join(d, pilot)
                done = run_balance("--program", os.environ["SPINARENA"], "--seeds", "1..2",
                                   "--seconds", "90", "--jobs", "2", "--out", out,
                                   "--pilot", pilot, "--patience", "60")
                self.assertEqual(done.returncode, 0, done.stderr)
                with open(os.path.join(out, "summary.json")) as f:
                    s = json.load(f)
                self.assertGreaterEqual(len(s["matches"]), 2, pilot)
                self.assertEqual(s["batch"]["failed_runs"], 0)
                folders.append(out)
            done = run_balance("--compare", *folders, "--out", os.path.join(d, "cmp"))
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertIn("final_size_mean", done.stdout)
            self.assertTrue(os.path.exists(os.path.join(d, "cmp", "index.html")))


if __name__ == "__main__":
    unittest.main()
