"""The bad-input corpus (tests/badinput): each malformed level file, catalogue, settings file, player
file, picture, sound, font or driver script is planted in a copy of the resources (or the data folder,
or given as the script), the real game runs on it headless, and the run must not crash, must show or
log the message its case names, and must not lose the player file that was there before. Every run
must end within its time limit (10 s unless the case says "seconds") and within 512 MB of address
space (ulimit -v; a sanitized build, which reserves terabytes for its shadow memory, gets more time
instead of the cap).

Fields a case may add to those the manifest's "about" names:
  grow      {"marker", "with", "times"}: every marker in the planted file becomes "with" repeated
            "times" times, so a megabyte input needs no megabyte in the corpus.
  truncate  N: with no file, the resource at target is cut to its first N bytes instead of removed.
  record    the fields of a player record to plant as data/player.dat (grown like a file).
  also      further inputs planted the same way: [{"file", "target", "grow"}].
  seconds   the case's time limit.
  script    may name {work}, the case's own folder (for screenshots).
  holds     also "lit" (in a screenshot, an object's rectangle has pixels far brighter or darker than its
            background: its text is drawn)
            and "shown count" ({"prefix", "count"}: the shown objects named prefix + a number).

Usage: python3 test_bad_input.py PATH-TO-HUESHAPE RESOURCES-DIR
"""

import contextlib
import json
import os
import re
import resource
import shutil
import signal
import stat
import struct
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driverlib as d  # noqa: E402
from test_player_file import cbor  # noqa: E402

CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "badinput")
DEFAULT_SCRIPT = "frames 40\nstate\n"
PLAYER = "player.dat"
# Every case ends within this many seconds and this much address space (a sanitized build reserves far
# more address space than it uses, so it runs without the cap).
CASE_SECONDS = 10
# AddressSanitizer runs the game a few times slower.
SANITIZED_SLOWDOWN = 4
CASE_MEMORY = 512 << 20


def sanitized():
    try:
        return "libasan" in subprocess.run(["ldd", d.BINARY], capture_output=True, text=True).stdout
    except OSError:
        return False


def limits(storage):
    """What the game's process gets before it starts: the memory cap, and for a "full" storage a file-size
    limit of 0 bytes, with which every write fails part-way exactly as on a full disk, for any user."""
    memory = not sanitized()

    def apply():
        if memory:
            resource.setrlimit(resource.RLIMIT_AS, (CASE_MEMORY, CASE_MEMORY))
        if storage == "full":
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (0, resource.RLIM_INFINITY))
    return apply


class ReadOnly:
    """Makes the data folder one the game may not write in: its permissions for most users, the immutable
    mark for the superuser (who writes through permissions). Whether it worked is probed."""

    def __init__(self, folder):
        self.folder, self.immutable = folder, False

    def writable(self):
        probe = os.path.join(self.folder, ".probe")
        try:
            os.mkdir(probe)
        except OSError:
            return False
        os.rmdir(probe)
        return True

    def __enter__(self):
        os.chmod(self.folder, 0o500)
        if self.writable():
            self.immutable = subprocess.run(["chattr", "+i", self.folder], capture_output=True).returncode == 0
        return self

    def __exit__(self, *exc):
        if self.immutable:
            subprocess.run(["chattr", "-i", self.folder], capture_output=True)
        os.chmod(self.folder, 0o700)


def regular_bytes(path):
    """The bytes of a regular file; None for anything else (a named pipe must not be opened)."""
    if not os.path.isfile(path):
        return None
    with open(path, "rb") as f:
        return f.read()


def manifest():
    with open(os.path.join(CORPUS, "cases.json"), encoding="utf-8") as f:
        return json.load(f)["cases"]


def returning_player():
    """A player past the tutorial and the first games, so that a run opens the main menu."""
    return cbor({"class": "models.PlayerData",
                 "fields": {"Version": 7, "_firstLaunch": False, "_isFirstPlay": False, "_casualFirstLaunch": False,
                            "_adsWatchedTimestamps": [0, 0, 0, 0, 0], "_completedLevels": [], "_noOfHints": 7,
                            "_activeShapeTheme": "default", "_activeColourTheme": "default"}})


def uncbor(data):
    """Decodes one CBOR item (maps, arrays, text, ints, floats, simple values); raises on anything short."""
    def item(at):
        first = data[at]
        major, info = first >> 5, first & 31
        at += 1
        if major == 7:
            simple = {20: False, 21: True, 22: None}
            if info in simple:
                return simple[info], at
            sizes = {25: ("e", 2), 26: (">f", 4), 27: (">d", 8)}
            fmt, size = sizes[info]
            if len(data) < at + size:
                raise ValueError("short float")
            return struct.unpack(fmt if fmt != "e" else ">e", data[at:at + size])[0], at + size
        if info < 24:
            n = info
        else:
            size = {24: 1, 25: 2, 26: 4, 27: 8}[info]
            if len(data) < at + size:
                raise ValueError("short head")
            n, at = int.from_bytes(data[at:at + size], "big"), at + size
        if major == 0:
            return n, at
        if major == 1:
            return -1 - n, at
        if major in (2, 3):
            if len(data) < at + n:
                raise ValueError("short string")
            raw = data[at:at + n]
            return (raw if major == 2 else raw.decode()), at + n
        if major == 4:
            values = []
            for _ in range(n):
                v, at = item(at)
                values.append(v)
            return values, at
        if major == 5:
            pairs = {}
            for _ in range(n):
                k, at = item(at)
                v, at = item(at)
                pairs[k] = v
            return pairs, at
        raise ValueError("unexpected CBOR major type %d" % major)
    value, end = item(0)
    if end != len(data):
        raise ValueError("trailing bytes")
    return value


def grown(data, grow):
    """The bytes with every marker replaced by the growth the case asks for."""
    if not grow:
        return data
    return data.replace(grow["marker"].encode(), grow["with"].encode() * grow["times"])


def grown_value(value, grow):
    if isinstance(value, str):
        return grown(value.encode(), grow).decode()
    if isinstance(value, dict):
        return {k: grown_value(v, grow) for k, v in value.items()}
    if isinstance(value, list):
        return [grown_value(v, grow) for v in value]
    return value


def player_fields(data):
    """The fields of a player record, or None when the bytes are not one."""
    try:
        record = uncbor(data)
    except (ValueError, IndexError, KeyError, UnicodeDecodeError):
        return None
    if not isinstance(record, dict) or record.get("class") != "models.PlayerData":
        return None
    return record.get("fields")


class BadInput(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sanitized = sanitized()

    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory(prefix="hueshape-bad-")
        self.root = self._tmp.name

    def tearDown(self):
        self._tmp.cleanup()

    def prepare(self, case):
        """A fresh resource copy and data folder with the case's input planted; returns the run's command,
        its script text and the player file's bytes before the run."""
        work = tempfile.mkdtemp(dir=self.root)
        res, data = os.path.join(work, "resources"), os.path.join(work, "data")
        # Hard links where the file system allows: cheap, and unlike symbolic links they stay inside the
        # folder, which the game insists on. A case replaces a file rather than writing into it.
        def link_or_copy(src, dst):
            try:
                os.link(src, dst)
            except OSError:
                shutil.copy2(src, dst)
        shutil.copytree(d.RESOURCES, res, copy_function=link_or_copy)
        os.makedirs(data)
        target = case["target"]
        source = os.path.join(CORPUS, case["file"]) if case["file"] else None
        if source:
            self.assertTrue(os.path.isfile(source), "the corpus lacks %s" % case["file"])

        if "record" in case:
            fields = grown_value(case["record"], case.get("grow"))
            with open(os.path.join(data, PLAYER), "wb") as f:
                f.write(cbor({"class": "models.PlayerData", "fields": fields}))
        elif target != "data/" + PLAYER:
            with open(os.path.join(data, PLAYER), "wb") as f:
                f.write(returning_player())
        cmd = [d.BINARY, "--headless", "--resources", res, "--data-dir", data]
        script = case.get("script", DEFAULT_SCRIPT).replace("{work}", work)
        if target == "script":
            cmd += ["--script", source]
            script = None
        else:
            cmd += ["--script", "-"]
        if target not in ("script", "none"):
            path = os.path.join(data, PLAYER) if target == "data/" + PLAYER else os.path.join(res, target)
            self.assertTrue(target.startswith("data/") or os.path.exists(path),
                            "%s replaces a file the resources do not have" % target)
            plant = case.get("plant", "copy")
            if plant == "fifo":
                if os.path.lexists(path):
                    os.remove(path)
                os.mkfifo(path)
            elif plant == "link":
                if os.path.lexists(path):
                    os.remove(path)
                os.symlink(os.path.abspath(source), path)
            elif source:
                self.plant(source, path, case.get("grow"))
            elif "truncate" in case:
                with open(path, "rb") as f:
                    kept = f.read()[:case["truncate"]]
                self.replace(path, kept)
            elif "record" not in case and os.path.lexists(path):
                os.remove(path)
        for extra in case.get("also", []):
            self.plant(os.path.join(CORPUS, extra["file"]), os.path.join(res, extra["target"]), extra.get("grow"))
        for name, age in case.get("leftovers", {}).items():
            with open(os.path.join(data, name), "wb") as f:
                f.write(b"an unfinished save")
            past = time.time() - age
            os.utime(os.path.join(data, name), (past, past))
        if case.get("play"):
            cmd += ["--play", case["play"]]
        cmd += case.get("args", [])
        if script is not None and "lit" in case["holds"]:
            script += "screenshot %s\ndump\n" % os.path.join(work, "shot.png")
        return cmd, script, data, regular_bytes(os.path.join(data, PLAYER))

    def plant(self, source, path, grow):
        self.assertTrue(os.path.isfile(source), "the corpus lacks %s" % source)
        with open(source, "rb") as f:
            self.replace(path, grown(f.read(), grow))

    @staticmethod
    def replace(path, data):
        """Writes a new file in the place of the old: the copied resources are hard links to the shared
        build's, which writing into them would change."""
        if os.path.lexists(path):
            os.remove(path)
        with open(path, "wb") as f:
            f.write(data)

    def check_player_kept(self, data, before, r):
        """The player file from before the run is unchanged, kept aside byte for byte, or (a readable record
        the game saved again) still holds every field it held."""
        files = sorted(os.listdir(data))
        contents = {name: regular_bytes(os.path.join(data, name)) for name in files}
        if before is None:
            # Something other than a file was planted: it is kept, where it was or aside, never opened.
            kept = [n for n in files if n == PLAYER or n.startswith(PLAYER + ".unreadable-")]
            self.assertTrue(any(stat.S_ISFIFO(os.lstat(os.path.join(data, n)).st_mode) for n in kept),
                            "the planted pipe was lost: the folder holds %s" % files)
            return
        if contents.get(PLAYER) == before:
            return
        aside = [n for n, c in contents.items() if n.startswith(PLAYER + ".unreadable-") and c == before]
        if aside:
            self.assertIn(aside[0], r.err, "the log says where the unreadable file went")
            return
        old = player_fields(before)
        self.assertIsNotNone(old, "an unreadable player file was lost: the folder holds %s\n%s" % (files, r.describe()))
        self.assertIn(PLAYER, contents, "the player file was lost")
        new = player_fields(contents[PLAYER])
        self.assertIsNotNone(new, "the player file was saved unreadable")
        for key, value in old.items():
            self.assertEqual(new.get(key), value, "the saved player file lost the field %s" % key)

    def check_holds(self, case, holds, state, dumps, data, before):
        for key, want in holds.items():
            if key in ("scene", "menu", "gameState"):
                self.assertEqual(state[key], want, key)
            elif key == "cell":
                self.assertIsNotNone(state["grid"], "no grid")
                cells = [c for c in state["grid"]["cells"] if c["code"] == want["code"]]
                self.assertTrue(cells, "no cell with the code %s" % want["code"])
                self.assertEqual(cells[0]["name"], want["name"])
            elif key == "player":
                for field, value in want.items():
                    self.assertEqual(state["player"][field], value, field)
            elif key in ("shown", "unlocked"):
                self.assertTrue(dumps, "the case needs a dump line")
                row = [o for o in d.objects(dumps[-1]) if ("/%s/" % want) in o["path"] or o["name"] == want]
                if key == "shown":
                    self.assertTrue(row, "%s is not shown" % want)
                else:
                    locks = [o for o in row if "Lock" in o["name"]]
                    self.assertEqual(locks, [], "%s is shown locked" % want)
            elif key == "lit":
                self.assertTrue(dumps, "the case needs a dump line")
                row = [o for o in d.objects(dumps[-1]) if o["name"] == want]
                self.assertTrue(row, "%s is not shown" % want)
                shot = os.path.join(os.path.dirname(data), "shot.png")
                width, height, pixels = d.read_png(shot)
                x, y, w, h = (int(round(v)) for v in row[0]["rect"])
                area = [sum(pixels[py][px][:3]) for py in range(max(0, y), min(height, y + h))
                        for px in range(max(0, x), min(width, x + w))]
                background = max(set(area), key=area.count)
                ink = sum(1 for v in area if abs(v - background) > 200)
                self.assertGreater(ink, 20, "no text is drawn in %s" % want)
            elif key == "shown count":
                self.assertTrue(dumps, "the case needs a dump line")
                pattern = re.compile(re.escape(want["prefix"]) + r"\d+$")
                names = {o["path"] for o in d.objects(dumps[-1]) if pattern.match(o["name"])}
                self.assertEqual(len(names), want["count"], "shown %s..." % want["prefix"])
            elif key == "aside":
                path = os.path.join(data, want)
                self.assertTrue(os.path.lexists(path), "no %s in %s" % (want, os.listdir(data)))
                if before is None:
                    self.assertTrue(stat.S_ISFIFO(os.lstat(path).st_mode), "the pipe itself is kept aside")
                else:
                    self.assertEqual(regular_bytes(path), before, "the unreadable file is kept byte for byte")
                self.assertEqual(state["player"]["_noOfHints"], 5, "a fresh player record")
            elif key == "unchanged":
                self.assertEqual(regular_bytes(os.path.join(data, PLAYER)), before,
                                 "the player file is unchanged byte for byte")
            elif key in ("kept", "gone"):
                for name in want:
                    self.assertEqual(os.path.exists(os.path.join(data, name)), key == "kept",
                                     "%s %s: the folder holds %s" % (name, key, os.listdir(data)))
            else:
                self.fail("unknown fact %s in the manifest" % key)

    def run_case(self, case):
        cmd, script, data, before = self.prepare(case)
        storage = case.get("storage")
        limit = case.get("seconds", CASE_SECONDS) * (SANITIZED_SLOWDOWN if self.sanitized else 1)
        lock = ReadOnly(data) if storage == "read-only" else contextlib.nullcontext()
        with lock:
            if storage == "read-only" and lock.writable():
                self.skipTest("no way to make a folder read-only for this user here")
            try:
                proc = subprocess.run(cmd, input=script, capture_output=True, text=True, timeout=limit,
                                      preexec_fn=limits(storage))
            except subprocess.TimeoutExpired as e:
                err = e.stderr.decode(errors="replace") if isinstance(e.stderr, bytes) else (e.stderr or "")
                self.fail("the game did not end within %s s\n--- stderr\n%s" % (limit, err[-2000:]))
        r = d.Run(proc)
        self.assertGreaterEqual(r.status, 0, "the game was killed by a signal\n" + r.describe())
        self.assertEqual(r.status, case["status"], r.describe())
        for line in case["log"]:
            self.assertIn(line, r.err, "the log lacks the message\n" + r.describe())
        if case["status"] == 2:
            # A refused command line is followed by the usage text.
            message = r.err.split("usage: hueshape")[0].strip().splitlines()
            self.assertTrue(message and message[-1].startswith(("hueshape: ", "script line ")),
                            "exit 2 ends with a clear message\n" + r.describe())
        states = [j for j in r.json if "scene" in j]
        dumps = [j for j in r.json if "objects" in j]
        needs_state = case["popup"] is not None or case["holds"]
        if case["status"] == 0 and needs_state:
            self.assertTrue(states, "no state line\n" + r.describe())
            state = states[-1]
            if case["popup"] is None:
                self.assertIsNone(state["popup"], "an unexpected popup")
            else:
                self.assertIsNotNone(state["popup"], "no popup\n" + r.describe())
                self.assertEqual(d.plain(state["popup"]["message"]), case["popup"])
            self.check_holds(case, case["holds"], state, dumps, data, before)
        self.check_player_kept(data, before, r)

    def test_every_case_of_the_corpus(self):
        cases = manifest()
        self.assertTrue(cases)
        names = [c["name"] for c in cases]
        self.assertEqual(len(names), len(set(names)), "case names are unique")
        for case in cases:
            with self.subTest(case["name"]):
                self.run_case(case)

    def test_the_corpus_and_the_manifest_agree(self):
        listed = {c["file"] for c in manifest() if c["file"]}
        listed |= {extra["file"] for c in manifest() for extra in c.get("also", [])}
        present = set()
        for folder, _, files in os.walk(CORPUS):
            for name in files:
                rel = os.path.relpath(os.path.join(folder, name), CORPUS)
                if rel != "cases.json":
                    present.add(rel)
        self.assertEqual(present - listed, set(), "files no case uses")
        self.assertEqual(listed - present, set(), "cases whose file is missing")

    def test_the_cbor_reader_refuses_what_the_game_must_refuse(self):
        good = returning_player()
        self.assertEqual(player_fields(good)["_noOfHints"], 7)
        for bad in (b"", good[:-1], good + b"\x00", cbor({"class": "models.Something", "fields": {}})):
            with self.subTest(bad[:12]):
                self.assertIsNone(player_fields(bad))


if __name__ == "__main__":
    d.main(sys.argv)
