"""Levels played by keys and by a gamepad alone, and what a screen reader is told, end to end: the real
program headless, driven only by `key ...` and `pad ...` commands after the level has started. The
focus ring's cell is read from `state` ("cellFocus"), and every announcement from the log lines
"Announce: <text>" and from `state`'s "announcements".

Usage: python3 test_keyboard_play.py PATH-TO-HUESHAPE RESOURCES-DIR
"""

import os
import re
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driverlib as d  # noqa: E402
from test_arcade import solution  # noqa: E402
from test_casual_zen import completion  # noqa: E402
from test_daily import noon  # noqa: E402
from test_player_file import cbor  # noqa: E402

SETTLE = "frames 60\n"
# A step's segment grows for 0.2 s.
STEP = "frames 15\n"
# The camera glide between puzzles is one second.
GLIDE = "frames 75\n"
PACK = "dlp01"
# A 4x4 level of the second pack whose bottom-left cell, blue triangle, cannot be followed by the green
# cross above its right neighbour: a forbidden cell one key away.
FOUR_BY_FOUR = "casual:blp_02:3"
ANNOUNCE = re.compile(r"^Announce: (.*)$", re.M)

SHAPES = ["circle", "square", "triangle", "diamond", "star", "heart", "cross"]
COLOURS = {"R": "red", "O": "orange", "Y": "yellow", "G": "green", "B": "blue", "I": "indigo", "V": "violet"}


def spoken_name(code):
    return "%s %s" % (COLOURS[code[0]], SHAPES["ABCDEFG".index(code[1])])


def spoken(text):
    """A text on screen as the announcements give it: without tags, on one line."""
    return " ".join(d.plain(text).split())


def announcements(run):
    return ANNOUNCE.findall(run.out + run.err)


def states(run):
    return [j for j in run.json if "scene" in j]


class Keys:
    """Builds the key presses that walk the focus ring along each row and press a path's cells. The
    first key of a level only brings the ring up; after each step the ring keeps its column."""

    def __init__(self, left="key left", right="key right", press="key enter"):
        self.left, self.right, self.press = left, right, press
        self.col = 0

    def reveal(self):
        return self.left + "\nframes 2\n"

    def walk_to(self, col):
        moves = col - self.col
        self.col = col
        return ((self.right if moves > 0 else self.left) + "\nframes 2\n") * abs(moves)

    def press_cells(self, cells):
        return "".join(self.walk_to(c["col"]) + self.press + "\n" + STEP for c in cells)


class KeyboardPlay(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory(prefix="hueshape-keys-")
        self.data = os.path.join(self._dir.name, "data")
        os.makedirs(self.data)

    def tearDown(self):
        self._dir.cleanup()

    def write_player(self, completed=(), **fields):
        values = {"Version": 7, "_firstLaunch": False, "_isFirstPlay": False, "_casualFirstLaunch": False,
                  "_adsWatchedTimestamps": [0, 0, 0, 0, 0], "_noOfHints": 5, "_activeShapeTheme": "default",
                  "_activeColourTheme": "default", "_completedLevels": [completion(c) for c in completed]}
        values.update(fields)
        with open(os.path.join(self.data, "player.dat"), "wb") as f:
            f.write(cbor({"class": "models.PlayerData", "fields": values}))

    def play(self, script, *args):
        r = d.run(script, *args, data_dir=self.data)
        self.assertEqual(r.status, 0, r.describe())
        return r

    def first_state(self, *args):
        return states(self.play(SETTLE + "state\n", *args))[-1]

    def test_menus_name_their_screen_and_each_focused_button(self):
        """The screen when it opens, then the focused button by its text, or for a picture alone by
        what it is for, each time the focus shows or moves."""
        self.write_player()
        script = SETTLE + "key tab\nframes 2\nstate\n" * 3 + "key enter\nframes 30\nstate\n"
        run = self.play(script)
        self.assertEqual([s["focus"] for s in states(run)], ["soundButton", "musicButton", "playButton", "backButton"])
        self.assertEqual(states(run)[-1]["menu"], "Main_Play")
        self.assertEqual(announcements(run), ["Main menu", "Sound, button", "Music, button", "Play, button", "Play",
                                              "Back, button"])

    def test_a_casual_level_is_solved_by_keys_and_the_ring_follows_the_path(self):
        self.write_player()
        start = self.first_state("--play", FOUR_BY_FOUR)
        self.assertEqual(start["cellFocus"], {"row": 1, "col": 0, "shown": False}, "no ring before a key")
        path = solution(start["grid"])
        keys = Keys()
        script = SETTLE + keys.reveal() + "state\n"
        for cell in path:
            script += keys.press_cells([cell]) + "state\n"
        script += "frames 90\nstate\n"
        seen = states(self.play(script, "--play", FOUR_BY_FOUR))
        shown, steps, cleared = seen[0], seen[1:-1], seen[-1]
        self.assertEqual(shown["cellFocus"], {"row": 1, "col": 0, "shown": True})
        for n, (state, cell) in enumerate(zip(steps, path), start=1):
            self.assertEqual(state["path"][n], [cell["row"], cell["col"]], "step %d" % n)
            if n < len(path):
                # On the row above, in the column just pressed (every row of this grid is as wide).
                self.assertEqual(state["cellFocus"], {"row": n + 1, "col": cell["col"], "shown": True})
        self.assertEqual(cleared["popup"]["kind"], "LevelClearPopup")
        self.assertIsNone(cleared["cellFocus"], "no row is left to focus on a cleared grid")
        self.assertEqual(len(cleared["player"]["_completedLevels"]), 1)

    def test_announcements_of_the_level(self):
        """A table of situations, each played by keys from the start of a level: the texts it must
        produce, in this order among the others (each a regular expression matched against one whole
        announcement), and the path it leaves."""
        self.write_player()
        start = self.first_state("--play", FOUR_BY_FOUR)
        cells = {(c["row"], c["col"]): c for c in start["grid"]["cells"]}
        path = solution(start["grid"])
        bottom_left, above_right = cells[(1, 0)], cells[(2, 1)]
        self.assertNotIn(bottom_left["code"][0], above_right["code"])  # the fixture's forbidden step
        self.assertNotIn(bottom_left["code"][1], above_right["code"])
        keys = Keys()
        two_steps = keys.reveal() + keys.press_cells(path[:2])
        cases = [
            ("the first key names the focused cell; after the start node anything is allowed",
             "key left\nframes 2\nkey right\nframes 2\n",
             ["Casual. Level 4", "Row 1 of 4, %s, allowed" % spoken_name(bottom_left["code"]),
              "Row 1 of 4, %s, allowed" % spoken_name(cells[(1, 1)]["code"])], 1),
            ("a step, then the focus on the row above says what the cell shares with the path's end",
             "key left\nframes 2\nkey enter\n" + STEP,
             ["Step 1 of 4, %s" % spoken_name(bottom_left["code"]),
              "Row 2 of 4, %s, (allowed: shares .*|not allowed)" % spoken_name(cells[(2, 0)]["code"])], 2),
            ("a forbidden cell is named so, and pressing it is ignored as a tap would be",
             "key left\nframes 2\nkey enter\n" + STEP + "key right\nframes 2\nkey enter\n" + STEP,
             ["Step 1 of 4, .*", "Row 2 of 4, %s, not allowed" % spoken_name(above_right["code"]), "Not allowed"], 2),
            ("a cut-back by the Down key", two_steps + "key down\n" + STEP,
             ["Step 2 of 4, .*", "Row 3 of 4, .*", "Cut back to row 1", "Row 2 of 4, .*"], 2),
            ("the pause key names the pause menu", "key p\nframes 30\n", ["Casual. Level 4", "Paused"], 1),
            ("the key that resumes from the pause menu presses no cell, and the ring is named again",
             "key left\nframes 2\nkey p\nframes 30\nkey enter\nframes 2\nkey enter\nframes 30\n",
             ["Row 1 of 4, .*", "Paused", "Resume, button", "Row 1 of 4, .*"], 1),
            ("a popup says its message and its buttons", "key escape\nframes 30\nkey escape\nframes 30\n",
             ["Paused", r".* Yes, button\. No, button"], 1),
            ("marking by M, then a pin by Enter and its removal",
             "key m\nframes 2\nkey enter\nframes 2\nkey enter\nframes 2\n",
             ["Marking on", "Marked", "Mark removed"], 1),
            ("a hint by H names the cell it marks", "key h\nframes 40\n", [r"Hint: \w+ \w+ in row 1"], 1),
        ]
        for name, script, expected, length in cases:
            with self.subTest(name):
                self.write_player()
                run = self.play(SETTLE + script + "state\n", "--play", FOUR_BY_FOUR)
                said = announcements(run)
                rest = iter(said)
                for pattern in expected:
                    self.assertTrue(any(re.fullmatch(pattern, text) for text in rest),
                                    "%r not said in order in %s" % (pattern, said))
                last = states(run)[-1]
                self.assertEqual(len(last["path"]), length)
                # The state line keeps the last few, as they were logged.
                self.assertEqual(last["announcements"], said[-8:])

    def test_the_level_clear_popup_and_its_medals_are_announced(self):
        self.write_player()
        start = self.first_state("--play", "casual:%s:0" % PACK)
        keys = Keys()
        run = self.play(SETTLE + keys.reveal() + keys.press_cells(solution(start["grid"])) + "frames 90\n",
                        "--play", "casual:%s:0" % PACK)
        self.assertRegex(announcements(run)[-1], r"^Level Clear! Time 00:0\d\. New Best Time! Fast Solve! Flawless! "
                                                 r"Levels, button\. Restart, button\. Next, button$")

    def test_an_arcade_run_reaches_its_second_puzzle_by_gamepad_alone(self):
        self.write_player()
        pad = Keys(left="pad left", right="pad right", press="pad a")
        game = d.Session("--play", "arcade", data_dir=self.data, log_path=os.path.join(self._dir.name, "log"))
        try:
            start = game.ask(SETTLE + "state")
            path = solution(start["grid"])
            # Out one step, back with B (a cut-back: 2 seconds), then the whole way up.
            stepped = game.ask(pad.reveal() + pad.press_cells(path[:1]) + "state")
            self.assertEqual(len(stepped["path"]), 2)
            back = game.ask("pad b\n" + STEP + "state")
            self.assertEqual(back["path"], [[0, 0]])
            self.assertEqual((back["menu"], back["gameState"]), ("Level_Level", "PLAYING"), "B is no back key here")
            arrived = game.ask(pad.press_cells(path) + GLIDE + "state")
            self.assertEqual((arrived["score"], arrived["gameState"], arrived["path"]), ("1", "PLAYING", [[0, 0]]))
            self.assertNotEqual(arrived["grid"], start["grid"])
            # The ring waits on the new puzzle's bottom row, in the column it had.
            self.assertEqual(arrived["cellFocus"], {"row": 1, "col": min(pad.col, arrived["grid"]["cols"] - 1),
                                                    "shown": True})
            paused = game.ask("pad start\nframes 30\nstate")
            self.assertEqual(paused["menu"], "Level_Pause")
        finally:
            status, log = game.close()
        self.assertEqual(status, 0, log[-2000:])
        said = ANNOUNCE.findall(log)
        self.assertIn("-2 seconds", said)
        self.assertIn("Cut back to the start", said)
        self.assertIn("Solved. Score 1, +5 seconds", said)
        self.assertEqual(said[-1], "Paused")

    def test_arcade_warns_of_its_last_seconds(self):
        self.write_player()
        run = self.play(SETTLE + "wait 31\n", "--play", "arcade")
        said = announcements(run)
        warnings = [s for s in said if s.endswith(" left")]
        self.assertEqual(warnings, ["10 seconds left", "5 seconds left", "4 seconds left", "3 seconds left",
                                    "2 seconds left", "1 second left"])
        self.assertIn("Time's Up! Score 0", said)

    def test_a_zen_puzzle_is_skipped_by_the_hint_key(self):
        self.write_player([(PACK, k, 5.0, 0) for k in range(10)])
        run = self.play(SETTLE + "key h\n" + "frames 30\n" * 12 + "state\n", "--play", "zen")
        arrived = states(run)[-1]
        self.assertEqual((arrived["time"], arrived["gameState"], arrived["path"]), ("1", "PLAYING", [[0, 0]]))
        skipped = [s for s in announcements(run) if s.startswith("Skipped. Next: ")]
        self.assertEqual(skipped, ["Skipped. Next: " + spoken(arrived["score"])])

    def test_a_daily_puzzle_is_solved_by_keys(self):
        self.write_player()
        args = ["--play", "daily", "--clock", str(noon("2026-03-14"))]
        start = self.first_state(*args)
        keys = Keys(press="key space")
        run = self.play(SETTLE + keys.reveal() + keys.press_cells(solution(start["grid"])) + GLIDE + "state\n", *args)
        after = states(run)[-1]
        self.assertEqual((after["daily"]["puzzleIndex"], after["gameState"], after["path"]), (1, "PLAYING", [[0, 0]]))
        self.assertEqual(after["daily"]["cutBacks"], 0)
        said = announcements(run)
        self.assertEqual(said[0], "Daily Challenge. " + spoken(start["score"]))
        self.assertTrue(any(s.startswith("Solved. Next: ") for s in said), said)

    def test_a_whole_daily_challenge_by_keys_ends_on_its_result_card_read_out(self):
        self.write_player()
        game = d.Session("--play", "daily", "--clock", str(noon("2026-03-14")), data_dir=self.data,
                         log_path=os.path.join(self._dir.name, "log"))
        try:
            state = game.ask(SETTLE + "state")
            keys = Keys()
            script = keys.reveal()
            for _ in range(5):
                keys.col = min(keys.col, state["grid"]["cols"] - 1)
                state = game.ask(script + keys.press_cells(solution(state["grid"])) + GLIDE + "state")
                script = ""
            card = game.ask("frames 60\nstate")
        finally:
            status, log = game.close()
        self.assertEqual(status, 0, log[-2000:])
        self.assertEqual(card["popup"]["kind"], "DailyResultPopup")
        self.assertTrue(card["daily"]["finished"])
        said = ANNOUNCE.findall(log)
        self.assertEqual(said[-1], "Daily Complete! 2026-03-14. %s. Cut-backs 0. Hints 0. Rank First day. "
                                   "Streak 1 day. Share, button. Done, button" % card["daily"]["time"])


if __name__ == "__main__":
    d.main(sys.argv)
