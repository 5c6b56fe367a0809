"""The automation driver end to end: the real program, headless, on the demo scene.

Usage: python3 test_driver.py PATH-TO-HUESHAPE RESOURCES-DIR
"""

import os
import sys
import tempfile
import time
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driverlib as d  # noqa: E402


def run_demo(script, *args, **kw):
    """These tests drive the demonstration scene, which shows every engine part at work."""
    return d.run(script, "--scene", "Demo", *args, **kw)

# The first scene is built at the start of the first frame, so scripts let one frame run first.
SETTLE = "frames 1\n"

STATE_KEYS = {"scene", "menu", "popup", "mode", "gameState", "grid", "path", "score", "time", "hints", "player", "advert", "sceneLoads"}


def centre(rect):
    x, y, w, h = rect
    return x + w / 2, y + h / 2


class DumpAndTap(unittest.TestCase):
    def test_dump_lists_the_button_inside_the_window_and_the_title(self):
        r = run_demo(SETTLE + "dump\n")
        self.assertEqual(r.status, 0, r.describe())
        self.assertEqual(len(r.json), 1, r.describe())
        dump = r.json[0]
        for o in d.objects(dump):
            self.assertTrue({"name", "path", "rect", "text", "color"} <= set(o), o)
        buttons = d.named(dump, "pressButton")
        self.assertEqual(len(buttons), 1)
        x, y, w, h = buttons[0]["rect"]
        self.assertGreater(w, 0)
        self.assertGreater(h, 0)
        self.assertTrue(0 <= x and x + w <= 540 and 0 <= y and y + h <= 960, buttons[0]["rect"])
        self.assertTrue(buttons[0]["path"].endswith("/pressButton"), buttons[0]["path"])
        self.assertGreater(y, 480, "the button sits in the lower half, y counted down from the top")
        titles = d.named(dump, "title")
        self.assertEqual(len(titles), 1)
        self.assertIn("Hueshape", d.plain(titles[0]["text"]))
        labels = [o for o in d.objects(dump) if o["path"].endswith("pressButton/label")]
        self.assertEqual([d.plain(o["text"]) for o in labels], ["Press me"])

    def test_tap_by_name_presses_the_button(self):
        r = run_demo(SETTLE + "tap @pressButton\ndump\ntap @Canvas/SafeArea/pressButton\ndump\n")
        self.assertEqual(r.status, 0, r.describe())
        texts = [[o["text"] for o in dump["objects"] if o["path"].endswith("pressButton/label")] for dump in r.json]
        self.assertEqual(texts, [["Pressed <b>1</b>"], ["Pressed <b>2</b>"]])

    def test_tap_at_the_dumped_rectangle_presses_it_and_elsewhere_does_not(self):
        first = run_demo(SETTLE + "dump\n")
        rect = d.named(first.json[0], "pressButton")[0]["rect"]
        x, y = centre(rect)
        r = run_demo(SETTLE + "tap 10 10\ndump\ntap %g %g\ndump\n" % (x, y))
        self.assertEqual(r.status, 0, r.describe())
        label = lambda dump: [o["text"] for o in dump["objects"] if o["path"].endswith("pressButton/label")][0]
        self.assertEqual(label(r.json[0]), "Press me")
        self.assertEqual(label(r.json[1]), "Pressed <b>1</b>")

    def test_press_dragged_off_the_button_does_not_click(self):
        first = run_demo(SETTLE + "dump\n")
        x, y = centre(d.named(first.json[0], "pressButton")[0]["rect"])
        r = run_demo(SETTLE + "down %g %g\nmove 20 20\nup\ndump\ndown %g %g\nup\ndump\n" % (x, y, x, y))
        self.assertEqual(r.status, 0, r.describe())
        label = lambda dump: [o["text"] for o in dump["objects"] if o["path"].endswith("pressButton/label")][0]
        self.assertEqual(label(r.json[0]), "Press me")
        self.assertEqual(label(r.json[1]), "Pressed <b>1</b>")

    def test_same_script_gives_the_same_output(self):
        script = SETTLE + "frames 37\ntap @pressButton\nwait 0.3\ndump\nstate\n"
        a, b = run_demo(script), run_demo(script)
        self.assertEqual(a.status, 0, a.describe())
        self.assertEqual(a.out, b.out)

    def test_quit_ends_the_run_early(self):
        r = run_demo(SETTLE + "quit\ntap @nosuchobject\ndump\n")
        self.assertEqual(r.status, 0, r.describe())
        self.assertEqual(r.json, [])


class State(unittest.TestCase):
    def test_state_has_every_fixed_key(self):
        r = run_demo(SETTLE + "state\n")
        self.assertEqual(r.status, 0, r.describe())
        self.assertEqual(len(r.json), 1, r.describe())
        state = r.json[0]
        self.assertTrue(STATE_KEYS <= set(state), sorted(STATE_KEYS - set(state)))
        self.assertIsInstance(state["scene"], str)
        self.assertTrue(state["scene"])
        self.assertIsInstance(state["path"], list)
        for key in ("score", "time", "hints"):
            self.assertIsInstance(state[key], str, key)


class Screenshots(unittest.TestCase):
    def shoot(self, *args, script=""):
        folder = tempfile.mkdtemp(prefix="hueshape-shot-")
        path = os.path.join(folder, "shot.png")
        r = run_demo(SETTLE + script + "screenshot %s\n" % path, *args)
        self.assertEqual(r.status, 0, r.describe())
        self.assertTrue(os.path.isfile(path), r.describe())
        return path

    def test_screenshot_is_a_picture_of_the_window(self):
        path = self.shoot()
        self.assertEqual(d.png_size(path), (540, 960))
        width, height, pixels = d.read_png(path)
        self.assertEqual((width, height), (540, 960))
        colours = {p[:3] for row in pixels[::8] for p in row[::8]}
        self.assertGreater(len(colours), 20, "the frame is not one flat colour")
        # The button's green shows where the dump puts the button.
        dump = run_demo(SETTLE + "dump\n").json[0]
        x, y = centre(d.named(dump, "pressButton")[0]["rect"])
        r, g, b = pixels[int(y)][int(x - 100)][:3]
        self.assertTrue(g > 150 and g > r + 60 and g > b + 30, (r, g, b))

    def test_pressing_changes_the_picture(self):
        before = self.shoot()
        after = self.shoot(script="tap @pressButton\n")
        with open(before, "rb") as f1, open(after, "rb") as f2:
            self.assertNotEqual(f1.read(), f2.read())

    def test_window_option_sets_the_screenshot_size(self):
        path = self.shoot("--window", "1080x1920")
        self.assertEqual(d.png_size(path), (1080, 1920))
        # Decompress without decoding: every row is there, and not all bytes are alike.
        with open(path, "rb") as f:
            data = f.read()
        idat = b"".join(body for kind, body in d._chunks(data) if kind == b"IDAT")
        raw = zlib.decompress(idat)
        channels = {2: 3, 6: 4}[data[25]]
        self.assertEqual(len(raw), (1080 * channels + 1) * 1920)
        self.assertGreater(len(set(raw[::997])), 20)

    def test_window_option_scales_the_layout(self):
        small = run_demo(SETTLE + "dump\n").json[0]
        large = run_demo(SETTLE + "dump\n", "--window", "1080x1920").json[0]
        a = d.named(small, "pressButton")[0]["rect"]
        b = d.named(large, "pressButton")[0]["rect"]
        for u, v in zip(a, b):
            self.assertAlmostEqual(v, 2 * u, delta=1.0)


class Failures(unittest.TestCase):
    def test_unknown_command_exits_2_naming_the_line_and_runs_nothing(self):
        r = run_demo("dump\n# a comment\nfly away\nframes 1\n")
        self.assertEqual(r.status, 2, r.describe())
        self.assertIn("line 3", r.err)
        self.assertIn("fly", r.err)
        self.assertEqual(r.json, [], "a script with a bad line runs nothing")

    def test_bad_argument_exits_2_naming_the_line(self):
        r = run_demo(SETTLE + "frames many\n")
        self.assertEqual(r.status, 2, r.describe())
        self.assertIn("line 2", r.err)

    def test_tap_on_a_missing_object_exits_2_naming_the_line(self):
        r = run_demo(SETTLE + "dump\ntap @nosuchobject\ndump\n")
        self.assertEqual(r.status, 2, r.describe())
        self.assertIn("line 3", r.err)
        self.assertIn("nosuchobject", r.err)
        self.assertEqual(len(r.json), 1, "the lines before it ran, the ones after did not")

    def test_unreadable_script_exits_2(self):
        with tempfile.TemporaryDirectory() as folder:
            missing = os.path.join(folder, "missing.txt")
            for path in (missing, folder):
                r = run_demo("", script_file=path)
                self.assertEqual(r.status, 2, "%s\n%s" % (path, r.describe()))
                self.assertIn(path, r.err)

    def test_script_file_is_read_like_standard_input(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "run.txt")
            with open(path, "w") as f:
                f.write(SETTLE + "tap @pressButton\nstate\n")
            r = run_demo("", script_file=path)
            self.assertEqual(r.status, 0, r.describe())
            self.assertEqual(len(r.json), 1)

    def test_bad_play_value_exits_2(self):
        for value in ("casual", "casual:pack:x", "sandbox"):
            r = run_demo(SETTLE, "--play", value)
            self.assertEqual(r.status, 2, "%s\n%s" % (value, r.describe()))
            self.assertIn(value, r.err)

    def test_bad_window_value_exits_2(self):
        r = run_demo(SETTLE, "--window", "big")
        self.assertEqual(r.status, 2, r.describe())
        self.assertIn("big", r.err)


class Interactive(unittest.TestCase):
    """--interactive runs each line as it arrives: a test reads the answer before it writes more."""

    def session(self, folder):
        return d.Session("--scene", "Demo", data_dir=os.path.join(folder, "data"), log_path=os.path.join(folder, "log"))

    def test_each_answer_comes_before_the_next_line_is_written(self):
        with tempfile.TemporaryDirectory() as folder:
            game = self.session(folder)
            first = game.ask("frames 1\ndump")
            self.assertIsNotNone(first, "dump answered while the input stays open")
            x, y = centre(d.named(first, "pressButton")[0]["rect"])
            game.send("tap %d %d\n" % (x, y))
            self.assertIn("scene", game.ask("state"))
            status, log = game.close()
            self.assertEqual(status, 0, log)

    def test_a_bad_line_ends_the_run_there_after_the_lines_before_it_ran(self):
        with tempfile.TemporaryDirectory() as folder:
            game = self.session(folder)
            self.assertIsNotNone(game.ask("frames 1\nstate"))
            game.send("frames 1\nfly away\nstate\n")
            self.assertIsNone(game.read_json(), "nothing after the bad line runs")
            status, log = game.close()
            self.assertEqual(status, 2, log)
            self.assertIn("line 4", log)
            self.assertIn("fly", log)

    def test_a_script_file_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "run.txt")
            with open(path, "w") as f:
                f.write(SETTLE)
            r = run_demo("", "--interactive", script_file=path)
            self.assertEqual(r.status, 2, r.describe())
            self.assertIn("--interactive", r.err)


class LongRun(unittest.TestCase):
    def test_600_frames_finish(self):
        started = time.monotonic()
        r = run_demo(SETTLE + "frames 600\nstate\n")
        took = time.monotonic() - started
        self.assertEqual(r.status, 0, r.describe())
        self.assertEqual(len(r.json), 1)
        print("\n600 frames took %.2f s" % took)


if __name__ == "__main__":
    d.main(sys.argv)
