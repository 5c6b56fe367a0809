"""The daily challenge end to end: the real program, headless, with the UTC clock set by the script.
Whole days are played through the driver by tapping each puzzle's solution, and the daily screen, the
result card, the share line, the streak over days, a day left and resumed, the clock standing still
while play is held, and the practice of a past day are read back from `state` and `dump`.

Usage: python3 test_daily.py PATH-TO-HUESHAPE RESOURCES-DIR
"""

import calendar
import os
import re
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driverlib as d  # noqa: E402
from test_arcade import solution, tap  # noqa: E402
from test_menus import returning_player  # noqa: E402
from test_player_file import cbor  # noqa: E402

SETTLE = "frames 60\n"
# A screen change in the menus fades in.
MENU = "frames 30\n"
# The camera glide between puzzles is one second; the result card comes 0.8 s after the last cell.
GLIDE = "frames 75\n"
CARD = "frames 90\n"
SIZES = [(4, 4), (5, 5), (6, 6), (7, 7), (8, 8)]
SHARE = re.compile(r"Shared: (Hueshape Daily (\d{4}-\d\d-\d\d) · 5/5 · (\d\d:\d\d) · (\d+) hints? · streak (\d+))")


def noon(date):
    """The epoch seconds of 12:00 UTC on a YYYY-MM-DD date."""
    y, m, dd = (int(x) for x in date.split("-"))
    return calendar.timegm((y, m, dd, 12, 0, 0))


def seconds(text):
    parts = [int(p) for p in text.split(":")]
    return parts[0] * 60 + parts[1] if len(parts) == 2 else parts[0] * 3600 + parts[1] * 60 + parts[2]


def texts(dump):
    return {o["name"]: d.plain(o["text"]) for o in d.objects(dump) if o["text"] is not None}


class Daily:
    """One headless session on a data folder that lasts over several sessions, its UTC clock set from
    the start when one is given. With menu, the session goes the player's way in: the main menu, the
    play menu's Time Trial button and (with play) the daily screen's Play; otherwise it starts with the
    arguments given (--play ...)."""

    def __init__(self, test, data, *args, clock=None, menu=False, play=True):
        self.test = test
        args = list(args) + (["--clock", str(clock)] if clock is not None else [])
        self.session = d.Session(*args, data_dir=data, log_path=os.path.join(data, "..", "log%d" % id(self)))
        if not menu:
            self.state = self.ask(SETTLE + "state")
            return
        self.state = self.ask(MENU + "tap @playButton\n" + MENU + "tap @timeTrialModeButton\n" + MENU + "state")
        test.assertEqual(self.state["menu"], "Main_TimeTrialMode")
        if play:
            self.state = self.ask("tap @playDailyButton\nframes 90\nstate")
            test.assertEqual((self.state["scene"], self.state["mode"]), ("Level", "TimeTrial"))

    def ask(self, commands):
        state = self.session.ask(commands)
        self.test.assertIsNotNone(state, "the game stopped answering")
        return state

    def dump(self):
        return self.ask("dump")

    def solve(self, state=None):
        """Taps the current puzzle's solution and waits for the camera to arrive over the next one."""
        state = state or self.ask("state")
        self.state = self.ask("".join(tap(c) for c in solution(state["grid"])) + GLIDE + "state")
        return self.state

    def close(self):
        status, log = self.session.close()
        self.test.assertEqual(status, 0, log[-2000:])
        return log


class DailyChallenge(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory(prefix="hueshape-daily-")
        self.data = os.path.join(self._dir.name, "data")
        os.makedirs(self.data)
        # Past the tutorial and the first game, so the Main scene opens on its menus.
        with open(os.path.join(self.data, "player.dat"), "wb") as f:
            f.write(cbor(returning_player()))

    def tearDown(self):
        self._dir.cleanup()

    def play_day(self, date, share=False, menu=True):
        """Plays the whole of that day's challenge, from the daily screen or straight from --play daily;
        returns the last state, the dump of the result card and the log."""
        game = Daily(self, self.data, *([] if menu else ["--play", "daily"]), clock=noon(date), menu=menu)
        state = game.state
        for n, size in enumerate(SIZES):
            self.assertEqual((state["grid"]["rows"], state["grid"]["cols"]), size, "puzzle %d of %s" % (n + 1, date))
            self.assertEqual(state["daily"]["puzzleIndex"], n)
            state = game.solve(state)
        state = game.ask(CARD + "state")
        card = game.dump()
        if share:
            game.ask("tap @shareButton\nframes 5\nstate")
            card = game.dump()
            # The daily screen, where the result card's Done leads, shares the same line.
            menu = game.ask("tap @doneButton\nframes 90\nstate")
            self.assertEqual((menu["scene"], menu["menu"]), ("Main", "Main_TimeTrialMode"))
            game.ask("tap @shareButton\nframes 5\nstate")
            screen = texts(game.dump())
            self.assertEqual(screen["shareNotice"], "Copied")
            self.assertEqual(" ".join(screen["todayState"].split()), "Done in " + state["daily"]["time"])
        return state, card, game.close()

    def test_a_whole_day_ends_on_its_result_card_and_shares_a_spoiler_free_line(self):
        state, card, log = self.play_day("2026-12-24", share=True)
        self.assertEqual(state["mode"], "TimeTrial")
        self.assertEqual(state["popup"]["kind"], "DailyResultPopup")
        daily = state["daily"]
        self.assertEqual((daily["date"], daily["finished"], daily["practice"]), ("2026-12-24", True, False))
        self.assertEqual((daily["streak"], daily["longestStreak"], daily["daysFinished"]), (1, 1, 1))
        self.assertEqual(daily["cutBacks"], 0)
        shown = texts(card)
        self.assertEqual(shown["title"], "Daily Complete!")
        self.assertEqual(shown["time"], daily["time"])
        self.assertEqual(shown["rank"], "First day")
        self.assertEqual(shown["streak"], "1 day")
        self.assertEqual(shown["shareNotice"], "Copied")
        lines = SHARE.findall(log)
        self.assertEqual(len(lines), 2, log[-2000:])
        self.assertEqual(lines[0][0], lines[1][0], "the card and the daily screen share one line")
        shared = SHARE.search(log)
        self.assertEqual(shared.group(2), "2026-12-24")
        self.assertEqual(shared.group(3), daily["time"])
        self.assertEqual((shared.group(4), shared.group(5)), ("0", "1"))
        # Nothing of the puzzles goes into the line.
        self.assertNotRegex(shared.group(1), r"[ROYGBIV][A-G]")

    def test_streak_counts_days_played_once_each_and_a_missed_day_breaks_it(self):
        # The daily screen offers no second go at a day done, so the driver plays it once more.
        for date, menu, streak, longest, days in [("2026-12-24", True, 1, 1, 1), ("2026-12-25", True, 2, 2, 2),
                                                  ("2026-12-25", False, 2, 2, 2), ("2026-12-27", True, 1, 2, 3)]:
            state, card, _ = self.play_day(date, menu=menu)
            daily = state["daily"]
            self.assertEqual((daily["streak"], daily["longestStreak"], daily["daysFinished"]), (streak, longest, days),
                             date)
        # The daily screen on the next day: the streak still stands until that day is over, and the
        # fortnight's marks show the days played and the one missed.
        game = Daily(self, self.data, clock=noon("2026-12-28"), menu=True, play=False)
        state = game.state
        self.assertEqual(state["menu"], "Main_TimeTrialMode")
        self.assertEqual(state["daily"]["streak"], 1)
        shown = texts(game.dump())
        self.assertEqual(shown["todayDate"], "2026-12-28")
        self.assertEqual(shown["todayState"], "Not started")
        self.assertEqual((shown["currentStreak"], shown["longestStreak"]), ("1", "2"))
        # Marks oldest first: 12-24 and 12-25 ticked, 12-26 missed (its day shown), 12-28 pending.
        self.assertEqual(shown["dayMarkDay11"], "26")
        self.assertEqual(shown["dayMarkDay13"], "28")
        self.assertNotIn("dayMarkDay10", shown, "a day finished shows its tick, not its number")
        # The day turns with the screen open: it shows the new day, and the streak is gone, the 28th
        # having passed unplayed.
        game.ask("clock %d\nframes 2\nstate" % noon("2026-12-29"))
        shown = texts(game.dump())
        self.assertEqual(shown["todayDate"], "2026-12-29")
        self.assertEqual(shown["dayMarkDay12"], "28")
        self.assertEqual(shown["currentStreak"], "0")
        game.close()

    def test_a_day_left_after_two_puzzles_resumes_at_the_third_with_its_time(self):
        game = Daily(self, self.data, clock=noon("2026-12-24"), menu=True)
        path = solution(game.state["grid"])
        game.ask(tap(path[0]) + "wait 3\nstate")
        game.solve()
        state = game.solve()
        self.assertEqual(state["daily"]["puzzleIndex"], 2)
        left = game.ask("key back\nframes 30\nstate")
        self.assertEqual(left["menu"], "Level_Pause")
        game.close()

        again = Daily(self, self.data, clock=noon("2026-12-24") + 600, menu=True)
        state = again.state
        self.assertEqual((state["grid"]["rows"], state["grid"]["cols"]), (6, 6))
        self.assertEqual(state["daily"]["puzzleIndex"], 2)
        self.assertEqual(state["daily"]["timeMs"], left["daily"]["timeMs"])
        self.assertEqual(state["time"], left["daily"]["time"])
        # The daily screen says so, too.
        again.ask("tap @pauseButton\nframes 20\ntap @quitButton\nframes 90\nstate")
        shown = texts(again.dump())
        self.assertGreaterEqual(left["daily"]["timeMs"], 3000)
        self.assertEqual(" ".join(shown["todayState"].split()), "Puzzle 3 of 5 · " + left["daily"]["time"])
        self.assertEqual(shown["playDailyButtonText"], "Resume")
        again.close()

    def test_a_day_finished_past_midnight_counts_for_the_day_it_began(self):
        game = Daily(self, self.data, clock=noon("2026-12-24") + 12 * 3600 - 30, menu=True)
        game.solve()
        game.solve()
        game.ask("clock %d\nframes 2\nstate" % (noon("2026-12-25") - 11 * 3600))
        for _ in SIZES[2:]:
            state = game.solve()
        state = game.ask(CARD + "state")
        daily = state["daily"]
        self.assertEqual((daily["today"], daily["date"], daily["finished"]), ("2026-12-25", "2026-12-24", True))
        self.assertEqual((daily["daysFinished"], daily["streak"]), (1, 1))
        self.assertEqual([r["fields"]["Day"] for r in state["player"]["_dailyResults"]], [noon("2026-12-24") // 86400])
        # Back on the daily screen, the new day is yet to be played.
        game.ask("tap @doneButton\nframes 90\nstate")
        shown = texts(game.dump())
        self.assertEqual((shown["todayDate"], shown["todayState"]), ("2026-12-25", "Not started"))
        game.close()

    def test_pause_and_background_stop_the_clock_and_a_cut_back_costs_five_seconds(self):
        game = Daily(self, self.data, "--play", "daily")
        self.assertEqual(game.state["time"], "00:00")
        idle = game.ask("wait 3\nstate")
        self.assertEqual(idle["time"], "00:00", "the clock waits for the first press")
        path = solution(idle["grid"])
        running = game.ask(tap(path[0]) + tap(path[1]) + "wait 2\nstate")
        self.assertEqual(seconds(running["time"]), 2)
        paused = game.ask("key back\nframes 5\nstate")
        held = game.ask("wait 5\nstate")
        self.assertEqual(held["daily"]["timeMs"], paused["daily"]["timeMs"])
        game.ask("tap @resumeButton\nframes 10\nstate")
        away = game.ask("background\nframes 2\nstate")
        back = game.ask("wait 5\nforeground\nframes 2\nstate")
        self.assertEqual(back["daily"]["timeMs"], away["daily"]["timeMs"])
        self.assertEqual(back["menu"], "Level_Pause", "coming back shows the pause menu")
        # The pause menu takes presses until it has faded out.
        resumed = game.ask("tap @resumeButton\nframes 40\nstate")
        self.assertEqual((resumed["menu"], resumed["gameState"]), ("Level_Level", "PLAYING"))
        before = resumed["daily"]
        cut = game.ask(tap(path[0]) + "frames 2\nstate")["daily"]
        self.assertEqual(cut["cutBacks"], 1)
        self.assertGreaterEqual(cut["timeMs"] - before["timeMs"], 5000)
        self.assertLess(cut["timeMs"] - before["timeMs"], 5200)
        texts_now = texts(game.dump())
        self.assertIn("+5s", texts_now.values())
        game.close()

    def test_a_hint_costs_fifteen_seconds_and_one_of_the_players_hints(self):
        with open(os.path.join(self.data, "player.dat"), "wb") as f:
            f.write(cbor(returning_player(_noOfHints=2)))
        game = Daily(self, self.data, "--play", "daily")
        before = game.state
        hinted = game.ask("tap @hintsButton\nframes 2\nstate")
        self.assertEqual(hinted["daily"]["hints"], 1)
        self.assertEqual(hinted["daily"]["timeMs"] - before["daily"]["timeMs"], 15000)
        self.assertEqual(hinted["player"]["_noOfHints"], 1)
        self.assertIn("+15s", texts(game.dump()).values())
        # The hint marks a cell of the solution on the beat.
        marked = game.ask("frames 40\nstate")
        self.assertEqual(sum(c["hint"] for c in marked["grid"]["cells"]), 1)
        game.close()

    def test_a_past_day_practised_records_nothing_and_cannot_be_shared(self):
        game = Daily(self, self.data, "--play", "daily:2026-12-20")
        state = game.state
        self.assertEqual((state["daily"]["date"], state["daily"]["practice"]), ("2026-12-20", True))
        for _ in SIZES:
            state = game.solve(state)
        state = game.ask(CARD + "state")
        self.assertEqual(state["popup"]["kind"], "DailyResultPopup")
        self.assertEqual(state["daily"]["daysFinished"], 0)
        card = game.dump()
        self.assertEqual(texts(card)["title"], "Practice Complete")
        self.assertEqual(d.named(card, "shareButton"), [])
        menu = game.ask("tap @doneButton\nframes 90\nstate")
        self.assertEqual((menu["scene"], menu["menu"]), ("Main", "Main_TimeTrialMode"))
        self.assertEqual(menu["daily"]["date"], None, "a practice leaves no day in progress")
        game.close()

    def test_the_same_date_gives_the_same_puzzles_and_a_bad_date_is_refused(self):
        days = []
        for today in ("2026-12-22", "2027-03-01"):
            run = d.run("clock %d\nframes 60\nstate\n" % noon(today), "--play", "daily:2026-12-20")
            self.assertEqual(run.status, 0, run.describe())
            days.append(run.json[-1])
        self.assertEqual(days[0]["daily"]["puzzles"], days[1]["daily"]["puzzles"])
        self.assertEqual(len(days[0]["daily"]["puzzles"]), 5)
        # The grid on screen is the first of them, cell for cell (the line holds the rows bottom first).
        first = days[0]["daily"]["puzzles"][0].split("|")
        cols, codes = int(first[0]), first[1:-1]
        shown = {(c["row"], c["col"]): c["code"] for c in days[0]["grid"]["cells"] if c["code"]}
        self.assertEqual(shown, {(i // cols + 1, i % cols): code for i, code in enumerate(codes)})
        other = d.run("frames 60\nstate\n", "--play", "daily:2026-12-21")
        self.assertNotEqual(other.json[-1]["daily"]["puzzles"], days[0]["daily"]["puzzles"])
        for bad in ("daily:2026-13-01", "daily:2026-02-30", "daily:tomorrow", "daily:"):
            run = d.run("state\n", "--play", bad)
            self.assertEqual(run.status, 2, bad)
            self.assertIn("not a date YYYY-MM-DD", run.err, bad)


if __name__ == "__main__":
    d.main(sys.argv)
