"""Casual and Zen played through the real game headless: a level solved by tapping the cells of a
solution worked out here from the grid's codes, with a cut-back on the way; the medals and the record
in the player file; the next-level button skipping cleared levels; Zen's skip and the caption of the
next puzzle; pause and resume, the back key and the application going to the background; and
--play refusing what cannot be played."""

import json
import os
import sys
import tempfile
import unittest

import driverlib as d
from test_player_file import cbor

PACK = "dlp01"  # fastSolveTime 8 s, 20 levels


def states(run):
    return [j for j in run.json if "scene" in j]


def dumps(run):
    return [j for j in run.json if "objects" in j]


def solution(grid):
    """The cells of a path from row 1 to the top row: each step keeps the colour or the shape."""
    rows = {}
    for c in grid["cells"]:
        rows.setdefault(c["row"], []).append(c)
    top = grid["rows"]

    def search(row, prev):
        for c in sorted(rows[row], key=lambda c: c["col"]):
            if prev is None or c["code"][0] == prev["code"][0] or c["code"][1] == prev["code"][1]:
                if row == top:
                    return [c]
                rest = search(row + 1, c)
                if rest:
                    return [c] + rest
        return None

    return search(1, None)


def centre(cell):
    x, y, w, h = cell["rect"]
    return "%d %d" % (x + w / 2, y + h / 2)


def tap(cell):
    return "tap %s\nframes 15\n" % centre(cell)


def completion(fields):
    return {"class": "models.LevelCompletionStatus",
            "fields": {"PackId": fields[0], "Level": fields[1], "BestTime": fields[2], "LeastMistakes": fields[3],
                       "Version": 1}}


def records(run):
    player = states(run)[-1]["player"]
    return [l.get("fields", l) for l in player["_completedLevels"]]


class CasualAndZen(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory(prefix="hueshape-casual-")
        self.data = self._dir.name

    def tearDown(self):
        self._dir.cleanup()

    def write_player(self, completed):
        record = {"class": "models.PlayerData",
                  "fields": {"_completedLevels": [completion(c) for c in completed], "Version": 7,
                             "_activeShapeTheme": "default", "_activeColourTheme": "default", "_noOfHints": 5,
                             "_casualFirstLaunch": False, "_firstLaunch": False}}
        with open(os.path.join(self.data, "player.dat"), "wb") as f:
            f.write(cbor(record))

    def write_player_fields(self, **fields):
        with open(os.path.join(self.data, "player.dat"), "rb") as f:
            data = f.read()
        for name, value in fields.items():
            key = cbor(name)
            old, new = key + cbor(not value), key + cbor(value)
            self.assertIn(old, data)
            data = data.replace(old, new)
        with open(os.path.join(self.data, "player.dat"), "wb") as f:
            f.write(data)

    def play(self, script, play):
        r = d.run(script, "--play", play, data_dir=self.data)
        self.assertEqual(r.status, 0, r.describe())
        return r

    def first_state(self, play):
        return states(self.play("frames 30\nstate\n", play))[-1]

    def test_a_solved_level_with_a_cut_back_shows_its_medals_and_saves_the_record(self):
        start = self.first_state("casual:%s:0" % PACK)
        self.assertEqual((start["scene"], start["mode"], start["gameState"]), ("Level", "Casual", "PLAYING"))
        self.assertEqual(d.plain(start["score"]), "Level 1\n ")
        path = solution(start["grid"])
        self.assertIsNotNone(path, "every shipped level has a solution")
        node = next(c for c in start["grid"]["cells"] if c["row"] == 0)

        # Out to the first cell, back to the start node (one mistake), then all the way up.
        script = "frames 30\n" + tap(path[0]) + "state\n" + tap(node) + "state\n"
        script += "".join(tap(c) for c in path) + "frames 180\nstate\ndump\n"
        r = self.play(script, "casual:%s:0" % PACK)
        out, back, done = states(r)
        self.assertEqual(out["path"], [[0, 0], [path[0]["row"], path[0]["col"]]])
        self.assertEqual(back["path"], [[0, 0]])
        self.assertEqual(done["gameState"], "NOT_PLAYING")
        self.assertEqual(done["popup"]["kind"], "LevelClearPopup")
        self.assertEqual(done["path"][-1], [start["grid"]["rows"] + 1, 0])

        shown = {o["name"]: o for o in d.objects(dumps(r)[-1])}
        self.assertEqual(shown["message"]["text"], "Level Clear!")
        # Fast (well under 8 s) but not flawless (one cut-back); the first clear is a new best time.
        self.assertIn("fastSolveMedal", shown)
        self.assertNotIn("flawlessMedal", shown)
        self.assertIn("newBestTimeMessage", shown)
        self.assertNotIn("flawlessMessage", shown)

        saved = [l for l in records(r) if l["PackId"] == PACK and l["Level"] == 0]
        self.assertEqual(len(saved), 1)
        self.assertEqual(saved[0]["LeastMistakes"], 1)
        self.assertLess(saved[0]["BestTime"], 8)
        self.assertEqual(shown["time"]["text"], "00:%02d" % int(saved[0]["BestTime"]))
        # The record is in the file: the next run shows the best time in the caption.
        again = self.first_state("casual:%s:0" % PACK)
        self.assertEqual(d.plain(again["score"]), "Level 1\nBest: 00:%02d" % int(saved[0]["BestTime"]))

    def test_the_next_level_button_skips_cleared_levels(self):
        self.write_player([(PACK, 1, 4.0, 0), (PACK, 2, 4.0, 0)])
        start = self.first_state("casual:%s:0" % PACK)
        script = "frames 30\n" + "".join(tap(c) for c in solution(start["grid"]))
        script += "frames 120\ntap @nextLevelButton\nframes 120\nstate\n"
        after = states(self.play(script, "casual:%s:0" % PACK))[-1]
        self.assertEqual((after["scene"], after["mode"], after["gameState"]), ("Level", "Casual", "PLAYING"))
        self.assertEqual(d.plain(after["score"]), "Level 4\n ")

    def test_pause_and_resume_stop_and_restart_the_clock(self):
        script = ("frames 150\nstate\ntap @pauseButton\nframes 300\nstate\n"
                  "tap @resumeButton\nframes 120\nstate\n")
        playing, paused, resumed = states(self.play(script, "casual:%s:0" % PACK))
        self.assertEqual(playing["time"], "00:02")
        self.assertEqual((paused["menu"], paused["gameState"], paused["time"]), ("Level_Pause", "NOT_PLAYING", "00:02"))
        self.assertEqual((resumed["menu"], resumed["gameState"], resumed["time"]), ("Level_Level", "PLAYING", "00:04"))

    def test_the_back_key_and_the_background_pause_and_the_back_key_then_asks_to_quit(self):
        script = "frames 30\nkey back\nframes 30\nstate\nkey back\nframes 30\nstate\n"
        paused, asking = states(self.play(script, "casual:%s:0" % PACK))
        self.assertEqual((paused["menu"], paused["gameState"], paused["popup"]), ("Level_Pause", "NOT_PLAYING", None))
        self.assertEqual(asking["popup"]["kind"], "ConfirmationPopup")
        self.assertEqual(asking["popup"]["message"],
                         "Return to the level select menu? \n(Your progress on this level will not be saved)")
        self.assertEqual(asking["popup"]["buttons"], ["Yes", "No"])

        away = states(self.play("frames 30\nbackground\nframes 5\nforeground\nframes 30\nstate\n",
                                "casual:%s:0" % PACK))[-1]
        self.assertEqual((away["menu"], away["gameState"]), ("Level_Pause", "NOT_PLAYING"))

    def test_zen_skip_counts_as_a_clear_and_the_caption_names_the_next_puzzle(self):
        self.write_player([(PACK, k, 5.0, 0) for k in range(10)])
        with open(os.path.join(d.RESOURCES, "Metadata", "LevelPacks.json")) as f:
            titles = {p["Title"]: p["Key"] for p in json.load(f)}
        script = "frames 30\nstate\ntap @hintsButton\n" + "frames 30\nstate\n" * 12
        run = self.play(script, "zen")
        first, rest = states(run)[0], states(run)[1:]
        self.assertEqual((first["mode"], first["gameState"], first["time"], first["hints"]),
                         ("Zen", "PLAYING", "0", "\u221e"))
        arrived = next((s for s in rest if s["gameState"] == "PLAYING"), None)
        self.assertIsNotNone(arrived, "the next puzzle arrives after the skip")
        # The count shows where the time would be, and the skip counted once.
        self.assertEqual({s["time"] for s in rest[rest.index(arrived):]}, {"1"})
        self.assertEqual(arrived["path"], [[0, 0]])

        title, level = d.plain(arrived["score"]).split("\nLevel ")
        with open(os.path.join(d.RESOURCES, "Levels", titles[title] + ".txt")) as f:
            lines = [l.strip() for l in f if l.strip() and not l.startswith("#")]
        codes = [c for c in lines[int(level) - 1].split("|")[1:] if c]
        shown = [c["code"] for c in arrived["grid"]["cells"] if c["code"]]
        self.assertEqual(sorted(shown), sorted(codes), "the caption names the puzzle on screen")

    def test_zen_pause_and_resume_during_a_skip_give_the_skip_back_and_presses_wait_for_the_next_puzzle(self):
        # Resumed while the solution is still being drawn, the game goes on drawing it: a cell tap and
        # a second skip in the middle of it are ignored, and the one skip counts once.
        self.write_player([(PACK, k, 5.0, 0) for k in range(10)])
        start = self.first_state("zen")
        cell = next(c for c in start["grid"]["cells"] if c["row"] == 1)
        script = ("frames 30\ntap @hintsButton\nframes 20\ntap @pauseButton\nframes 20\nstate\n"
                  "tap @resumeButton\nframes 5\nstate\n" + tap(cell) + "state\ntap @hintsButton\nframes 5\nstate\n"
                  "frames 400\nstate\ntap @hintsButton\nframes 400\nstate\n")
        paused, resumed, tapped, skipped, arrived, again = states(self.play(script, "zen"))
        self.assertEqual((paused["menu"], paused["gameState"]), ("Level_Pause", "NOT_PLAYING"))
        self.assertEqual((resumed["menu"], resumed["gameState"]), ("Level_Level", "NOT_PLAYING"))
        self.assertEqual(tapped["path"][:len(resumed["path"])], resumed["path"], "the tap cut nothing")
        self.assertEqual(skipped["time"], "0")
        self.assertEqual((arrived["gameState"], arrived["time"], arrived["path"]), ("PLAYING", "1", [[0, 0]]))
        self.assertEqual((again["gameState"], again["time"]), ("PLAYING", "2"))

    def test_zen_a_skip_after_pause_and_resume_during_the_glide_does_not_count_the_puzzle_twice(self):
        self.write_player([(PACK, k, 5.0, 0) for k in range(10)])
        start = self.first_state("zen")
        script = "frames 30\n" + "".join(tap(c) for c in solution(start["grid"]))
        script += "tap @pauseButton\nframes 20\ntap @resumeButton\nframes 3\nstate\ntap @hintsButton\nframes 5\nstate\n"
        script += "frames 90\nstate\n"
        gliding, skipped, arrived = states(self.play(script, "zen"))
        self.assertEqual((gliding["menu"], gliding["gameState"], gliding["time"]), ("Level_Level", "NOT_PLAYING", "1"))
        self.assertEqual((skipped["gameState"], skipped["time"]), ("NOT_PLAYING", "1"))
        self.assertEqual((arrived["gameState"], arrived["time"], arrived["path"]), ("PLAYING", "1", [[0, 0]]))

    def test_the_bot_plays_on_from_a_finished_pack_into_the_next_one(self):
        # The last level of the first pack left: the bot clears it and finds its way through the menus
        # (and, for a player who went straight into a level, the tutorial first) to the next pack.
        for first_launch in (False, True):
            with self.subTest(first_launch=first_launch):
                self.write_player([(PACK, level, 5.0, 0) for level in range(19)])
                if first_launch:
                    self.write_player_fields(_firstLaunch=True)
                r = d.run("autoplay 90\nstate\n", "--play", "casual:%s:19" % PACK, "--seed", "2", data_dir=self.data)
                self.assertEqual(r.status, 0, r.describe())
                loads = [line for line in r.err.splitlines() if line.startswith("Loading level: ")]
                self.assertEqual(loads[0], "Loading level: %s, levelNo: 19" % PACK, r.describe())
                self.assertIn("Loading level: blp_01, levelNo: 0", loads, r.describe())
                self.assertIn({"PackId": PACK, "Level": 19}, [{k: c[k] for k in ("PackId", "Level")} for c in records(r)])

    def test_play_refuses_what_cannot_be_played(self):
        cases = [("zen with nine cleared levels", "zen", [(PACK, k, 5.0, 0) for k in range(9)],
                  "Zen opens after 10 cleared Casual levels; this player has 9"),
                 ("an unknown pack", "casual:nosuchpack:0", [], "nosuchpack"),
                 ("a level past the pack's end", "casual:%s:20" % PACK, [], "0 to 19")]
        for name, play, completed, message in cases:
            with self.subTest(name):
                self.write_player(completed)
                r = d.run("frames 1\nstate\n", "--play", play, data_dir=self.data)
                self.assertEqual(r.status, 2, r.describe())
                self.assertIn(message, r.err)


if __name__ == "__main__":
    d.main(sys.argv)
