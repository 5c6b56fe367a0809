"""The player file across runs of the real game: a first run creates it, a second reads it back
unchanged, an old record climbs to the current version, and a damaged file is kept aside."""

import os
import struct
import sys
import tempfile
import unittest

import driverlib as d

START = "frames 3\nstate\n"


def cbor(value):
    """A small CBOR encoder for the player-file fixtures (maps, arrays, text, ints, floats, bools)."""
    def head(major, n):
        if n < 24:
            return bytes([major << 5 | n])
        for size, code in ((1, 24), (2, 25), (4, 26), (8, 27)):
            if n < 1 << (8 * size):
                return bytes([major << 5 | code]) + n.to_bytes(size, "big")
        raise ValueError(n)
    if isinstance(value, bool):
        return bytes([0xF5 if value else 0xF4])
    if isinstance(value, int):
        return head(0, value) if value >= 0 else head(1, -1 - value)
    if isinstance(value, float):
        return b"\xfa" + struct.pack(">f", value)
    if isinstance(value, str):
        raw = value.encode()
        return head(3, len(raw)) + raw
    if isinstance(value, list):
        return head(4, len(value)) + b"".join(cbor(v) for v in value)
    if isinstance(value, dict):
        return head(5, len(value)) + b"".join(cbor(k) + cbor(v) for k, v in value.items())
    raise TypeError(value)


def player(run):
    return run.json[-1]["player"]


class PlayerFile(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory(prefix="hueshape-player-")
        self.data = self._dir.name
        self.path = os.path.join(self.data, "player.dat")

    def tearDown(self):
        self._dir.cleanup()

    def read(self):
        with open(self.path, "rb") as f:
            return f.read()

    def test_first_run_creates_it_and_a_second_reads_it_back_unchanged(self):
        first = d.run(START, data_dir=self.data)
        self.assertEqual(first.status, 0, first.describe())
        self.assertEqual(player(first)["_adsWatchedTimestamps"], [0, 0, 0, 0, 0])
        self.assertEqual(player(first)["Version"], 9)
        saved = self.read()
        second = d.run(START, data_dir=self.data)
        self.assertEqual(second.status, 0, second.describe())
        self.assertEqual(player(second), player(first))
        self.assertEqual(self.read(), saved)
        self.assertEqual(sorted(os.listdir(self.data)), ["player.dat"], "no temporary or stray files")

    def test_a_version_0_record_climbs_every_step(self):
        old_level = {"class": "models.LevelCompletionStatus",
                     "fields": {"PackId": "blp03", "Level": 2, "NoOfStars": 0, "BestTime": 5.5,
                                "Version": 0, "LeastMistakes": 0}}
        other_level = {"class": "models.LevelCompletionStatus",
                       "fields": {"PackId": "dlp01", "Level": 0, "BestTime": 4.0, "Version": 1, "LeastMistakes": 0}}
        record = {"class": "models.PlayerData",
                  "fields": {"_completedLevels": [old_level, other_level], "_activeShapeTheme": "glyph",
                             "_activeColourTheme": "neon", "_noOfHints": 3, "Version": 0,
                             "_casualFirstLaunch": False, "_firstLaunch": False}}
        with open(self.path, "wb") as f:
            f.write(cbor(record))
        r = d.run(START, data_dir=self.data)
        self.assertEqual(r.status, 0, r.describe())
        p = player(r)
        self.assertEqual(p["Version"], 9)
        self.assertEqual((p["_activeShapeTheme"], p["_activeColourTheme"]), ("default", "default"))
        self.assertTrue(p["_casualFirstLaunch"])
        self.assertTrue(p["_showWhatsNewPopup"])
        self.assertEqual(p["_noOfHints"], 3)
        records = [l.get("fields", l) for l in p["_completedLevels"]]
        levels = {(l["PackId"], l["Level"]): l for l in records}
        self.assertEqual(set(levels), {("blp_03", 2), ("dlp01", 0)})
        self.assertEqual(levels[("blp_03", 2)]["LeastMistakes"], 10000)
        self.assertEqual(levels[("blp_03", 2)]["Version"], 1)
        self.assertEqual(levels[("dlp01", 0)]["LeastMistakes"], 0)
        self.assertIn("Player Data Updating..", r.err)

    def test_damaged_files_are_kept_aside_and_a_new_record_starts(self):
        good = cbor({"class": "models.PlayerData", "fields": {"_noOfHints": 9, "Version": 7}})
        damaged = {"empty": b"", "garbage": b"\x00\xffnot a record at all", "truncated": good[: len(good) // 2],
                   "another class": cbor({"class": "models.Something", "fields": {}})}
        for name, content in damaged.items():
            with self.subTest(name):
                for f in os.listdir(self.data):
                    os.remove(os.path.join(self.data, f))
                with open(self.path, "wb") as f:
                    f.write(content)
                r = d.run(START, data_dir=self.data)
                self.assertEqual(r.status, 0, r.describe())
                self.assertEqual(player(r)["_noOfHints"], 5, "a fresh record")
                aside = [f for f in os.listdir(self.data) if f != "player.dat"]
                self.assertEqual(len(aside), 1, os.listdir(self.data))
                with open(os.path.join(self.data, aside[0]), "rb") as f:
                    self.assertEqual(f.read(), content, "the damaged file is kept as it was")
                self.assertIn(aside[0], r.err, "the log says where it went")


if __name__ == "__main__":
    d.main(sys.argv)
