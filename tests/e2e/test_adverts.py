"""Adverts in front of the game, played headless: while the "Watch an ad" offer or a full-screen
advert is up the clock stands still and nothing behind it takes a press or the back key, whether the
advertising service answers at once or slowly; the state line names the advert on screen; the hourly
hint history keeps the time each reward was earned.

Usage: python3 test_adverts.py PATH-TO-HUESHAPE RESOURCES-DIR
"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driverlib as d  # noqa: E402
from test_casual_zen import centre, completion, solution, states, tap  # noqa: E402
from test_player_file import cbor  # noqa: E402

PACK = "dlp01"
CASUAL = "casual:%s:0" % PACK
OFFER = "Watch an ad to earn\n<color=#FFFF00><b>+1 Hints</color></b>?"
EPOCH = 1700000000
# Seconds the simulated service takes: a slow load, and a rewarded advert on screen.
SLOW_LOAD = 8
REWARDED_SHOW = 3
# From the start of a game, the first interstitial is due after this long (a returning player's).
INTERSTITIAL_DUE = 180


def seconds(time_text):
    minutes, secs = time_text.split(":")
    return int(minutes) * 60 + int(secs)


class AdvertsInFront(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory(prefix="hueshape-adverts-")
        self.data = self._dir.name

    def tearDown(self):
        self._dir.cleanup()

    def player(self, hints=0, cleared=0):
        """A returning player without hints; with cleared levels Zen is open."""
        record = {"class": "models.PlayerData",
                  "fields": {"Version": 7, "_firstLaunch": False, "_casualFirstLaunch": False, "_noOfHints": hints,
                             "_adsEnabled": True, "_adsWatchedTimestamps": [0, 0, 0, 0, 0],
                             "_completedLevels": [completion((PACK, k, 5.0, 0)) for k in range(cleared)],
                             "_activeShapeTheme": "default", "_activeColourTheme": "default"}}
        with open(os.path.join(self.data, "player.dat"), "wb") as f:
            f.write(cbor(record))

    def play(self, script, play):
        r = d.run(script, "--play", play, data_dir=self.data)
        self.assertEqual(r.status, 0, r.describe())
        return states(r)

    def test_the_casual_clock_stands_still_under_the_hint_offer_and_its_advert(self):
        for service, ready in (("fill", 1), ("slow", SLOW_LOAD + 1)):
            with self.subTest(service):
                self.player()
                # Half way through the second second, so that a second counted shows.
                script = "ads %s\nframes 90\nstate\ntap @hintsButton\nframes 30\nstate\nwait %d\nstate\n" % (service, ready)
                script += "tap @yesButton\nframes 30\nstate\nwait 2\nstate\nwait 1\nstate\nwait 2\nstate\n"
                before, offered, waited, advert, ending, rewarded, running = self.play(script, CASUAL)
                self.assertEqual((before["gameState"], before["time"]), ("PLAYING", "00:01"))
                for held in (offered, waited):
                    self.assertEqual((held["popup"]["message"], held["gameState"]), (OFFER, "NOT_PLAYING"))
                for held in (advert, ending):
                    self.assertEqual((held["advert"], held["popup"], held["gameState"]), ("rewarded", None, "NOT_PLAYING"))
                # The offer and the advert took over four seconds (twelve with a slow service) and the
                # clock did not count one of them.
                self.assertEqual({s["time"] for s in (offered, waited, advert, ending)}, {before["time"]})
                self.assertEqual((rewarded["advert"], rewarded["gameState"]), (None, "PLAYING"))
                self.assertEqual(rewarded["player"]["_noOfHints"], 1)
                self.assertIn(seconds(rewarded["time"]) - seconds(before["time"]), {0, 1})
                self.assertEqual(seconds(running["time"]) - seconds(rewarded["time"]), 2)

    def test_nothing_behind_a_rewarded_advert_takes_a_press_or_the_back_key(self):
        self.player()
        start = self.play("frames 60\nstate\n", CASUAL)[0]
        first = solution(start["grid"])[0]
        row1 = [c for c in start["grid"]["cells"] if c["row"] == 1]
        swipe = "down %s\n" % centre(row1[0]) + "".join("move %s\nframes 10\n" % centre(c) for c in row1) + "up\n"
        script = "frames 60\ntap @hintsButton\nframes 60\ntap @yesButton\nframes 10\nstate\n"
        script += tap(first) + swipe + "key back\nframes 10\nstate\n"
        # A press that begins on the advert and is still held when it closes is no swipe either.
        script += "down %s\nwait %d\nstate\n" % (centre(first), REWARDED_SHOW)
        script += "".join("move %s\nframes 10\n" % centre(c) for c in row1) + "up\nframes 10\nstate\n"
        script += tap(first) + "state\n"
        shown, pressed, closed, held, tapped = self.play(script, CASUAL)
        self.assertEqual(shown["advert"], "rewarded")
        self.assertEqual((pressed["advert"], pressed["path"], pressed["popup"], pressed["menu"]),
                         ("rewarded", [[0, 0]], None, "Level_Level"))
        self.assertEqual((closed["advert"], closed["gameState"], closed["menu"]), (None, "PLAYING", "Level_Level"))
        self.assertEqual(held["path"], [[0, 0]])
        # The same tap after the advert is an ordinary move.
        self.assertEqual(tapped["path"], [[0, 0], [1, first["col"]]])

    def test_the_back_key_under_an_interstitial_opens_nothing_behind_it(self):
        # A Zen clear with an interstitial due: the advert covers the puzzle change.
        self.player(hints=5, cleared=10)
        start = self.play("frames 30\nstate\n", "zen")[0]
        script = "frames 30\nwait %d\n" % (INTERSTITIAL_DUE + 5) + "".join(tap(c) for c in solution(start["grid"]))
        script += "state\nkey back\nframes 10\nstate\ntap @hintsButton\nframes 10\nstate\nwait 4\nstate\n"
        shown, backed, skipped, after = self.play(script, "zen")
        self.assertEqual((shown["advert"], shown["time"]), ("interstitial", "1"))
        self.assertEqual((backed["advert"], backed["popup"], backed["menu"]), ("interstitial", None, "Level_Level"))
        self.assertEqual((skipped["advert"], skipped["time"]), ("interstitial", "1"))
        # Closed, it lets the camera move on to the next puzzle, counted once.
        self.assertEqual((after["advert"], after["popup"], after["gameState"], after["time"], after["path"]),
                         (None, None, "PLAYING", "1", [[0, 0]]))

    def test_the_hint_history_keeps_the_time_the_reward_was_earned(self):
        self.player()
        script = "clock %d\nframes 60\ntap @hintsButton\nframes 60\nstate\ntap @yesButton\nwait %d\nstate\n" % (
            EPOCH, REWARDED_SHOW + 1)
        offered, rewarded = self.play(script, CASUAL)
        self.assertEqual(offered["popup"]["message"], OFFER)
        history = rewarded["player"]["_adsWatchedTimestamps"]
        self.assertEqual(history[:4], [0, 0, 0, 0])
        # Offered about a second in, the yes pressed at two, the reward earned at five.
        self.assertEqual(history[4], EPOCH + 2 + REWARDED_SHOW)


if __name__ == "__main__":
    d.main(sys.argv)
