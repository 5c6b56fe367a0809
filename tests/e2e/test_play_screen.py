"""The play screen's looks, read from screenshots of the real game: a cell taken from the pool is
pixel-identical to a fresh cell in the same place, and the line's glow falls off smoothly across its
width, while the line coming up from below the start node fades out towards the bottom edge.

Usage: python3 test_play_screen.py PATH-TO-HUESHAPE RESOURCES-DIR
"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driverlib as d  # noqa: E402
from test_player_file import cbor  # noqa: E402

# Six rows of five: enough untouched cells to compare.
PACK, LEVEL = "blp_05", 0


def write_player(folder, completed):
    """A player with graphics high (the glows are on) and these cleared levels."""
    levels = [{"class": "models.LevelCompletionStatus",
               "fields": {"PackId": p, "Level": l, "BestTime": 30.0, "LeastMistakes": 0, "Version": 1}}
              for p, l in completed]
    record = {"class": "models.PlayerData",
              "fields": {"_completedLevels": levels, "Version": 7, "_activeShapeTheme": "default",
                         "_activeColourTheme": "default", "_noOfHints": 5, "_casualFirstLaunch": False,
                         "_firstLaunch": False, "_isGraphicsHigh": True}}
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "player.dat"), "wb") as f:
        f.write(cbor(record))


def states(run):
    return [j for j in run.json if "scene" in j]


def centre(cell):
    x, y, w, h = cell["rect"]
    return x + w / 2, y + h / 2


def brightness(pixel):
    return sum(pixel[:3]) // 3


class PlayScreen(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory(prefix="hueshape-screen-")
        self.data = os.path.join(self._dir.name, "data")

    def tearDown(self):
        self._dir.cleanup()

    def shot(self, name):
        return os.path.join(self._dir.name, name)

    def test_a_cell_reused_from_the_pool_is_pixel_identical_to_a_fresh_one(self):
        # Zen with one level to replay: every puzzle is the same grid in the same place. The first is
        # built of new cells; from the third on every cell comes from the pool, having been on a path,
        # lit, pointed at and pinned. The fifth puzzle's untouched cells and end node must look exactly
        # as the first one's did (rows 0 and 1 hold the spinning start node and the bobbing pointers).
        write_player(self.data, [(PACK, LEVEL)] * 10)
        skip = "tap @hintsButton\nwait 6\nstate\n"
        pin = "tap @toggleMarkingButton\ntap %d %d\ntap %d %d\ntap @toggleMarkingButton\n"
        first = d.run("frames 90\nstate\n", "--play", "zen", data_dir=self.data)
        self.assertEqual(first.status, 0, first.describe())
        cells = [c for c in states(first)[-1]["grid"]["cells"] if c["row"] >= 2]
        a, b = centre(cells[0]), centre(cells[-2])
        pins = pin % (a[0], a[1], b[0], b[1])
        script = ("frames 90\nscreenshot %s\n" % self.shot("fresh.png") + pins + skip * 2 + pins + skip * 2
                  + "frames 30\nstate\nscreenshot %s\n" % self.shot("reused.png"))
        run = d.run(script, "--play", "zen", data_dir=self.data)
        self.assertEqual(run.status, 0, run.describe())
        last = states(run)[-1]
        self.assertEqual((last["time"], last["gameState"], last["path"]), ("4", "PLAYING", [[0, 0]]), "four skips")

        _, _, fresh = d.read_png(self.shot("fresh.png"))
        _, _, reused = d.read_png(self.shot("reused.png"))
        for cell in (c for c in last["grid"]["cells"] if c["row"] >= 2):
            x, y, w, h = cell["rect"]
            pad = w * 0.15
            around = [(px, py) for py in range(int(y - pad), int(y + h + pad))
                      for px in range(int(x - pad), int(x + w + pad))]
            differing = sum(1 for px, py in around if fresh[py][px] != reused[py][px])
            self.assertEqual(differing, 0, "%s at row %d, column %d: %d of %d pixels differ"
                             % (cell["name"], cell["row"], cell["col"], differing, len(around)))

    def test_the_line_glow_falls_off_smoothly_and_fades_out_below_the_start_node(self):
        for size in ("540x960", "1080x2340"):
            with self.subTest(size=size):
                write_player(self.data, [])
                play = "casual:%s:%d" % (PACK, LEVEL)
                grid = states(d.run("frames 60\nstate\n", "--play", play, "--window", size, data_dir=self.data))
                cells = grid[-1]["grid"]["cells"]
                start = next(c for c in cells if c["row"] == 0)
                # The middle cell of row 1 stands straight above the start node: a vertical segment.
                above = next(c for c in cells if c["row"] == 1 and c["col"] == 2)
                run = d.run("frames 60\ntap %d %d\nframes 40\nscreenshot %s\n" % (centre(above) + (self.shot("line.png"),)),
                            "--play", play, "--window", size, data_dir=self.data)
                self.assertEqual(run.status, 0, run.describe())
                _, height, pixels = d.read_png(self.shot("line.png"))
                sx, sy = centre(start)
                cell = start["rect"][2]

                # Across the segment, between the two cells: one smooth rise to a bright core and one
                # smooth fall, with no flat bands whose edges jump from one pixel to the next.
                y = int((sy + centre(above)[1]) / 2)
                row = [brightness(pixels[y][x]) for x in range(int(sx - cell * 0.6), int(sx + cell * 0.6))]
                steps = [b - a for a, b in zip(row, row[1:])]
                bends = [b - a for a, b in zip(steps, steps[1:])]
                self.assertGreaterEqual(max(row), 240, row)
                self.assertLessEqual(max(abs(s) for s in steps), 16, row)
                self.assertLessEqual(max(abs(b) for b in bends), 8, row)
                peak = row.index(max(row))
                self.assertTrue(all(s >= -2 for s in steps[:peak]) and all(s <= 2 for s in steps[peak:]), row)

                # Straight below the start node the line is at full strength; at the bottom edge it has
                # faded into what lies beside it.
                below = int(start["rect"][1] + start["rect"][3]) + 2
                beside = int(sx + cell)
                self.assertGreater(brightness(pixels[below][int(sx)]) - brightness(pixels[below][beside]), 120)
                edge = height - 3
                self.assertLessEqual(abs(brightness(pixels[edge][int(sx)]) - brightness(pixels[edge][beside])), 3)


if __name__ == "__main__":
    d.main(sys.argv)
