"""Arcade end to end: the real program, headless, started with --play arcade and played by tapping the
cells of each puzzle's solution at their window pixels. Headless runs repeat exactly for one seed, so a
game is carried on by replaying its script so far with more lines added.

Usage: python3 test_arcade.py PATH-TO-HUESHAPE RESOURCES-DIR
"""

import os
import re
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driverlib as d  # noqa: E402
from test_player_file import cbor  # noqa: E402

# The Level scene is loaded behind the loading screen; this leaves it playing.
SETTLE = "frames 60\n"
# A camera glide between puzzles is one second.
GLIDE = "frames 70\n"
SIZES = [(3, 3), (3, 3), (3, 4), (3, 4), (4, 3)]
GRANTED = [5, 5, 6, 6, 7]
SECOND_CHANCE = "Second chance!\nWatch an ad to\n<color=green><b>Continue with +27s</b></color>?"


def seconds(time_text):
    m = re.fullmatch(r"(\d+):(\d\d)", time_text)
    assert m, time_text
    return int(m.group(1)) * 60 + int(m.group(2))


def centre(rect):
    x, y, w, h = rect
    return x + w / 2, y + h / 2


def solution(grid):
    """The cells of rows 1..R of a solution, bottom first: each shares colour or shape with the one
    below it (anything may follow the start node)."""
    rows = grid["rows"]
    by_row = {}
    for c in grid["cells"]:
        by_row.setdefault(c["row"], []).append(c)
    for cells in by_row.values():
        cells.sort(key=lambda c: c["col"])

    def fits(a, b):
        return a["code"][0] == b["code"][0] or a["code"][1] == b["code"][1]

    def search(path):
        if len(path) == rows:
            return path
        for c in by_row[len(path) + 1]:
            if not path or fits(path[-1], c):
                found = search(path + [c])
                if found:
                    return found
        return None

    found = search([])
    assert found, "a puzzle without a solution: %s" % grid
    return found


def first(states, holds):
    """The index of the first state where holds is true."""
    for i, s in enumerate(states):
        if holds(s):
            return i
    raise AssertionError("never: %s" % [(s["gameState"], s["menu"], s["popup"]) for s in states])


def texts_of(dump):
    """The plain text of every dumped object that has one, by name."""
    return {o["name"]: d.plain(o["text"]) for o in d.objects(dump) if o["text"] is not None}


def tap(cell):
    return "tap %g %g\n" % centre(cell["rect"])


class Game:
    """One Arcade game as a growing script; each step replays it for a new player (unless a data
    folder is given) and reads the last state line."""

    def __init__(self):
        self.script = SETTLE
        self.run = None

    def play(self, lines, data_dir=None):
        self.script += lines
        self.run = d.run(self.script + "state\n", "--play", "arcade", data_dir=data_dir)
        assert self.run.status == 0, self.run.describe()
        return self.run.json[-1]

    def state(self):
        return self.play("")

    def timeline(self, lines, steps, frames=3):
        """The states after lines and then every few frames, for steps states."""
        probe = lines + ("frames %d\nstate\n" % frames) * steps
        self.run = d.run(self.script + probe, "--play", "arcade")
        assert self.run.status == 0, self.run.describe()
        self.script += lines + "frames %d\n" % (frames * steps)
        return self.run.json[-steps:]

    def clear(self, state):
        """Solves the puzzle of that state and waits for the camera to arrive over the next one."""
        return self.play("".join(tap(c) for c in solution(state["grid"])) + GLIDE)


class ArcadeGame(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory(prefix="hueshape-arcade-")
        self.data = os.path.join(self._dir.name, "data")

    def tearDown(self):
        self._dir.cleanup()

    def test_five_clears_grow_the_grid_then_the_second_chance_and_game_over(self):
        game = Game()
        state = game.state()
        self.assertEqual((state["scene"], state["mode"], state["gameState"]), ("Level", "Arcade", "PLAYING"))
        self.assertEqual(state["menu"], "Level_Level")
        self.assertLessEqual(seconds(state["time"]), 30)
        self.assertGreaterEqual(seconds(state["time"]), 28)
        for n, size in enumerate(SIZES, start=1):
            self.assertEqual((state["grid"]["rows"], state["grid"]["cols"]), size, "puzzle %d" % n)
            before = seconds(state["time"])
            state = game.clear(state)
            self.assertEqual(state["gameState"], "PLAYING", "puzzle %d" % n)
            self.assertEqual(state["score"], str(n))
            self.assertEqual(len(state["path"]), 1, "the new puzzle starts at its start node")
            # The taps before the clear cost a fraction of a second.
            self.assertIn(seconds(state["time"]) - before, {GRANTED[n - 1] - 1, GRANTED[n - 1]}, "puzzle %d" % n)
        self.assertEqual((state["grid"]["rows"], state["grid"]["cols"]), (4, 3))

        # The time runs out (the countdown shows its seconds rounded up, so within a second of the wait):
        # the banner, then half a second later the offer.
        states = game.timeline("wait %d\n" % (seconds(state["time"]) - 1), 40)
        up = first(states, lambda s: s["gameState"] == "NOT_PLAYING")
        offer = first(states, lambda s: s["popup"] is not None)
        self.assertEqual(states[up]["time"], "00:00")
        self.assertIsNone(states[up]["popup"])
        self.assertIn(offer - up, range(9, 12), "about 0.5 s in steps of 3 frames")
        state = states[-1]
        self.assertEqual(state["popup"]["kind"], "ArcadeContinuePopup")
        self.assertEqual(state["popup"]["message"], SECOND_CHANCE)
        self.assertEqual(state["popup"]["buttons"], ["Continue", "No"])

        # The advert plays for a few seconds and its reward resumes the game with 27 s.
        state = game.play("frames 30\ntap @yesButton\nwait 4\n")
        self.assertIsNone(state["popup"])
        self.assertEqual(state["gameState"], "PLAYING")
        self.assertEqual(state["menu"], "Level_Level")
        self.assertIn(seconds(state["time"]), range(22, 28))

        # The next time-up ends the game without an offer, and the record is kept.
        state = game.play("wait 30\nframes 70\ndump\n")
        self.assertIsNone(state["popup"])
        self.assertEqual(state["menu"], "Level_GameOver")
        self.assertEqual(state["player"]["_arcadeHighscore"], 5)
        texts = texts_of(game.run.json[-2])
        self.assertEqual(texts.get("highScoreText"), "New Highscore!")
        self.assertEqual(texts.get("currentScore"), "5")

    def test_the_countdown_shows_its_whole_seconds_rounded_up(self):
        # One state a frame over the first seconds of play and over the last ones: 00:30 reads for the
        # whole first second, every second lasts sixty frames, and 00:00 comes with the time-up itself.
        per_frame = "frames 1\nstate\n"
        r = d.run(per_frame * 150 + "wait 26.5\n" + per_frame * 200, "--play", "arcade")
        self.assertEqual(r.status, 0, r.describe())
        states = [j for j in r.json if "scene" in j]
        opening, closing = states[:150], states[150:]

        def runs(texts):
            out = []
            for t in texts:
                if out and out[-1][0] == t:
                    out[-1][1] += 1
                else:
                    out.append([t, 1])
            return out

        shown = runs([s["time"] for s in opening if s["gameState"] == "PLAYING"])
        self.assertEqual(shown[0][0], "00:30", shown)
        self.assertIn(shown[0][1], range(59, 62), shown)
        self.assertEqual(shown[1], ["00:29", 60], shown)

        up = first(closing, lambda s: s["gameState"] == "NOT_PLAYING")
        self.assertEqual(closing[up]["time"], "00:00")
        playing = closing[:up]
        self.assertNotIn("00:00", [s["time"] for s in playing])
        last = runs([s["time"] for s in playing])[-1]
        self.assertEqual(last[0], "00:01")
        self.assertIn(last[1], range(59, 62))

    def test_a_cut_costs_two_seconds_a_cell(self):
        game = Game()
        state = game.state()
        path = solution(state["grid"])
        state = game.play(tap(path[0]) + tap(path[1]))
        self.assertEqual(len(state["path"]), 3)
        other = next(c for c in state["grid"]["cells"] if c["row"] == 1 and c["col"] != path[0]["col"])
        before = seconds(state["time"])
        game.script += tap(other)
        r = d.run(game.script + "dump\nstate\n", "--play", "arcade")
        self.assertEqual(r.status, 0, r.describe())
        dump, state = r.json[-2], r.json[-1]
        self.assertIn("-4s", [d.plain(o["text"]) for o in d.objects(dump)])
        self.assertIn(before - seconds(state["time"]), {4, 5})
        self.assertEqual(state["path"], [[0, 0], [1, other["col"]]])
        self.assertIn("Vibrate", r.err)

    def test_time_up_below_five_ends_the_game_after_a_second_and_a_lower_score_keeps_the_record(self):
        game = Game()
        state = game.state()
        state = game.clear(state)
        self.assertEqual(state["score"], "1")
        states = game.timeline("wait %d\n" % (seconds(state["time"]) - 1), 60)
        up = first(states, lambda s: s["gameState"] == "NOT_PLAYING")
        over = first(states, lambda s: s["menu"] == "Level_GameOver")
        self.assertIn(over - up, range(19, 22), "about 1 s in steps of 3 frames")
        self.assertTrue(all(s["popup"] is None for s in states))
        state = game.play("", data_dir=self.data)
        self.assertEqual(state["menu"], "Level_GameOver")
        self.assertEqual(state["player"]["_arcadeHighscore"], 1)

        # Another game for the same player, ended with no score: the record stands.
        again = d.run(SETTLE + "wait 32\nframes 70\ndump\nstate\n", "--play", "arcade", data_dir=self.data)
        self.assertEqual(again.status, 0, again.describe())
        texts = texts_of(again.json[-2])
        self.assertEqual(texts.get("highScoreText"), "Highscore:")
        self.assertEqual(texts.get("highScore"), "1")
        self.assertEqual(again.json[-1]["menu"], "Level_GameOver")
        self.assertEqual(again.json[-1]["player"]["_arcadeHighscore"], 1)


class HeldPlay(unittest.TestCase):
    """Pausing, going away and pressing during the camera's glide to the next puzzle: the glide ends
    underneath, the game stays held until the player resumes, and nothing reaches the grid being left."""

    def cleared(self):
        """A game whose first puzzle has just been solved: the glide has begun."""
        game = Game()
        state = game.state()
        game.script += "".join(tap(c) for c in solution(state["grid"])) + "frames 20\n"
        return game

    def test_a_pause_during_the_glide_holds_the_clock_and_the_arrival_leaves_the_game_paused(self):
        for away in (False, True):
            with self.subTest("background" if away else "pause button"):
                game = self.cleared()
                hold = "background\n" if away else "tap @pauseButton\n"
                back = "foreground\nframes 10\nstate\ntap @resumeButton\n" if away else "tap @resumeButton\n"
                r = d.run(game.script + hold + "frames 5\nstate\nwait 40\nstate\n" + back + "frames 30\nstate\nwait 3\nstate\n",
                          "--play", "arcade")
                self.assertEqual(r.status, 0, r.describe())
                states = r.json[-5:] if away else r.json[-4:]
                held, later = states[0], states[1]
                self.assertEqual(held["gameState"], "NOT_PLAYING")
                # Forty seconds away or on the pause menu: the glide has ended, the countdown has not moved
                # and the game is neither over nor playing.
                self.assertEqual((later["gameState"], later["time"], later["popup"]),
                                 ("NOT_PLAYING", held["time"], None))
                self.assertEqual(later["score"], "1")
                self.assertEqual(later["path"], [[0, 0]], "the new puzzle is in place")
                # Going away pauses as the button does, so the player comes back to the pause menu.
                self.assertEqual(later["menu"], "Level_Pause")
                if away:
                    self.assertEqual((states[2]["menu"], states[2]["gameState"]), ("Level_Pause", "NOT_PLAYING"))
                resumed, running = states[-2], states[-1]
                self.assertEqual((resumed["menu"], resumed["gameState"]), ("Level_Level", "PLAYING"))
                self.assertIn(seconds(resumed["time"]) - seconds(running["time"]), {2, 3, 4})

    def test_a_hint_during_the_glide_is_refused_and_after_it_marks_the_new_puzzle(self):
        game = self.cleared()
        during = game.play("tap @hintsButton\nframes 5\n")
        self.assertEqual(during["gameState"], "NOT_PLAYING")
        self.assertEqual((during["hints"], during["player"]["_noOfHints"]), ("5", 5))
        arrived = game.play(GLIDE)
        self.assertEqual(arrived["gameState"], "PLAYING")
        self.assertEqual(arrived["hints"], "5")
        self.assertFalse(any(c["hint"] for c in arrived["grid"]["cells"]))
        hinted = game.play("tap @hintsButton\nframes 5\n")
        self.assertEqual((hinted["hints"], hinted["player"]["_noOfHints"]), ("4", 4))
        marked = [c for c in hinted["grid"]["cells"] if c["hint"]]
        self.assertEqual([c["row"] for c in marked], [1], "the hint marks row 1 of the puzzle in play")

    def test_the_back_key_on_the_solution_overlay_returns_to_game_over_as_its_back_button_does(self):
        script = SETTLE + "wait 32\nframes 70\nstate\ntap @revealSolutionButton\nframes 30\nstate\n"
        script += "tap @yesButton\nwait 4\nstate\n"
        for how in ("key back", "tap @backButton"):
            with self.subTest(how):
                r = d.run(script + how + "\nframes 30\nstate\nkey back\nframes 30\nstate\n", "--play", "arcade")
                self.assertEqual(r.status, 0, r.describe())
                over, offer, overlay, back, asking = r.json[-5:]
                self.assertEqual(over["menu"], "Level_GameOver")
                self.assertEqual(d.plain(offer["popup"]["message"]), "Watch an ad to\nReveal the Solution?")
                self.assertEqual((overlay["menu"], overlay["popup"]), ("Level_Reveal", None))
                self.assertEqual((back["menu"], back["popup"]), ("Level_GameOver", None))
                # From the game-over menu the back key asks to leave.
                self.assertEqual(asking["popup"]["message"], "Return to the main menu?")


class MissingSize(unittest.TestCase):
    """A copy of the resources without the level file of one Arcade size: when that size is due, the
    player gets the same notice as in Casual and Zen, with the clock stopped, and it leads back to the
    main menu."""

    def test_a_missing_size_file_stops_the_game_with_the_load_notice(self):
        for size, clears in (("3x3", 0), ("3x4", 2)):
            with self.subTest(size), tempfile.TemporaryDirectory(prefix="hueshape-sizes-") as folder:
                resources = os.path.join(folder, "resources")
                for name in os.listdir(d.RESOURCES):
                    source = os.path.join(d.RESOURCES, name)
                    if name == "Levels":
                        shutil.copytree(source, os.path.join(resources, name))
                    else:
                        os.makedirs(resources, exist_ok=True)
                        os.symlink(source, os.path.join(resources, name))
                os.remove(os.path.join(resources, "Levels", size + ".txt"))

                data = os.path.join(folder, "data")

                def play(script):
                    # A player past the tutorial, so that leaving opens the main menu.
                    os.makedirs(data, exist_ok=True)
                    with open(os.path.join(data, "player.dat"), "wb") as f:
                        f.write(cbor({"class": "models.PlayerData",
                                      "fields": {"Version": 7, "_firstLaunch": False, "_noOfHints": 5,
                                                 "_activeShapeTheme": "default", "_activeColourTheme": "default"}}))
                    r = d.run(script, "--play", "arcade", resources=resources, data_dir=data)
                    self.assertEqual(r.status, 0, r.describe())
                    return r

                script = SETTLE
                for _ in range(clears):
                    script += "".join(tap(c) for c in solution(play(script + "state\n").json[-1]["grid"])) + GLIDE
                r = play(script + "state\nwait 5\nstate\ntap @yesButton\nframes 90\nstate\n")
                notice, later, left = r.json[-3:]
                self.assertEqual(notice["popup"]["message"], "This level could not be loaded.")
                self.assertEqual(notice["popup"]["buttons"], ["OK"])
                self.assertEqual(notice["gameState"], "NOT_PLAYING")
                self.assertEqual((later["time"], later["gameState"]), (notice["time"], "NOT_PLAYING"))
                self.assertEqual(notice["score"], str(clears))
                self.assertIn("Levels/%s" % size, r.err)
                self.assertEqual((left["scene"], left["menu"]), ("Main", "Main_Main"))
                self.assertEqual(left["player"]["_arcadeHighscore"], clears)


class Autoplay(unittest.TestCase):
    def test_the_bot_plays_a_minute_and_scores(self):
        with tempfile.TemporaryDirectory(prefix="hueshape-autoplay-") as folder:
            r = d.run(SETTLE + "autoplay 60\nstate\n", "--play", "arcade", "--seed", "3",
                      data_dir=os.path.join(folder, "data"))
            self.assertEqual(r.status, 0, r.describe())
            state = r.json[-1]
            self.assertEqual(state["mode"], "Arcade")
            best = max(int(state["score"] or 0), state["player"]["_arcadeHighscore"])
            self.assertGreaterEqual(best, 5, r.describe())
            self.assertIn("Soak: 0 s, RSS ", r.err)


if __name__ == "__main__":
    d.configure(sys.argv)
    sys.argv = sys.argv[:1]
    unittest.main()
