"""The main menus end to end: the real program, headless, from its first scene. A player file written
before each run sets who is playing (new, returning, with levels cleared); the run then taps through
the menus and reads the state and dump lines.

Usage: python3 test_menus.py PATH-TO-HUESHAPE RESOURCES-DIR
"""

import json
import os
import re
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driverlib as d  # noqa: E402
from test_player_file import cbor  # noqa: E402

# Long enough for the scene to be built and its first fade-in to finish.
SETTLE = "frames 40\n"
STEP = "frames 30\n"

FIRST_PACK_LEVELS = 20
QUIT_MESSAGE = "Are you sure you want to quit the game?"


def record(pack, level, time=5.0, mistakes=0):
    return {"class": "models.LevelCompletionStatus",
            "fields": {"PackId": pack, "Level": level, "BestTime": time, "Version": 1, "LeastMistakes": mistakes}}


def returning_player(levels=(), **fields):
    """A player past the tutorial and the first game, with those completion records."""
    values = {"Version": 7, "_firstLaunch": False, "_isFirstPlay": False, "_casualFirstLaunch": False,
              "_adsWatchedTimestamps": [0, 0, 0, 0, 0], "_completedLevels": list(levels)}
    values.update(fields)
    return {"class": "models.PlayerData", "fields": values}


def first_pack_cleared():
    return [record("dlp01", i) for i in range(FIRST_PACK_LEVELS)]


class MenusTest(unittest.TestCase):
    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory(prefix="hueshape-menus-")
        self.data = os.path.join(self._tmp.name, "data")
        os.makedirs(self.data)

    def tearDown(self):
        self._tmp.cleanup()

    def play(self, script, player=None, *args):
        if player is not None:
            with open(os.path.join(self.data, "player.dat"), "wb") as f:
                f.write(cbor(player))
        r = d.run(script, *args, data_dir=self.data)
        self.assertEqual(r.status, 0, r.describe())
        return r

    def states(self, r):
        return [j for j in r.json if "scene" in j]

    def dumps(self, r):
        return [j for j in r.json if "objects" in j]

    def shown(self, dump, name):
        return d.named(dump, name)

    def text_of(self, dump, name):
        found = self.shown(dump, name)
        self.assertTrue(found, "%s is not shown" % name)
        return found[0]["text"]


class Start(MenusTest):
    def test_a_first_launch_goes_to_the_tutorial_and_shows_no_menu(self):
        r = self.play(SETTLE + "state\ndump\n")
        self.assertIn("FIRST LAUNCH", r.out + r.err)
        self.assertEqual(self.shown(self.dumps(r)[0], "playButton"), [])
        self.assertIn(self.states(r)[0]["menu"], ("LoadingScreen", None, "Tutorial_Page1"))

    def test_a_returning_player_sees_the_main_menu_with_its_logo_inside_the_window(self):
        for size in ((540, 960), (1080, 1920)):
            with self.subTest(window=size):
                w, h = size
                r = self.play(SETTLE + "state\ndump\n", returning_player(), "--window", "%dx%d" % size)
                self.assertEqual(self.states(r)[0]["scene"], "Main")
                self.assertEqual(self.states(r)[0]["menu"], "Main_Main")
                dump = self.dumps(r)[0]
                for name in ("logo", "playButton", "settingsButton", "highScoresButton", "tutorialButton",
                             "soundButton", "musicButton"):
                    found = self.shown(dump, name)
                    self.assertEqual(len(found), 1, name)
                    x, y, bw, bh = found[0]["rect"]
                    self.assertTrue(bw > 0 and bh > 0 and x >= 0 and y >= 0 and x + bw <= w and y + bh <= h,
                                    (name, found[0]["rect"]))
                self.assertEqual(self.shown(dump, "backButton"), [], "no back bar on the main menu")

    def test_the_whats_new_notice_shows_once(self):
        player = returning_player(_showWhatsNewPopup=True)
        r = self.play(SETTLE + "state\n", player)
        popup = self.states(r)[0]["popup"]
        self.assertIsNotNone(popup)
        self.assertIn("stay safe", d.plain(popup["message"]))
        self.assertEqual(popup["buttons"], ["Ok"])
        self.assertFalse(self.states(r)[0]["player"]["_showWhatsNewPopup"], "cleared while it shows")
        again = self.play(SETTLE + "state\n")
        self.assertIsNone(self.states(again)[0]["popup"])


class Navigation(MenusTest):
    def test_back_walks_from_the_level_select_to_the_quit_question(self):
        script = (SETTLE + "tap @playButton\n" + STEP + "tap @challengeModeButton\n" + STEP +
                  "tap @blp_01\n" + STEP + "state\n" +
                  "tap @backButton\n" + STEP + "state\n" +
                  "key back\n" + STEP + "state\n" +
                  "key back\n" + STEP + "state\n" +
                  "key back\n" + STEP + "state\n" +
                  "tap @noButton\n" + STEP + "state\n")
        r = self.play(script, returning_player(first_pack_cleared()))
        s = self.states(r)
        self.assertEqual([x["menu"] for x in s],
                         ["Main_ChallengeMode_LevelSelect", "Main_ChallengeMode", "Main_Play", "Main_Main",
                          "Main_Main", "Main_Main"])
        self.assertIsNone(s[3]["popup"])
        self.assertEqual(s[4]["popup"]["message"], QUIT_MESSAGE)
        self.assertEqual(s[4]["popup"]["buttons"], ["Yes", "No"])
        self.assertIsNone(s[5]["popup"], "no leaves the main menu as it was")

    def test_yes_to_the_quit_question_ends_the_game(self):
        r = self.play(SETTLE + "key back\n" + STEP + "tap @yesButton\nframes 10\nstate\n", returning_player())
        self.assertEqual(self.states(r), [], "the game closed before the last state line")

    def test_theme_lists_lead_back_to_settings(self):
        script = (SETTLE + "tap @settingsButton\n" + STEP + "tap @shapeThemesButton\n" + STEP + "state\n" +
                  "key back\n" + STEP + "state\nkey back\n" + STEP + "state\n")
        r = self.play(script, returning_player())
        self.assertEqual([x["menu"] for x in self.states(r)], ["Main_ShapeThemes", "Main_Settings", "Main_Main"])

    def test_time_trial_is_empty_and_leads_back_to_the_play_menu(self):
        script = SETTLE + "tap @playButton\n" + STEP + "tap @timeTrialModeButton\n" + STEP + "state\nkey back\n" + STEP + "state\n"
        r = self.play(script, returning_player())
        self.assertEqual([x["menu"] for x in self.states(r)], ["Main_TimeTrialMode", "Main_Play"])


class Modes(MenusTest):
    def test_zen_stays_locked_below_ten_cleared_levels(self):
        cases = ((0, "Complete 10 levels in Casual to unlock this mode!"),
                 (3, "Complete 10 levels in Casual to unlock this mode!\n7 to go!"))
        for count, message in cases:
            with self.subTest(cleared=count):
                script = SETTLE + "tap @playButton\n" + STEP + "dump\ntap @zenModeButton\n" + STEP + "state\n"
                r = self.play(script, returning_player([record("dlp01", i) for i in range(count)]))
                self.assertEqual(len(self.shown(self.dumps(r)[0], "zenLock")), 1)
                popup = self.states(r)[0]["popup"]
                self.assertEqual(d.plain(popup["message"]), message)
                self.assertEqual(popup["buttons"], ["Ok"])

    def test_zen_starts_with_ten_cleared_levels(self):
        script = SETTLE + "tap @playButton\n" + STEP + "dump\ntap @zenModeButton\n" + STEP + "state\n"
        r = self.play(script, returning_player([record("dlp01", i) for i in range(10)]))
        self.assertEqual(self.shown(self.dumps(r)[0], "zenLock"), [])
        s = self.states(r)[0]
        self.assertIsNone(s["popup"])
        self.assertEqual(s["mode"], "Zen")
        self.assertTrue(s["scene"] == "Level" or s["menu"] == "LoadingScreen", s)

    def test_a_first_play_goes_straight_into_casual(self):
        player = returning_player(_isFirstPlay=True)
        r = self.play(SETTLE + "tap @playButton\n" + STEP + "state\n", player)
        s = self.states(r)[0]
        self.assertEqual(s["mode"], "Casual")
        self.assertTrue(s["scene"] == "Level" or s["menu"] == "LoadingScreen", s)


class Packs(MenusTest):
    def open_packs(self, player, then=""):
        script = SETTLE + "tap @playButton\n" + STEP + "tap @challengeModeButton\n" + STEP + "dump\n" + then
        return self.play(script, player)

    def test_a_complete_pack_is_gold_and_opens_the_next_one(self):
        r = self.open_packs(returning_player(first_pack_cleared()))
        dump = self.dumps(r)[0]
        self.assertEqual(len(self.shown(dump, "blp_01")), 1)
        texts = [o["text"] for o in d.objects(dump) if "/dlp01/" in o["path"] and o["text"]]
        self.assertIn("<color=#FFBA00>20/20</color>", texts)
        self.assertEqual([o for o in d.objects(dump) if "/blp_01/" in o["path"] and "Lock" in o["name"]], [])
        locked = [o for o in d.objects(dump) if "/blp_02/" in o["path"] and "Lock" in o["name"]]
        self.assertTrue(locked, "the pack after an open one stays locked")

    def test_a_locked_pack_explains_itself_and_stays_shut(self):
        r = self.open_packs(returning_player(), "tap @blp_01\n" + STEP + "state\n")
        s = self.states(r)[0]
        self.assertEqual(s["menu"], "Main_ChallengeMode")
        self.assertEqual(d.plain(s["popup"]["message"]), 'Complete "First Steps" to unlock this pack!')

    def test_the_level_select_shows_the_pack_and_one_button_per_level(self):
        levels = [record("blp_01", 0, time=1.0, mistakes=0), record("blp_01", 3, time=99.0, mistakes=2)]
        r = self.open_packs(returning_player(first_pack_cleared() + levels), "tap @blp_01\n" + STEP + "dump\n")
        dump = self.dumps(r)[1]
        self.assertEqual(d.plain(self.text_of(dump, "packTitle")), "Warm Up")
        self.assertEqual(self.text_of(dump, "levelsCompletion"), "Completed: 2/30")
        self.assertEqual(self.text_of(dump, "fastSolveMedals"), "1")
        self.assertEqual(self.text_of(dump, "flawlessMedals"), "1")
        buttons = [o for o in d.objects(dump) if o["name"].startswith("levelButton")]
        self.assertEqual(len(buttons), 30)
        numbers = [o["text"] for o in d.objects(dump) if o["path"].endswith("levelButton0/text")]
        self.assertEqual(numbers, ["1"])

    def test_a_level_button_starts_that_casual_level(self):
        r = self.open_packs(returning_player(first_pack_cleared()), "tap @blp_01\n" + STEP +
                            "tap @levelButton4\n" + STEP + "state\n")
        s = self.states(r)[0]
        self.assertEqual(s["mode"], "Casual")
        self.assertTrue(s["scene"] == "Level" or s["menu"] == "LoadingScreen", s)


def shown_state(dump, button):
    """Which of a switch's two pictures ("on" or "off") the dump shows, for every shown switch so named."""
    return [o["name"] for o in d.objects(dump)
            if o["name"] in ("on", "off") and o["path"].split("/")[-2] == button]


class Switches(MenusTest):
    def test_sound_and_music_switches_show_the_live_setting_on_every_screen(self):
        # Music off in settings, seen on the main menu and switched on there; sound off on the main
        # menu, seen in settings.
        script = (SETTLE + "dump\ntap @settingsButton\n" + STEP + "tap @musicButton\n" + STEP + "dump\n" +
                  "key back\n" + STEP + "dump\nstate\ntap @musicButton\n" + STEP + "dump\nstate\n" +
                  "tap @soundButton\n" + STEP + "tap @settingsButton\n" + STEP + "dump\nstate\n")
        r = self.play(script, returning_player(_sfxOn=True, _musicOn=True))
        start, settings_off, main_back, main_on, settings_sound = self.dumps(r)
        back, pressed, sound_off = self.states(r)
        self.assertEqual(shown_state(start, "musicButton"), ["on"])
        self.assertEqual(shown_state(settings_off, "musicButton"), ["off"])
        self.assertEqual(back["menu"], "Main_Main")
        self.assertFalse(back["player"]["_musicOn"])
        self.assertEqual(shown_state(main_back, "musicButton"), ["off"], "the main menu shows what settings set")
        self.assertTrue(pressed["player"]["_musicOn"])
        self.assertEqual(shown_state(main_on, "musicButton"), ["on"], "a press there is seen at once")
        self.assertFalse(sound_off["player"]["_sfxOn"])
        self.assertEqual(shown_state(settings_sound, "soundButton"), ["off"])
        self.assertEqual(shown_state(settings_sound, "musicButton"), ["on"])

    def test_settings_labels_follow_the_player_file(self):
        script = SETTLE + "tap @settingsButton\n" + STEP + "dump\n"
        for colourblind, graphics in ((True, False), (False, True)):
            with self.subTest(colourblind=colourblind, graphics=graphics):
                r = self.play(script, returning_player(_isColorblindModeOn=colourblind, _isGraphicsHigh=graphics))
                dump = self.dumps(r)[0]
                self.assertEqual(self.text_of(dump, "colorBlindText"),
                                 "Colorblind Mode: " + ("On" if colourblind else "Off"))
                self.assertEqual(self.text_of(dump, "graphicsText"), "Graphics: " + ("High" if graphics else "Low"))


class ColourBlindBackgrounds(MenusTest):
    """A theme with its own sky, then colour-blind mode switched on in settings: the plain sky is drawn
    in the Level scene, the tutorial and the settings previews; without the switch, the theme's own."""

    CHOOSE_NEON = ("tap @settingsButton\n" + STEP + "tap @colorThemesButton\n" + STEP + "tap @neon\n" + STEP +
                   "key back\n" + STEP)
    TO_LEVEL = ("key back\n" + STEP + "tap @playButton\n" + STEP + "tap @challengeModeButton\n" + STEP +
                "tap @dlp01\n" + STEP + "tap @levelButton0\nwait 2.5\n")
    # From the level back to the main menu, then the tutorial.
    TO_TUTORIAL = ("tap @pauseButton\n" + STEP + "tap @quitButton\nwait 2.5\n" + "key back\n" + STEP +
                   "key back\n" + STEP + "key back\n" + STEP + "tap @tutorialButton\nwait 2.5\n")

    def backgrounds(self, dump):
        return sorted({o["picture"] for o in d.objects(dump) if o.get("picture", "").startswith("Backgrounds/")})

    def test_colour_blind_mode_draws_the_plain_background_everywhere(self):
        for colourblind in (True, False):
            with self.subTest(colourblind=colourblind):
                switch = ("tap @colorBlindToggleButton\n" + STEP) if colourblind else ""
                script = (SETTLE + self.CHOOSE_NEON + switch + "dump\nstate\n" + self.TO_LEVEL + "dump\nstate\n" +
                          self.TO_TUTORIAL + "dump\nstate\n")
                r = self.play(script, returning_player([record("dlp01", 0)], _activeColourTheme="default"))
                settings, level, tutorial = self.dumps(r)
                in_settings, in_level, in_tutorial = self.states(r)
                self.assertEqual(in_settings["player"]["_activeColourTheme"], "neon")
                self.assertEqual(in_settings["player"]["_isColorblindModeOn"], colourblind)
                self.assertEqual((in_level["scene"], in_tutorial["scene"]), ("Level", "Tutorial"))
                sky = "default" if colourblind else "neon"
                self.assertEqual(self.backgrounds(settings), ["Backgrounds/%s_Preview" % sky])
                self.assertEqual(self.backgrounds(level), ["Backgrounds/%s" % sky])
                self.assertEqual(self.backgrounds(tutorial), ["Backgrounds/%s" % sky])


class AfterAReset(MenusTest):
    def test_zen_is_locked_again_at_once(self):
        script = (SETTLE + "tap @playButton\n" + STEP + "dump\nkey back\n" + STEP +
                  "tap @settingsButton\n" + STEP + "tap @clearDataButton\n" + STEP + "tap @yesButton\n" + STEP +
                  "tap @yesButton\n" + STEP + "tap @playButton\n" + STEP + "dump\nstate\n")
        r = self.play(script, returning_player([record("dlp01", i) for i in range(10)]))
        before, after = self.dumps(r)
        self.assertEqual(self.shown(before, "zenLock"), [])
        self.assertEqual(self.states(r)[0]["player"]["_completedLevels"], [])
        self.assertEqual(len(self.shown(after, "zenLock")), 1)


class ThemeLists(MenusTest):
    def test_the_title_box_keeps_room_for_the_flavour_text_only_with_adverts(self):
        # At 540x960 a canvas unit is half a pixel: boxes of 300 and 200.
        for ads, height, flavour in ((True, 150, 1), (False, 100, 0)):
            for entry in ("shapeThemesButton", "colorThemesButton"):
                with self.subTest(ads=ads, entry=entry):
                    r = self.play(SETTLE + "tap @settingsButton\n" + STEP + "tap @%s\n" % entry + STEP + "dump\n",
                                  returning_player(_adsEnabled=ads), "--window", "540x960")
                    dump = self.dumps(r)[0]
                    boxes = self.shown(dump, "titleBox")
                    self.assertEqual(len(boxes), 1)
                    self.assertAlmostEqual(boxes[0]["rect"][3], height, delta=1)
                    self.assertEqual(len(self.shown(dump, "flavorText")), flavour)


class PackOrder(MenusTest):
    def test_a_new_player_sees_the_open_first_pack_at_the_top(self):
        script = SETTLE + "tap @playButton\n" + STEP + "tap @challengeModeButton\n" + STEP + "dump\n"
        with open(os.path.join(d.RESOURCES, "Metadata", "LevelPacks.json")) as f:
            packs = {p["Key"]: p for p in json.load(f)}
        for size in ((540, 960), (720, 1600), (1080, 2340), (960, 540)):
            with self.subTest(window=size):
                r = self.play(script, returning_player(), "--window", "%dx%d" % size)
                dump = self.dumps(r)[0]
                rows = sorted((o for o in d.objects(dump) if o["name"] in packs and "/container/" in o["path"]),
                              key=lambda o: o["rect"][1])
                self.assertEqual(len(rows), len(packs))
                first = rows[0]
                inside = [o for o in d.objects(dump) if o["path"].startswith(first["path"] + "/")]
                self.assertEqual(first["name"], "dlp01")
                # The row's main text comes first, its completion count after it.
                self.assertEqual(d.plain([o["text"] for o in inside if o["name"] == "title"][0]), "First Steps")
                self.assertEqual([o for o in inside if "Lock" in o["name"]], [], "the first pack is open")
                x, y, w, h = first["rect"]
                self.assertTrue(0 <= x and x + w <= size[0] and 0 <= y and y + h <= size[1], first["rect"])
                # Each later pack stands below the one it requires.
                place = {o["name"]: i for i, o in enumerate(rows)}
                for key, p in packs.items():
                    if p.get("Requirement"):
                        self.assertLess(place[p["Requirement"]], place[key], key)

class SettingsRows(MenusTest):
    ROWS = ("shapeThemesButton", "colorThemesButton", "colorBlindToggleButton", "graphicsButton")

    def text_start(self, pixels, dump, row):
        """The first window column right of the row's icon where its label's letters begin."""
        x, y, w, h = self.shown(dump, row)[0]["rect"]
        ix, _, iw, _ = self.shown(dump, row + "Icon")[0]["rect"]
        for col in range(int(ix + iw) + 1, int(x + w)):
            if any(sum(pixels[r][col][:3]) > 3 * 150 for r in range(int(y + h * 0.3), int(y + h * 0.7))):
                return col
        self.fail("no label found in %s" % row)

    def test_every_row_has_one_height_and_its_label_starts_at_one_place(self):
        for size in ((540, 960), (1080, 2340), (960, 540)):
            with self.subTest(window=size):
                shot = os.path.join(self._tmp.name, "settings.png")
                r = self.play(SETTLE + "tap @settingsButton\n" + STEP + "screenshot %s\ndump\n" % shot,
                              returning_player(), "--window", "%dx%d" % size)
                dump = self.dumps(r)[0]
                heights = {row: self.shown(dump, row)[0]["rect"][3] for row in self.ROWS + ("clearDataButton",)}
                self.assertEqual(len(set(heights.values())), 1, heights)
                _, _, pixels = d.read_png(shot)
                starts = {row: self.text_start(pixels, dump, row) for row in self.ROWS}
                self.assertLessEqual(max(starts.values()) - min(starts.values()), 1, starts)

class PackDescriptions(MenusTest):
    def test_every_description_has_one_size_beside_locks_counts_and_medals(self):
        with open(os.path.join(d.RESOURCES, "Metadata", "LevelPacks.json")) as f:
            packs = json.load(f)
        everything = [record(p["Key"], i, time=1.0) for p in packs for i in range(p["NoOfLevels"])]
        script = SETTLE + "tap @playButton\n" + STEP + "tap @challengeModeButton\n" + STEP + "dump\n"
        sizes = set()
        for name, levels in (("new", ()), ("first pack done", first_pack_cleared()), ("all medals", everything)):
            for window in ("540x960", "720x1600", "1080x2340", "960x540"):
                with self.subTest(player=name, window=window):
                    dump = self.dumps(self.play(script, returning_player(levels), "--window", window))[0]
                    found = [o for o in d.objects(dump) if o["name"] == "description" and "/container/" in o["path"]]
                    self.assertEqual(len(found), len(packs))
                    sizes |= {o["fontSize"] for o in found}
        self.assertEqual(len(sizes), 1, sizes)

class ThemePreviews(MenusTest):
    @staticmethod
    def column_brightness(pixels, rect, col):
        """Mean luminance of one window column of a preview, above and below its dots and shapes."""
        x, y, w, h = [int(round(v)) for v in rect]
        rows = list(range(y + 2, y + h // 4)) + list(range(y + 3 * h // 4, y + h - 2))
        return sum(0.2126 * pixels[r][col][0] + 0.7152 * pixels[r][col][1] + 0.0722 * pixels[r][col][2]
                   for r in rows) / len(rows)

    def test_previews_have_no_bright_edge(self):
        screens = {"list": "tap @settingsButton\n" + STEP + "tap @colorThemesButton\n" + STEP,
                   "settings": "tap @settingsButton\n" + STEP}
        for window in ("540x960", "1080x2340", "960x540"):
            for screen, taps in screens.items():
                with self.subTest(window=window, screen=screen):
                    shot = os.path.join(self._tmp.name, "previews.png")
                    r = self.play(SETTLE + taps + "screenshot %s\ndump\n" % shot,
                                  returning_player(_activeColourTheme="dusk"), "--window", window)
                    _, _, pixels = d.read_png(shot)
                    previews = [o for o in d.objects(self.dumps(r)[0]) if o["name"] == "background"
                                and o.get("picture", "").startswith("Backgrounds/")]
                    self.assertGreaterEqual(len(previews), 2)
                    for o in previews:
                        # The last window column may be shared with the frame around the picture.
                        right = int(o["rect"][0] + o["rect"][2]) - 2
                        inside = [self.column_brightness(pixels, o["rect"], c) for c in range(right - 9, right - 3)]
                        edge = [self.column_brightness(pixels, o["rect"], c) for c in range(right - 3, right + 1)]
                        self.assertLess(max(edge), sum(inside) / len(inside) + 5, (o["path"], inside, edge))

    def test_the_colour_dots_keep_clear_of_the_frame(self):
        # The end dots stand as far inside the sky as the shapes of the shape preview do, never against its edge.
        screens = {"list": "tap @settingsButton\n" + STEP + "tap @colorThemesButton\n" + STEP,
                   "settings": "tap @settingsButton\n" + STEP}
        for window in ("540x960", "1080x2340"):
            for screen, taps in screens.items():
                with self.subTest(window=window, screen=screen):
                    dump = self.dumps(self.play(SETTLE + taps + "dump\n", returning_player(), "--window", window))[0]
                    skies = {o["path"].rsplit("/", 1)[0]: o["rect"] for o in d.objects(dump) if o["name"] == "background"
                             and o.get("picture", "").startswith("Backgrounds/")}
                    checked = 0
                    for o in d.objects(dump):
                        parent = o["path"].rsplit("/", 1)[0]
                        if o["name"] in ("red", "violet") and parent in skies:
                            sx, _, sw, _ = skies[parent]
                            x, _, w, _ = o["rect"]
                            self.assertGreaterEqual(min(x - sx, sx + sw - x - w), 0.025 * sw, (o["path"], o["rect"], sw))
                            checked += 1
                    self.assertGreaterEqual(checked, 2)

# Spellings of the other side of the ocean: the game's own texts are in American English.
BRITISH = re.compile(r"\b(colour\w*|grey\w*|centre\w*|favour\w*|behaviour\w*|honour\w*|\w+ise[ds]?|advert\w*)\b",
                     re.IGNORECASE)
# Words that end in -ise in American English too.
ALSO_AMERICAN = {"rise", "wise", "otherwise", "likewise", "precise", "promise", "surprise", "exercise", "advise",
                 "noise", "raise", "praise", "paradise", "premise", "concise", "expertise", "rises", "raised"}


class Spelling(MenusTest):
    SCREENS = ("", "tap @playButton\n", "tap @playButton\n" + STEP + "tap @challengeModeButton\n",
               "tap @playButton\n" + STEP + "tap @challengeModeButton\n" + STEP + "tap @dlp01\n",
               "tap @settingsButton\n", "tap @settingsButton\n" + STEP + "tap @shapeThemesButton\n",
               "tap @settingsButton\n" + STEP + "tap @colorThemesButton\n", "tap @highScoresButton\n")

    def british(self, text):
        return [w for w in BRITISH.findall(d.plain(text or "")) if w.lower() not in ALSO_AMERICAN]

    def test_menus_and_catalogue_use_american_spelling(self):
        for taps in self.SCREENS:
            for colourblind in (False, True):
                with self.subTest(screen=taps.strip().split("\n")[-1:], colourblind=colourblind):
                    r = self.play(SETTLE + taps + STEP + "dump\n",
                                  returning_player(_isColorblindModeOn=colourblind, _adsEnabled=True))
                    for o in d.objects(self.dumps(r)[0]):
                        self.assertEqual(self.british(o["text"]), [], o["path"])
        for table in ("LevelPacks", "ShapeThemes", "ColorThemes", "LineThemes"):
            with open(os.path.join(d.RESOURCES, "Metadata", table + ".json")) as f:
                for entry in json.load(f):
                    for field in ("Title", "Description"):
                        self.assertEqual(self.british(entry.get(field)), [], (table, entry["Key"], field))

if __name__ == "__main__":
    d.main(sys.argv)
