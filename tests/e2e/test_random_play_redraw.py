"""Frames drawn only where they changed look exactly as frames drawn whole. A few random-play seeds per
mode are played (as test_random_play does), then each seed's script is replayed headless with
--render-every-frame twice, with a screenshot after every step: once as the game draws (each frame only
where it differs from the one before) and once with HUESHAPE_FULL_REDRAW=1 (every frame drawn whole).
Every screenshot of the one must have the pixels of the other's.

Usage: python3 test_random_play_redraw.py PATH-TO-HUESHAPE RESOURCES-DIR
"""

import concurrent.futures
import multiprocessing
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driverlib as d  # noqa: E402
import randomplay  # noqa: E402

SEEDS = 2   # per mode
STEPS = 30  # per seed


def script_with_screenshots(script, folder):
    """The script with a screenshot after every batch of frames, and the names of the screenshots."""
    lines, shots = [], []
    for line in script:
        lines.append(line)
        if line.split()[0] == "frames":
            shots.append(os.path.join(folder, "shot-%04d.png" % len(shots)))
            lines.append("screenshot " + shots[-1])
    return lines + ["quit"], shots


def replay(run, script, folder, full_redraw):
    """Runs the script from the seed's player file; returns the run and its screenshots' paths."""
    os.makedirs(folder)
    data = os.path.join(folder, "data")
    os.makedirs(data)
    with open(os.path.join(data, "player.dat"), "wb") as f:
        f.write(run.player)
    lines, shots = script_with_screenshots(script, folder)
    env = dict(os.environ)
    env.pop("HUESHAPE_FULL_REDRAW", None)
    if full_redraw:
        env["HUESHAPE_FULL_REDRAW"] = "1"
    done = d.run("".join(l + "\n" for l in lines), *run.args, "--render-every-frame", data_dir=data, env=env,
                 timeout=600)
    return done, shots


def first_difference(a, b):
    """Where two screenshots' pixels differ first, or None when they are the same."""
    wa, ha, pa = d.read_png(a)
    wb, hb, pb = d.read_png(b)
    if (wa, ha) != (wb, hb):
        return "sizes %dx%d and %dx%d" % (wa, ha, wb, hb)
    for y in range(ha):
        if pa[y] != pb[y]:
            x = next(x for x in range(wa) if pa[y][x] != pb[y][x])
            return "(%d, %d): %s and %s" % (x, y, pa[y][x], pb[y][x])
    return None


def compare_seed(job):
    """Plays one seed and compares its two replays; returns what differs (empty when nothing does)."""
    mode, seed = job
    with tempfile.TemporaryDirectory(prefix="hueshape-redraw-") as folder:
        run = randomplay.Run(mode, seed, os.path.join(folder, "play"), STEPS, keep_going=True, long_waits=False)
        run.play_through()
        where = "%s seed %d (%s)" % (mode, seed, run.window)
        damaged, shots = replay(run, run.script, os.path.join(folder, "damaged"), False)
        whole, whole_shots = replay(run, run.script, os.path.join(folder, "whole"), True)
        if damaged.status != 0 or whole.status != 0:
            return ["%s: a replay failed\n%s\n%s" % (where, damaged.describe(), whole.describe())]
        problems = []
        for number, (a, b) in enumerate(zip(shots, whole_shots)):
            if not (os.path.exists(a) and os.path.exists(b)):
                problems.append("%s: screenshot %d missing" % (where, number))
                continue
            with open(a, "rb") as fa, open(b, "rb") as fb:
                if fa.read() == fb.read():
                    continue
            difference = first_difference(a, b)
            if difference:
                problems.append("%s: screenshot %d differs at %s" % (where, number, difference))
        if not shots:
            problems.append("%s: no screenshot taken" % where)
        return problems


class RandomPlayRedraw(unittest.TestCase):
    def test_frames_drawn_where_they_changed_look_as_frames_drawn_whole(self):
        jobs = [(mode, seed) for mode in randomplay.MODES for seed in range(1, SEEDS + 1)]
        workers = max(1, min(len(jobs), len(os.sched_getaffinity(0))))
        with concurrent.futures.ProcessPoolExecutor(workers, mp_context=multiprocessing.get_context("fork")) as pool:
            problems = [p for found in pool.map(compare_seed, jobs) for p in found]
        self.assertEqual(problems, [])


if __name__ == "__main__":
    d.main(sys.argv)
