"""Random play in Casual, Arcade, Zen and the daily challenge: a few hundred seeds per mode, each a script of presses,
swipes, pauses, popups, adverts and trips to the background chosen by randomplay.py from what the game
shows, with its invariants checked after every step. The games run in parallel, two per core.

A failing seed prints what broke and the script and command line that replay it; the files are kept
under HUESHAPE_RANDOMPLAY_FINDINGS (or a new temporary folder, named in the failure). A longer run:
    HUESHAPE_RANDOMPLAY_SEEDS=2000 HUESHAPE_RANDOMPLAY_STEPS=300 ctest --test-dir build -R random_play
HUESHAPE_RANDOMPLAY_FIRST_SEED moves the seeds on, to try others than CI's. In a build with
AddressSanitizer one seed in randomplay.LEAK_CHECK_EVERY checks for leaks at exit.

Usage: python3 test_random_play.py PATH-TO-HUESHAPE RESOURCES-DIR
"""

import collections
import concurrent.futures
import multiprocessing
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driverlib as d  # noqa: E402
import randomplay  # noqa: E402


def sanitized(binary):
    """True for a build with AddressSanitizer, which runs the game several times slower."""
    try:
        linked = subprocess.run(["ldd", binary], capture_output=True, text=True).stdout
    except OSError:
        return False
    return "libasan" in linked


# Seeds per mode, steps per seed, the first seed, and whether the player steps away for minutes.
# The sanitizer build, several times slower, plays other seeds with shorter scripts and no long
# waits, so that both builds together stay within a few minutes on two cores.
DEFAULTS = {False: (200, 60, 1, True), True: (200, 20, 100001, False)}


def settings(binary):
    seeds, steps, first, long_waits = DEFAULTS[sanitized(binary)]
    env = os.environ.get
    return (int(env("HUESHAPE_RANDOMPLAY_SEEDS", seeds)), int(env("HUESHAPE_RANDOMPLAY_STEPS", steps)),
            int(env("HUESHAPE_RANDOMPLAY_FIRST_SEED", first)), long_waits)


# Failing seeds whose whole script is printed; the others name their saved script.
PRINTED_SCRIPTS = 10


def cores():
    """The cores this process may run on (CI may pin it to two of a bigger machine)."""
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:
        return os.cpu_count() or 2


def play(job):
    mode, seed, steps, long_waits, keep = job
    return randomplay.play_seed(mode, seed, steps, keep=keep, long_waits=long_waits, verify=False)


class RandomPlay(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.made_findings = not os.environ.get("HUESHAPE_RANDOMPLAY_FINDINGS")
        cls.findings = os.environ.get("HUESHAPE_RANDOMPLAY_FINDINGS") or tempfile.mkdtemp(prefix="hueshape-findings-")
        cls.seeds, cls.steps, first, long_waits = settings(d.BINARY)
        # Every mode's seeds share one pool, so no core waits for another mode's last seed; two games
        # a core, since each waits for the other side of its pipe part of the time.
        cls.pool = concurrent.futures.ProcessPoolExecutor(2 * cores(), mp_context=multiprocessing.get_context("fork"))
        cls.started = time.monotonic()
        cls.jobs = {mode: [cls.pool.submit(play, (mode, seed, cls.steps, long_waits, cls.findings))
                           for seed in range(first, first + cls.seeds)]
                    for mode in randomplay.MODES}

    @classmethod
    def tearDownClass(cls):
        cls.pool.shutdown(cancel_futures=True)
        if cls.made_findings and not os.listdir(cls.findings):
            os.rmdir(cls.findings)
        print("\nrandom play: %d seeds x %d steps per mode in %.0f s on %d cores" % (
            cls.seeds, cls.steps, time.monotonic() - cls.started, cores()))

    def check_mode(self, mode):
        reports = [r for job in self.jobs[mode] for r in job.result()]
        if reports:
            # The scripts printed in full are replayed from their files first, to show they reproduce.
            printed = scripts_printed(reports)
            for report, replays in zip(printed, self.pool.map(randomplay.replays, printed)):
                report["replays"] = replays
            self.fail(summary(mode, reports, self.seeds, printed) + "\n(all files under %s)" % self.findings)

    def test_casual(self):
        self.check_mode("casual")

    def test_arcade(self):
        self.check_mode("arcade")

    def test_zen(self):
        self.check_mode("zen")

    def test_daily(self):
        self.check_mode("daily")


def scripts_printed(reports):
    """All reports when few seeds failed, else the shortest of each kind of fault; one per script
    (faults seen at the same step of a seed share it)."""
    by_kind = collections.defaultdict(list)
    for r in sorted(reports, key=lambda r: r["lines"]):
        by_kind[r["kind"]].append(r)
    chosen = reports if len(reports) <= PRINTED_SCRIPTS else [found[0] for found in by_kind.values()]
    unique = {}
    for r in chosen:
        unique.setdefault((r["mode"], r["seed"], r["lines"]), r)
    return list(unique.values())


def summary(mode, reports, seeds, printed):
    """What broke, grouped by kind of fault; then every failing seed in one line naming its replay;
    then the printed scripts in full."""
    by_kind = collections.defaultdict(list)
    for r in sorted(reports, key=lambda r: r["lines"]):
        by_kind[r["kind"]].append(r)
    text = "%d of %d %s seeds broke an invariant:\n" % (len({r["seed"] for r in reports}), seeds, mode)
    for kind, found in sorted(by_kind.items(), key=lambda kv: -len(kv[1])):
        text += "  %4d x %s (seeds %s)\n" % (len(found), kind, " ".join(str(r["seed"]) for r in found[:20]))
    text += "\n" + "".join(randomplay.format_report(r, with_script=False) for r in reports)
    return text + "".join("\n" + randomplay.format_report(r) for r in printed)


if __name__ == "__main__":
    d.main(sys.argv)
