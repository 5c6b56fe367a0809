"""Playing without a pointer: the real program, headless, driven only by key and pad commands. Each test
reads the focused button from the state line and chooses its next key from it, as a player reads the
ring on the screen.

Usage: python3 test_keys.py PATH-TO-HUESHAPE RESOURCES-DIR
"""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driverlib as d  # noqa: E402
from test_menus import QUIT_MESSAGE, first_pack_cleared, returning_player  # noqa: E402
from test_player_file import cbor  # noqa: E402

SETTLE = "frames 40\n"
STEP = "frames 30\n"
# More presses than any screen has buttons: a focus never found in that many is missing.
MOST_PRESSES = 40


class Keyboard:
    """Moves with Tab (round and round the buttons), presses with Enter, goes back with Escape."""
    name = "keyboard"
    back = "key escape"
    press = "key enter"
    moves = ("key tab",)


class Pad:
    """Moves with the D-pad: right walks on through the buttons in reading order, left walks back; A
    presses and B goes back."""
    name = "pad"
    back = "pad b"
    press = "pad a"
    moves = ("pad right", "pad left")


class KeysTest(unittest.TestCase):
    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory(prefix="hueshape-keys-")
        self.data = os.path.join(self._tmp.name, "data")
        os.makedirs(self.data)
        self.game = None

    def tearDown(self):
        if self.game:
            self.game.close()
        self._tmp.cleanup()

    def start(self, player, *args):
        if player is not None:
            with open(os.path.join(self.data, "player.dat"), "wb") as f:
                f.write(cbor(player))
        self.game = d.Session(*args, data_dir=self.data, log_path=os.path.join(self._tmp.name, "log"))
        return self.ask(SETTLE + "state")

    def ask(self, commands):
        state = self.game.ask(commands)
        self.assertIsNotNone(state, "the game stopped answering")
        return state

    def focus(self, way, name):
        """Moves the focus onto a button by keys alone; returns the state with it focused."""
        state = self.ask("state")
        for move in way.moves:
            for _ in range(MOST_PRESSES):
                if state["focus"] == name:
                    return state
                before = state["focus"]
                state = self.ask(move + "\nframes 2\nstate")
                if state["focus"] == before and before is not None:
                    break  # this way ends here: try the other
        self.assertEqual(state["focus"], name, "%s never reached %s on %s" % (way.name, name, state["menu"]))
        return state

    def choose(self, way, name):
        self.focus(way, name)
        return self.ask(way.press + "\n" + STEP + "state")

    def back(self, way):
        return self.ask(way.back + "\n" + STEP + "state")


class Screens(KeysTest):
    def test_every_main_screen_is_reached_and_left_with_keys_alone(self):
        # (button to press, or None for back; the screen it leads to)
        walk = [("playButton", "Main_Play"), ("challengeModeButton", "Main_ChallengeMode"),
                ("blp_01", "Main_ChallengeMode_LevelSelect"), (None, "Main_ChallengeMode"), (None, "Main_Play"),
                ("timeTrialModeButton", "Main_TimeTrialMode"), (None, "Main_Play"), (None, "Main_Main"),
                ("settingsButton", "Main_Settings"), ("shapeThemesButton", "Main_ShapeThemes"),
                (None, "Main_Settings"), ("colorThemesButton", "Main_ColorThemes"), (None, "Main_Settings"),
                (None, "Main_Main"), ("highScoresButton", "Main_HighScores"), (None, "Main_Main")]
        for way in (Keyboard, Pad):
            with self.subTest(way=way.name):
                state = self.start(returning_player(first_pack_cleared()))
                self.assertIsNone(state["focus"], "no focus shows before a key is used")
                for button, screen in walk:
                    state = self.choose(way, button) if button else self.back(way)
                    self.assertEqual(state["menu"], screen, "%s after %s" % (way.name, button or "back"))
                    self.assertIsNone(state["popup"])
                self.game.close()
                self.game = None

    def test_a_casual_level_starts_from_the_menus_by_keys(self):
        for way in (Keyboard, Pad):
            with self.subTest(way=way.name):
                self.start(returning_player(first_pack_cleared()))
                for button in ("playButton", "challengeModeButton", "blp_01"):
                    self.choose(way, button)
                # The level buttons come after the back button: the first one, then one to its right.
                state = self.focus(way, "backButton")
                state = self.ask(("key tab" if way is Keyboard else "pad right") + "\nframes 2\nkey right\nframes 2\nstate")
                self.assertEqual(state["focus"], "button")
                state = self.ask(way.press + "\nframes 120\nstate")
                self.assertEqual(state["scene"], "Level")
                self.assertEqual(state["mode"], "Casual")
                self.assertEqual(state["gameState"], "PLAYING")
                self.game.close()
                self.game = None

    def test_the_tutorial_is_finished_by_keys(self):
        state = self.start(None)
        self.assertEqual(state["scene"], "Tutorial")
        state = self.choose(Keyboard, "nextPage")
        self.assertEqual(state["menu"], "Tutorial_Page2")
        state = self.choose(Keyboard, "startGame")
        state = self.ask("frames 60\nstate")
        self.assertEqual((state["scene"], state["menu"]), ("Main", "Main_Main"))
        self.assertFalse(state["player"]["_firstLaunch"])


class Popups(KeysTest):
    def test_the_quit_question_takes_the_focus_and_gives_it_back(self):
        for way in (Keyboard, Pad):
            with self.subTest(way=way.name):
                self.start(returning_player())
                self.focus(way, "settingsButton")
                state = self.back(way)
                self.assertEqual(state["popup"]["message"], QUIT_MESSAGE)
                self.assertIn(state["focus"], ("yesButton", "noButton"), "the question takes the focus")
                state = self.ask(("key right" if way is Keyboard else "pad right") + "\nframes 2\nstate")
                self.assertEqual(state["focus"], "noButton")
                state = self.ask(way.press + "\n" + STEP + "state")
                self.assertIsNone(state["popup"], "no leaves the main menu as it was")
                self.assertEqual(state["menu"], "Main_Main")
                self.assertEqual(state["focus"], "settingsButton", "the focus is back where it was")
                # Back answers the question too, and yes ends the game.
                state = self.back(way)
                self.assertIsNotNone(state["popup"])
                state = self.back(way)
                self.assertIsNone(state["popup"])
                self.back(way)
                self.focus(way, "yesButton")
                self.game.send(way.press + "\nframes 10\nstate\n")
                self.assertIsNone(self.game.read_json(), "the game closed before the last state line")
                status, _ = self.game.close()
                self.game = None
                self.assertEqual(status, 0)

    def test_a_pointer_press_hides_the_focus_and_a_key_shows_it_where_it_was(self):
        self.start(returning_player())
        self.focus(Keyboard, "highScoresButton")
        state = self.ask("tap 5 700\nframes 2\nstate")
        self.assertIsNone(state["focus"])
        self.assertEqual(state["menu"], "Main_Main")
        state = self.ask("key enter\nframes 2\nstate")
        self.assertEqual(state["focus"], "highScoresButton")
        self.assertEqual(state["menu"], "Main_Main", "the key that shows the focus presses nothing")


class Lists(KeysTest):
    def test_the_pack_list_scrolls_to_keep_the_focused_pack_in_view(self):
        self.start(returning_player(first_pack_cleared()))
        self.choose(Keyboard, "playButton")
        self.choose(Keyboard, "challengeModeButton")
        packs = [o["name"] for o in d.objects(self.ask("dump"))
                 if o["path"].rsplit("/", 1)[0].endswith("/scrollView/Content/container")]
        self.assertGreater(len(packs), 8, "the list is longer than the screen")
        for pack in (packs[-1], packs[0], packs[len(packs) // 2]):
            self.focus(Keyboard, pack)
            dump = self.ask("dump")
            view = d.named(dump, "scrollView")[0]["rect"]
            item = [o for o in d.named(dump, pack) if o["path"].endswith("/container/" + pack)][0]["rect"]
            self.assertTrue(view[1] - 1 <= item[1] and item[1] + item[3] <= view[1] + view[3] + 1,
                            "%s at %s outside the list %s" % (pack, item, view))


if __name__ == "__main__":
    d.main(sys.argv)
