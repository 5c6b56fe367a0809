"""Screens of every shape end to end: tall phones, landscape windows and a window resized while the
game runs. The real program, headless, read through its dump and state lines and its screenshots:
backgrounds keep their shape, screens use the height they have, a landscape screen keeps the puzzle
and its overlays in one column, screen changes fade from the screen before (never through black),
one popup card at a time, and the advert stand-ins are opaque.

Usage: python3 test_screens.py PATH-TO-HUESHAPE RESOURCES-DIR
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
BACKGROUND_ASPECT = 1080 / 1920  # the shape of every background picture
CASUAL = "casual:dlp01:0"
ADVERT_BACKDROP = (0x12, 0x15, 0x1D)  # what a covering advert stand-in lays over the whole window


def rect_of(dump, name):
    """The rectangle of the first shown object of that name, or of that path when the name has a '/'."""
    found = [o for o in d.objects(dump) if o["path" if "/" in name else "name"] == name]
    assert found, "%s is not shown" % name
    return found[0]["rect"]


def right(r):
    return r[0] + r[2]


def bottom(r):
    return r[1] + r[3]


def brightness(path, step=4):
    """The mean of the red, green and blue values of a screenshot, over every step-th pixel."""
    _, _, pixels = d.read_png(path)
    total = count = 0
    for row in pixels[::step]:
        for p in row[::step]:
            total += p[0] + p[1] + p[2]
            count += 3
    return total / count


class ScreensTest(unittest.TestCase):
    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory(prefix="hueshape-screens-")
        self.data = os.path.join(self._tmp.name, "data")
        os.makedirs(self.data)

    def tearDown(self):
        self._tmp.cleanup()

    def play(self, script, *args, **player):
        fields = {"_adsEnabled": True}
        fields.update(player)
        with open(os.path.join(self.data, "player.dat"), "wb") as f:
            f.write(cbor(returning_player([record("dlp01", i) for i in range(12)], **fields)))
        r = d.run(script, *args, data_dir=self.data)
        self.assertEqual(r.status, 0, r.describe())
        return r

    def dumps(self, r):
        return [j for j in r.json if "objects" in j]

    def states(self, r):
        return [j for j in r.json if "scene" in j]

    def shot(self, name):
        return os.path.join(self._tmp.name, name + ".png")


class Backgrounds(ScreensTest):
    def assert_covers_undistorted(self, dump, width, height):
        r = rect_of(dump, "Main Camera/background")
        self.assertAlmostEqual(r[2] / r[3], BACKGROUND_ASPECT, delta=0.002, msg="the picture is stretched: %s" % r)
        self.assertLessEqual(r[0], 0.5)
        self.assertLessEqual(r[1], 0.5)
        self.assertGreaterEqual(right(r), width - 0.5)
        self.assertGreaterEqual(bottom(r), height - 0.5)

    def test_the_level_background_keeps_its_shape_on_every_window_and_after_a_resize(self):
        for width, height in ((1080, 2340), (960, 540)):
            with self.subTest(window="%dx%d" % (width, height)):
                r = self.play(SETTLE + "dump\nwindow 720x1600\nframes 2\ndump\n",
                              "--window", "%dx%d" % (width, height), "--play", CASUAL)
                first, resized = self.dumps(r)
                self.assert_covers_undistorted(first, width, height)
                self.assert_covers_undistorted(resized, 720, 1600)

    def test_the_neon_floor_lies_under_the_start_node(self):
        r = self.play(SETTLE + "dump\nstate\n", "--window", "1080x2340", "--play", CASUAL,
                      _activeColourTheme="neon")
        picture = rect_of(self.dumps(r)[0], "Main Camera/background")
        floor = picture[1] + picture[3] * (1460 / 1920)  # the horizon, in window pixels from the top
        start = [c for c in self.states(r)[0]["grid"]["cells"] if c["row"] == 0][0]["rect"]
        self.assertGreater(floor, bottom(start), "the horizon runs through the start node")
        self.assertLess(floor, rect_of(self.dumps(r)[0], "bottomOverlayObject")[1] + 1,
                        "the horizon is hidden behind the bottom bar's top")


class TallPhones(ScreensTest):
    def test_the_level_select_spreads_its_buttons_over_the_height(self):
        r = self.play(SETTLE + "tap @playButton\n" + STEP + "tap @challengeModeButton\n" + STEP +
                      "tap @dlp01\n" + STEP + "dump\n", "--window", "1080x2340")
        dump = self.dumps(r)[0]
        buttons = [rect_of(dump, "levelButton%d" % i) for i in range(20)]
        view = rect_of(dump, "scrollRect")
        top, low = min(b[1] for b in buttons), max(bottom(b) for b in buttons)
        self.assertGreaterEqual(top, view[1])
        self.assertLessEqual(low, bottom(view), "every button of the pack is on screen")
        self.assertGreater(low - top, 0.6 * view[3], "the buttons fill only part of the height")
        self.assertGreater(buttons[0][2], 150, "buttons as small as on a short phone")

    def test_the_settings_use_the_height_and_keep_the_banner_clear(self):
        r = self.play(SETTLE + "tap @settingsButton\n" + STEP + "dump\n", "--window", "1080x2340")
        dump = self.dumps(r)[0]
        first, last = rect_of(dump, "settingsTitle"), rect_of(dump, "facebookButton")
        self.assertGreater(bottom(last) - first[1], 0.7 * 2340, "the settings fill only the top of the screen")
        self.assertGreater(bottom(last), 0.8 * 2340, "the settings leave the lower part empty")
        self.assertLess(bottom(last), 2340 - 150, "the last row runs under the banner")
        # A 9:16 phone has no height to spare: every row still stands above the banner's room.
        r = self.play(SETTLE + "tap @settingsButton\n" + STEP + "dump\n", "--window", "540x960")
        dump = self.dumps(r)[0]
        for name in ("facebookButton", "clearDataButton", "soundButton"):
            self.assertLess(bottom(rect_of(dump, name)), 960 - 75, "%s runs under the banner at 540x960" % name)

    def test_a_small_grid_keeps_its_rows_together_in_the_middle(self):
        r = self.play(SETTLE + "state\ndump\n", "--window", "1080x2340", "--play", CASUAL)
        cells = self.states(r)[0]["grid"]["cells"]
        rows = sorted({c["row"] for c in cells})
        centre = {row: [c for c in cells if c["row"] == row][0]["rect"] for row in rows}
        size = centre[1][3]
        for a, b in zip(rows, rows[1:]):
            pitch = centre[a][1] - centre[b][1]
            self.assertLessEqual(pitch, 1.5 * size, "rows %d and %d stand %.0f apart for cells of %.0f" % (a, b, pitch, size))


class Landscape(ScreensTest):
    def assert_one_column(self, dump, state, width):
        column = rect_of(dump, "safeSpace")
        self.assertLess(column[2], 0.7 * width, "the screen spans the whole landscape window")
        self.assertAlmostEqual(column[0] + column[2] / 2, width / 2, delta=1)
        for name in ("pauseButton", "timerBox", "scoreBox", "bottomOverlayObject", "hintsButton"):
            r = rect_of(dump, name)
            self.assertGreaterEqual(r[0], column[0] - 1, name)
            self.assertLessEqual(right(r), right(column) + 1, name)
        for cell in state["grid"]["cells"]:
            r = cell["rect"]
            self.assertGreaterEqual(r[0], column[0], "a cell outside the column")
            self.assertLessEqual(right(r), right(column))

    def test_the_puzzle_and_its_overlays_share_one_column(self):
        for window in ("960x540", "1600x900"):
            with self.subTest(window=window):
                r = self.play(SETTLE + "dump\nstate\n", "--window", window, "--play", CASUAL)
                self.assert_one_column(self.dumps(r)[0], self.states(r)[0], int(window.split("x")[0]))

    def test_a_window_turned_to_landscape_keeps_the_puzzle_inside_the_column(self):
        r = self.play(SETTLE + "window 960x540\nframes 2\ndump\nstate\n", "--window", "540x960", "--play", CASUAL)
        self.assert_one_column(self.dumps(r)[0], self.states(r)[0], 960)

    def test_menus_stand_in_the_middle(self):
        r = self.play(SETTLE + "tap @settingsButton\n" + STEP + "dump\n", "--window", "960x540")
        dump = self.dumps(r)[0]
        for name in ("shapeThemesButton", "clearDataButton", "backButton"):
            b = rect_of(dump, name)
            self.assertGreater(b[0], 960 * 0.2, name)
            self.assertLess(right(b), 960 * 0.8, name)


class Fades(ScreensTest):
    # A small window keeps the screenshots quick to read.
    WINDOW = ("--window", "270x480", "--render-every-frame")

    def brightness_through(self, before, change, frames):
        """The brightness of the screen before a change and of each of the next frames."""
        script = SETTLE + before + "screenshot %s\n" % self.shot("before") + change
        for i in range(frames):
            script += "frames 1\nscreenshot %s\n" % self.shot("f%d" % i)
        return script

    def check_no_dip(self, script, frames, *args, **player):
        self.play(script, *(self.WINDOW + args), **player)
        levels = [brightness(self.shot("f%d" % i)) for i in range(frames)]
        start, end = brightness(self.shot("before")), levels[-1]
        low = min(start, end)
        for i, level in enumerate(levels):
            self.assertGreater(level, 0.75 * low, "frame %d dips to %.1f between %.1f and %.1f" % (i, level, start, end))

    def test_a_menu_change_fades_from_the_menu_before(self):
        self.check_no_dip(self.brightness_through("", "tap @settingsButton\n", 16), 16)

    def test_pause_and_resume_fade_without_a_dip(self):
        self.check_no_dip(self.brightness_through("", "tap @pauseButton\n", 16) + STEP +
                          "tap @resumeButton\n", 16, "--play", CASUAL)

    def test_a_scene_change_never_goes_through_black(self):
        # Main menu to a level: the loading screen over the menu, then the level.
        self.check_no_dip(self.brightness_through("tap @playButton\n" + STEP, "tap @arcadeModeButton\n", 24), 24)


class Popups(ScreensTest):
    def test_the_reset_question_is_gone_before_the_next_screen_and_its_notice(self):
        script = SETTLE + "tap @settingsButton\n" + STEP + "tap @clearDataButton\n" + STEP + "tap @yesButton\n"
        script += "dump\nstate\nframes 1\n" * 40
        r = self.play(script)
        dumps, states = self.dumps(r), self.states(r)
        self.assertEqual(states[0]["menu"], "Main_Main")
        for i, dump in enumerate(dumps):
            cards = [o for o in d.objects(dump) if o["name"] == "ConfirmationPopup"]
            self.assertLessEqual(len(cards), 1, "two cards at frame %d" % i)
            for card in cards:
                message = [o for o in d.objects(dump) if o["path"] == card["path"] + "/message"]
                self.assertNotIn("reset your progress?", d.plain(message[0]["text"]),
                                 "the question still plays its exit over the main menu at frame %d" % i)
        self.assertEqual(states[-1]["popup"]["message"], "Your progress has been reset.")


class Adverts(ScreensTest):
    def test_a_covering_advert_hides_the_screen_under_it(self):
        # The left edge of the window: the level's background picture under the advert.
        script = SETTLE + "tap @pauseButton\n" + STEP + "tap @addHintButton\n" + STEP + "tap @yesButton\n"
        script += "frames 20\nscreenshot %s\n" % self.shot("rewarded")
        self.play(script, "--window", "270x480", "--play", CASUAL)
        _, _, pixels = d.read_png(self.shot("rewarded"))
        edge = {pixels[y][x][:3] for y in range(0, 480, 8) for x in (2, 8, 262)}
        self.assertEqual(edge, {ADVERT_BACKDROP}, "the screen shows through the advert: %s" % sorted(edge)[:5])


if __name__ == "__main__":
    d.main(sys.argv)
