"""The larger text sizes end to end: the settings control cycles Normal, Large and Larger and the
player file keeps it; at the largest size every screen still holds its texts: each text's lines fit
its rectangle, lie inside the window and overlap no other text beside them.

Usage: python3 test_large_text.py PATH-TO-HUESHAPE RESOURCES-DIR
"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driverlib as d  # noqa: E402
from test_menus import returning_player, record  # noqa: E402
from test_player_file import cbor  # noqa: E402

SETTLE = "frames 40\n"
STEP = "frames 30\n"
WINDOW = (540, 960)
CASUAL = "casual:dlp01:0"
SCREENS = [
    ("main menu", "", ()),
    ("settings", "tap @settingsButton\n" + STEP, ()),
    ("play menu", "tap @playButton\n" + STEP, ()),
    ("high scores", "tap @highScoresButton\n" + STEP, ()),
    ("level select", "tap @playButton\n" + STEP + "tap @challengeModeButton\n" + STEP + "tap @dlp01\n" + STEP, ()),
    ("a Casual level", "", ("--play", CASUAL)),
    ("the pause menu", "tap @pauseButton\n" + STEP, ("--play", CASUAL)),
]


def overlaps(a, b):
    return a[0] < b[0] + b[2] - 1 and b[0] < a[0] + a[2] - 1 and a[1] < b[1] + b[3] - 1 and b[1] < a[1] + a[3] - 1


def shown_texts(dump):
    """Enabled texts with something to show and a rectangle of some size, laid out under a canvas."""
    return [o for o in d.objects(dump)
            if o["text"] and d.plain(o["text"]).strip() and o["rect"] and o["rect"][2] > 0 and o["rect"][3] > 0
            and "textFits" in o and o["textEnabled"]]


class LargeTextTest(unittest.TestCase):
    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory(prefix="hueshape-largetext-")
        self.data = os.path.join(self._tmp.name, "data")
        os.makedirs(self.data)

    def tearDown(self):
        self._tmp.cleanup()

    def write_player(self, **fields):
        with open(os.path.join(self.data, "player.dat"), "wb") as f:
            f.write(cbor(returning_player([record("dlp01", i) for i in range(12)], **fields)))

    def run_game(self, script, *args):
        r = d.run(script, "--window", "%dx%d" % WINDOW, *args, data_dir=self.data)
        self.assertEqual(r.status, 0, r.describe())
        return r

    def test_the_settings_control_cycles_the_sizes_and_the_file_keeps_them(self):
        self.write_player()
        script = SETTLE + "tap @settingsButton\n" + STEP + "state\ndump\n"
        for _ in range(3):
            script += "tap @textSizeButton\n" + STEP + "state\ndump\n"
        r = self.run_game(script)
        states = [j for j in r.json if "scene" in j]
        dumps = [j for j in r.json if "objects" in j]
        self.assertEqual([s["player"]["_textScale"] for s in states], [100, 125, 150, 100])
        labels = [d.plain(d.named(dump, "textSizeText")[0]["text"]) for dump in dumps]
        self.assertEqual(labels, ["Text size: Normal", "Text size: Large", "Text size: Larger", "Text size: Normal"])
        # Every text grows with the setting, and is back as built after the cycle.
        # (A text in a box of fixed height stops growing where the box ends.)
        sizes = [d.named(dump, "colorBlindText")[0]["fontSize"] for dump in dumps]
        self.assertLess(sizes[0], sizes[1], sizes)
        self.assertLessEqual(sizes[1], sizes[2], sizes)
        self.assertLess(sizes[0], sizes[2], sizes)
        self.assertEqual(sizes[0], sizes[3], sizes)
        # The next start reads the size from the file.
        r = self.run_game(SETTLE + "tap @settingsButton\n" + STEP + "tap @textSizeButton\n" + STEP + "state\n")
        self.assertEqual([j for j in r.json if "scene" in j][-1]["player"]["_textScale"], 125)

    def test_every_screen_holds_its_texts_at_the_largest_size(self):
        self.write_player(_textScale=150)
        for what, steps, args in SCREENS:
            with self.subTest(screen=what):
                shot = os.path.join(self._tmp.name, what.replace(" ", "_") + ".png")
                r = self.run_game(SETTLE + steps + "screenshot %s\ndump\n" % shot, *args)
                self.assertEqual(d.png_size(shot), WINDOW)
                texts = shown_texts([j for j in r.json if "objects" in j][-1])
                self.assertGreater(len(texts), 2, "no texts found on %s" % what)
                for t in texts:
                    label = "%s %r" % (t["path"], d.plain(t["text"]))
                    self.assertTrue(t["textFits"], "%s does not fit its rectangle %s: %s" % (label, t["rect"], t["textSize"]))
                    x, y, w, h = t["rect"]
                    self.assertTrue(x >= -1 and y >= -1 and x + w <= WINDOW[0] + 1 and y + h <= WINDOW[1] + 1,
                                    "%s leaves the window: %s" % (label, t["rect"]))
                by_parent = {}
                for t in texts:
                    by_parent.setdefault(t["path"].rsplit("/", 1)[0], []).append(t)
                for siblings in by_parent.values():
                    for i, a in enumerate(siblings):
                        for b in siblings[i + 1:]:
                            if "textBox" in a and "textBox" in b:
                                self.assertFalse(overlaps(a["textBox"], b["textBox"]), "%s %s overlaps %s %s" % (
                                    a["path"], a["textBox"], b["path"], b["textBox"]))


if __name__ == "__main__":
    d.main(sys.argv)
