"""Whole journeys a player makes through the real game, headless: the first launch from an empty data
folder through the tutorial into the first Casual level and back to the level select; the back key
from every menu screen down to the quit question; a new colour theme and colour-blind mode showing in
the cells of a level played afterwards; and the progress reset that keeps hints and settings.

Usage: python3 test_journey.py PATH-TO-HUESHAPE RESOURCES-DIR
"""

import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driverlib as d  # noqa: E402
from test_casual_zen import solution, tap  # noqa: E402
from test_menus import record, returning_player  # noqa: E402
from test_player_file import cbor  # noqa: E402

# A scene change goes through the loading screen and a fade; a menu switch only fades.
SCENE = "wait 2.5\n"
STEP = "wait 1\n"

FIRST_PACK = "dlp01"
QUIT_MESSAGE = "Are you sure you want to quit the game?"
RESET_QUESTION = "<b><color=#EB3B5A>Are you sure you want to reset your progress?</b></color>"
RESET_NOTICE = "Your progress has been reset."

# Level-button background colours: never played, and played (the green tint).
UNPLAYED = [0.15, 0.2, 0.2, 1.0]
PLAYED = [0.15, 0.3, 0.15, 1.0]
WHITE = [1.0, 1.0, 1.0, 1.0]
CLEAR = [0.0, 0.0, 0.0, 0.0]

COLOUR_LETTERS = {"R": "red", "O": "orange", "Y": "yellow", "G": "green", "B": "blue", "I": "indigo",
                  "V": "violet"}

# From the main menu into the first level of the first pack through the menus.
TO_FIRST_LEVEL = ("tap @playButton\n" + STEP + "tap @challengeModeButton\n" + STEP + "tap @%s\n" % FIRST_PACK +
                  STEP + "tap @levelButton0\n" + SCENE)


def metadata(name):
    with open(os.path.join(d.RESOURCES, "Metadata", name + ".json")) as f:
        return json.load(f)


def pack(key):
    return next(p for p in metadata("LevelPacks") if p["Key"] == key)


def colour_themes():
    return {t["Key"]: t for t in metadata("ColorThemes")}


def player_with(**fields):
    """A returning player on the default themes, past the first Casual visit, with these fields."""
    values = {"_activeColourTheme": "default", "_activeShapeTheme": "default"}
    values.update(fields)
    return returning_player(**values)


def close(a, b, tolerance=0.003):
    return len(a) == len(b) and all(abs(x - y) <= tolerance for x, y in zip(a, b))


class Journey(unittest.TestCase):
    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory(prefix="hueshape-journey-")
        self.data = os.path.join(self._tmp.name, "data")
        os.makedirs(self.data)

    def tearDown(self):
        self._tmp.cleanup()

    def write_player(self, player):
        with open(os.path.join(self.data, "player.dat"), "wb") as f:
            f.write(cbor(player))

    def play(self, script):
        r = d.run(script, data_dir=self.data)
        self.assertEqual(r.status, 0, r.describe())
        return r

    def states(self, r):
        return [j for j in r.json if "scene" in j]

    def dumps(self, r):
        return [j for j in r.json if "objects" in j]

    def only(self, dump, name):
        found = d.named(dump, name)
        self.assertEqual(len(found), 1, "%s shown %d times" % (name, len(found)))
        return found[0]

    def under(self, dump, parent, name):
        """The shown object called name inside the object called parent."""
        found = [o for o in d.objects(dump) if o["name"] == name and ("/%s/" % parent) in o["path"]]
        self.assertEqual(len(found), 1, "%s/%s shown %d times" % (parent, name, len(found)))
        return found[0]

    def saved_player(self):
        """The player data as the next run reads it from the file."""
        return self.states(self.play("frames 3\nstate\n"))[0]["player"]


def records(player):
    return [(l.get("fields", l)["PackId"], l.get("fields", l)["Level"]) for l in player["_completedLevels"]]


class FirstLaunch(Journey):
    def test_from_an_empty_folder_through_the_tutorial_into_the_first_level_and_back_to_its_level_select(self):
        title = pack(FIRST_PACK)["Title"]
        levels = pack(FIRST_PACK)["NoOfLevels"]
        tutorial = ("wait 1.5\ndump\nkey back\n" + STEP + "state\ndump\n" +
                    "tap @nextPage\n" + STEP + "dump\n" +
                    "tap @previousPage\n" + STEP + "dump\n" +
                    "tap @nextPage\n" + STEP + "tap @startGame\n" + SCENE + "state\ndump\n" +
                    "tap @playButton\n" + SCENE + "state\n")
        # The level's cells are only known once it is on screen: a first run finds them.
        first = d.run(tutorial)
        self.assertEqual(first.status, 0, first.describe())
        start = self.states(first)[-1]
        self.assertEqual((start["scene"], start["mode"], start["gameState"]), ("Level", "Casual", "PLAYING"), start)
        path = solution(start["grid"])
        self.assertIsNotNone(path)

        script = (tutorial + "".join(tap(c) for c in path) + "wait 3\nstate\n" +
                  "tap @menuSelectButton\n" + SCENE + "state\ndump\n" +
                  "tap @backButton\n" + STEP + "state\ndump\n")
        r = self.play(script)
        self.assertIn("FIRST LAUNCH", r.err)
        page1, back_key, page2, page1_again, main, grid, pack_list = self.dumps(r)
        after_back_key, on_main, level, cleared, level_select, packs = self.states(r)

        with self.subTest("the tutorial"):
            # First launch: page 1 with only the next-page button, no way out; page 2 with the
            # previous-page and start-game buttons.
            for dump, counter, shown, hidden in (
                    (page1, "1/2", ["nextPage"], ["previousPage", "startGame", "backButton"]),
                    (back_key, "1/2", ["nextPage"], ["previousPage", "startGame", "backButton"]),
                    (page2, "2/2", ["previousPage", "startGame"], ["nextPage", "backButton"]),
                    (page1_again, "1/2", ["nextPage"], ["previousPage", "startGame", "backButton"])):
                self.assertEqual(self.only(dump, "pageCounter")["text"], counter)
                for name in shown:
                    self.only(dump, name)
                for name in hidden:
                    self.assertEqual(d.named(dump, name), [], "%s on page %s" % (name, counter))
            self.assertEqual(after_back_key["scene"], "Tutorial", "the back key does nothing on a first launch")
            self.assertFalse(after_back_key["player"]["_firstLaunch"], "cleared as the tutorial opens")

        with self.subTest("the main menu"):
            self.assertEqual((on_main["scene"], on_main["menu"], on_main["popup"]), ("Main", "Main_Main", None))
            self.only(main, "playButton")
            self.assertTrue(on_main["player"]["_isFirstPlay"])

        with self.subTest("play goes straight into the first level"):
            self.assertEqual(d.plain(level["score"]).split("\n")[0], "Level 1")
            self.assertEqual(level["path"], [[0, 0]])

        with self.subTest("the level is cleared"):
            self.assertEqual(cleared["gameState"], "NOT_PLAYING")
            self.assertEqual(cleared["popup"]["kind"], "LevelClearPopup")
            self.assertEqual(records(cleared["player"]), [(FIRST_PACK, 0)])

        with self.subTest("the level select of the first pack shows level 1 played"):
            self.assertEqual((level_select["scene"], level_select["menu"]), ("Main", "Main_ChallengeMode_LevelSelect"))
            self.assertEqual(d.plain(self.only(grid, "packTitle")["text"]), d.plain(title))
            self.assertEqual(self.only(grid, "levelsCompletion")["text"], "Completed: 1/%d" % levels)
            self.assertEqual(len([o for o in d.objects(grid) if o["name"].startswith("levelButton")]), levels)
            # A quick solve without a wrong step earns both medals.
            self.assertEqual(self.under(grid, "levelButton0", "buttonContainer")["color"], PLAYED)
            self.assertEqual(self.under(grid, "levelButton0", "fastSolveMedal")["color"], WHITE)
            self.assertEqual(self.under(grid, "levelButton0", "flawlessMedal")["color"], WHITE)
            self.assertEqual(self.under(grid, "levelButton1", "buttonContainer")["color"], UNPLAYED)
            self.assertEqual(self.under(grid, "levelButton1", "fastSolveMedal")["color"], CLEAR)
            self.assertEqual(self.only(grid, "fastSolveMedals")["text"], "1")
            self.assertEqual(self.only(grid, "flawlessMedals")["text"], "1")

        with self.subTest("its back bar leads to the pack list"):
            self.assertEqual(packs["menu"], "Main_ChallengeMode")
            row = [o["text"] for o in d.objects(pack_list) if ("/%s/" % FIRST_PACK) in o["path"] and o["text"]]
            self.assertIn("1/%d" % levels, row)

        with self.subTest("the pack the new player plays heads the pack list"):
            keys = {p["Key"] for p in metadata("LevelPacks")}
            rows = sorted((o for o in d.objects(pack_list) if o["name"] in keys and "/container/" in o["path"]),
                          key=lambda o: o["rect"][1])
            self.assertEqual([o["name"] for o in rows[:1]], [FIRST_PACK])

        with self.subTest("the record is in the player file"):
            saved = self.saved_player()
            self.assertEqual(records(saved), [(FIRST_PACK, 0)])
            self.assertFalse(saved["_firstLaunch"])


class BackKey(Journey):
    # Each screen, the taps that reach it from the main menu, and the screens the back key then
    # walks through down to the main menu.
    SCREENS = [
        ("play menu", ["playButton"], ["Main_Play", "Main_Main"]),
        ("pack list", ["playButton", "challengeModeButton"], ["Main_ChallengeMode", "Main_Play", "Main_Main"]),
        ("level select", ["playButton", "challengeModeButton", FIRST_PACK],
         ["Main_ChallengeMode_LevelSelect", "Main_ChallengeMode", "Main_Play", "Main_Main"]),
        ("time trial", ["playButton", "timeTrialModeButton"], ["Main_TimeTrialMode", "Main_Play", "Main_Main"]),
        ("settings", ["settingsButton"], ["Main_Settings", "Main_Main"]),
        ("shape themes", ["settingsButton", "shapeThemesButton"], ["Main_ShapeThemes", "Main_Settings", "Main_Main"]),
        ("colour themes", ["settingsButton", "colorThemesButton"], ["Main_ColorThemes", "Main_Settings", "Main_Main"]),
        ("high scores", ["highScoresButton"], ["Main_HighScores", "Main_Main"]),
    ]

    def test_the_back_key_walks_every_screen_down_to_the_quit_question(self):
        self.write_player(player_with())
        for name, taps, chain in self.SCREENS:
            with self.subTest(name):
                script = STEP + "".join("tap @%s\n" % t + STEP for t in taps)
                script += ("state\ndump\nkey back\n" + STEP) * (len(chain) - 1) + "state\ndump\n"
                # The quit question: "No" keeps the game; asked again, the back key answers "No" too.
                script += ("key back\n" + STEP + "state\ntap @noButton\n" + STEP + "state\n" +
                           "key back\n" + STEP + "key back\n" + STEP + "state\n")
                r = self.play(script)
                s = self.states(r)
                walked = s[:len(chain)]
                asked, kept, back_as_no = s[len(chain):]
                self.assertEqual([x["menu"] for x in walked], chain)
                for state, dump in zip(walked, self.dumps(r)):
                    self.assertIsNone(state["popup"], state["menu"])
                    bar = d.named(dump, "backButton")
                    self.assertEqual(len(bar), 0 if state["menu"] == "Main_Main" else 1, state["menu"])
                self.assertEqual(asked["popup"]["message"], QUIT_MESSAGE)
                self.assertEqual(asked["popup"]["buttons"], ["Yes", "No"])
                for state in (kept, back_as_no):
                    self.assertEqual((state["scene"], state["menu"], state["popup"]), ("Main", "Main_Main", None))


class ColoursInTheLevel(Journey):
    def cell_colours(self, r):
        """The displayed colour of every cell of the level on screen, with its code."""
        state, dump = self.states(r)[-1], self.dumps(r)[-1]
        self.assertEqual((state["scene"], state["mode"]), ("Level", "Casual"), state)
        pictures = [o for o in d.objects(dump) if o["path"].startswith("Grid/") and o["name"] == "picture"]
        found = []
        for cell in state["grid"]["cells"]:
            if not cell["code"]:
                continue
            x, y, w, h = cell["rect"]
            at = [p for p in pictures
                  if abs(p["rect"][0] + p["rect"][2] / 2 - x - w / 2) < 1.5
                  and abs(p["rect"][1] + p["rect"][3] / 2 - y - h / 2) < 1.5]
            self.assertEqual(len(at), 1, "one picture for cell %s" % cell)
            found.append((cell["code"], at[0]["color"]))
        self.assertTrue(found)
        return found

    def assert_palette(self, cells, theme, other):
        for code, colour in cells:
            letter = COLOUR_LETTERS[code[0]]
            self.assertTrue(close(colour, theme[letter]), "%s shows %s, not %s's %s" %
                            (code, colour, theme["Key"], theme[letter]))
            self.assertFalse(close(colour, other[letter]), "%s still shows %s's colour" % (code, other["Key"]))

    def test_a_new_colour_theme_and_colour_blind_mode_show_in_the_cells_of_the_next_level(self):
        themes = colour_themes()
        default, colourblind = themes["default"], themes["colorblind"]
        chosen = themes[sorted(k for k in themes if k not in ("default", "colorblind"))[0]]
        self.write_player(player_with())

        with self.subTest("the default theme"):
            before = self.cell_colours(self.play(STEP + TO_FIRST_LEVEL + "state\ndump\n"))
            self.assert_palette(before, default, chosen)

        with self.subTest("a chosen theme"):
            script = (STEP + "tap @settingsButton\n" + STEP + "tap @colorThemesButton\n" + STEP +
                      "tap @%s\n" % chosen["Key"] + STEP + "dump\nkey back\n" + STEP + "key back\n" + STEP +
                      TO_FIRST_LEVEL + "state\ndump\n")
            r = self.play(script)
            ticked = [o["path"].split("/")[-3] for o in d.objects(self.dumps(r)[0]) if o["name"] == "check"]
            self.assertEqual(ticked, [chosen["Key"]])
            self.assertEqual(self.states(r)[-1]["player"]["_activeColourTheme"], chosen["Key"])
            self.assert_palette(self.cell_colours(r), chosen, default)

        with self.subTest("colour-blind mode"):
            script = (STEP + "tap @settingsButton\n" + STEP + "tap @colorBlindToggleButton\n" + STEP + "dump\n" +
                      "tap @colorThemesButton\n" + STEP + "state\nkey back\n" + STEP +
                      TO_FIRST_LEVEL + "state\ndump\n")
            r = self.play(script)
            settings = self.dumps(r)[0]
            self.assertEqual(self.only(settings, "colorBlindText")["text"], "Colorblind Mode: On")
            self.assertEqual(self.states(r)[0]["menu"], "Main_Settings", "the colour-theme list stays shut")
            player = self.states(r)[-1]["player"]
            self.assertTrue(player["_isColorblindModeOn"])
            self.assertEqual(player["_activeColourTheme"], chosen["Key"], "colour-blind mode keeps the theme")
            self.assert_palette(self.cell_colours(r), colourblind, chosen)

        with self.subTest("colour-blind mode off again"):
            script = (STEP + "tap @settingsButton\n" + STEP + "tap @colorBlindToggleButton\n" + STEP + "dump\n" +
                      "key back\n" + STEP + TO_FIRST_LEVEL + "state\ndump\n")
            r = self.play(script)
            self.assertEqual(self.only(self.dumps(r)[0], "colorBlindText")["text"], "Colorblind Mode: Off")
            self.assert_palette(self.cell_colours(r), chosen, colourblind)


class ResetProgress(Journey):
    def test_reset_clears_progress_and_keeps_hints_and_settings(self):
        kept = {"_noOfHints": 3, "_sfxOn": False, "_musicOn": True, "_isGraphicsHigh": False,
                "_isColorblindModeOn": True, "_adsEnabled": True}
        self.write_player(player_with(_activeColourTheme="neon", _activeShapeTheme="glyph", _arcadeHighscore=42,
                                      _completedLevels=[record(FIRST_PACK, 0), record(FIRST_PACK, 1)], **kept))
        script = (STEP + "tap @settingsButton\n" + STEP +
                  "tap @clearDataButton\n" + STEP + "state\ntap @noButton\n" + STEP + "state\n" +
                  "tap @clearDataButton\n" + STEP + "tap @yesButton\n" + "wait 2\nstate\n" +
                  "tap @yesButton\n" + STEP + "tap @highScoresButton\n" + STEP + "state\ndump\n")
        r = self.play(script)
        asked, declined, notice, scores = self.states(r)

        with self.subTest("the question"):
            self.assertEqual(asked["popup"]["message"], RESET_QUESTION)
            self.assertEqual(asked["popup"]["buttons"], ["Yes", "No"])
            self.assertIsNone(declined["popup"])
            self.assertEqual(declined["menu"], "Main_Settings")
            self.assertEqual(records(declined["player"]), [(FIRST_PACK, 0), (FIRST_PACK, 1)], "no changes nothing")
            self.assertEqual(declined["player"]["_arcadeHighscore"], 42)

        with self.subTest("yes lands on the main menu with the notice"):
            self.assertEqual(notice["menu"], "Main_Main")
            self.assertEqual(notice["popup"]["message"], RESET_NOTICE)
            self.assertEqual(notice["popup"]["buttons"], ["Ok"])

        with self.subTest("progress cleared, the rest kept"):
            for player in (scores["player"], self.saved_player()):
                self.assertEqual(player["_completedLevels"], [])
                self.assertEqual(player["_arcadeHighscore"], 0)
                self.assertEqual((player["_activeColourTheme"], player["_activeShapeTheme"]), ("default", "default"))
                for field, value in kept.items():
                    self.assertEqual(player[field], value, field)

        with self.subTest("the high scores start again"):
            shown = self.dumps(r)[0]
            self.assertEqual(scores["menu"], "Main_HighScores")
            self.assertEqual(self.only(shown, "arcadeHighscore")["text"], "0")
            self.assertEqual(d.plain(self.only(shown, "challengeLevelsCleared")["text"]).split("/")[0], "0")
            self.assertEqual(self.only(shown, "casualFastSolveMedals")["text"], "0")


if __name__ == "__main__":
    d.main(sys.argv)
