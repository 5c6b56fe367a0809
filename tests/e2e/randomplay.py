"""Random play: the real game driven, from a seed, by a script of cell taps, swipes, pauses, hints,
skips, reveals, marking, restarts, quits, popup answers, the back key, trips to the background and
changes of advert behaviour, each chosen from what the game shows at that moment (the game runs with
--interactive; `state` is read after every step, `dump` whenever the buttons on screen may have
changed). After every step the invariants of class Invariants are checked: the game answers; the
player file reads back and holds the player data in memory; the game is PLAYING only on the play
screen; the Arcade and Casual clocks stand still under a menu, a popup, an advert or the background;
a spent hint marks the grid in play; presses under an advert reach nothing; nothing stands still
unexplained; and the run ends with status 0 and no crash in the log. The first step that breaks one
ends the run, and the script so far reproduces it exactly. A state without "advert" shows none.

Standard library only. As a program it plays one seed and prints what it found:

    python3 randomplay.py HUESHAPE RESOURCES MODE SEED [STEPS] [--keep-going] [--no-long-waits]
        plays one seed (MODE: casual, arcade, zen or daily); --keep-going plays on past a broken invariant
        and reports the first of each kind; --no-long-waits plays as the sanitizer build's run does
    python3 randomplay.py HUESHAPE RESOURCES --check FOLDER...
        replays the exact scripts of saved findings with the invariants checked, and says for each
        whether it still breaks one
    python3 randomplay.py --player-file MODE SEED FILE
        writes the player file that seed starts from
"""

import collections
import json
import os
import random
import re
import shlex
import shutil
import struct
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driverlib as d  # noqa: E402
from test_player_file import cbor  # noqa: E402

MODES = ("casual", "arcade", "zen", "daily")
PACK = "dlp01"
STEPS = 60
# Every run starts at the same moment, so hint-advert timestamps repeat in a replay.
EPOCH = 1700000000
WINDOWS = ("540x960", "540x960", "720x1600", "1080x2340", "960x540")
# A wait longer than this many frames is cut into pieces, each followed by `state`, so a clock that
# runs where it must not is seen within a second.
CHUNK = 40
# Waits of more than a minute (a player stepping away) are looked at every ten seconds.
LONG_WAIT, LONG_CHUNK = 3600, 600
# In a build with AddressSanitizer, the leak check at exit costs more than the whole run: one seed in
# this many checks for leaks (the other end-to-end tests and the soaks check every run).
LEAK_CHECK_EVERY = 20
# One seed in this many first waits until the interstitial advert is due (AD_DUE frames).
AD_DUE_EVERY, AD_DUE = 5, 180 * 60
# Game seconds the Level scene may stand still with nothing on screen to explain it.
STUCK_AFTER = 20.0
# What the game or its runtime prints when it breaks: sanitizer reports, glibc's heap checks, aborts.
CRASH = re.compile(r"AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:|"
                   r"terminate called|malloc\(\)|free\(\)|double free|corrupted|Segmentation fault|Aborted")
SIGNALS = {-6: "SIGABRT", -11: "SIGSEGV", -9: "SIGKILL (killed after falling silent)", -7: "SIGBUS", -8: "SIGFPE"}


class Violation(Exception):
    """An invariant broken at some step of a run."""


STOPPED = "the game stopped answering"


# ---- the player file -------------------------------------------------------------------------------

def read_cbor(data):
    """Decodes one CBOR item (the subset the player file uses); raises ValueError on anything else."""
    def item(at):
        if at >= len(data):
            raise ValueError("ends early")
        major, info = data[at] >> 5, data[at] & 31
        at += 1
        if major == 7:
            if info in (20, 21, 22):
                return {20: False, 21: True, 22: None}[info], at
            size, fmt = {25: (2, ">e"), 26: (4, ">f"), 27: (8, ">d")}.get(info, (0, None))
            if not fmt or at + size > len(data):
                raise ValueError("unknown simple value %d" % info)
            return struct.unpack(fmt, data[at:at + size])[0], at + size
        if info < 24:
            n = info
        elif info <= 27:
            size = 1 << (info - 24)
            if at + size > len(data):
                raise ValueError("ends early")
            n, at = int.from_bytes(data[at:at + size], "big"), at + size
        else:
            raise ValueError("indefinite or reserved length")
        if major == 0:
            return n, at
        if major == 1:
            return -1 - n, at
        if major in (2, 3):
            if at + n > len(data):
                raise ValueError("ends early")
            raw = data[at:at + n]
            return (raw if major == 2 else raw.decode()), at + n
        if major == 4:
            out = []
            for _ in range(n):
                v, at = item(at)
                out.append(v)
            return out, at
        if major == 5:
            out = {}
            for _ in range(n):
                k, at = item(at)
                out[k], at = item(at)
            return out, at
        return item(at)  # a tag: its content stands for it

    value, end = item(0)
    if end != len(data):
        raise ValueError("%d bytes after the record" % (len(data) - end))
    return value


def player_file(mode, seed):
    """The player a run starts with, every field written: ten cleared levels (so Zen is open), no
    first-launch screens, and, varied by seed, few or no hints, adverts switched off, low graphics,
    colour-blind colours, a high score to beat, a full hint-advert history or a few daily challenges
    finished."""
    rng = random.Random("player:%s:%d" % (mode, seed))
    levels = [{"class": "models.LevelCompletionStatus",
               "fields": {"PackId": PACK, "Level": k, "NoOfStars": 0, "BestTime": 5.0 + k, "LeastMistakes": k % 2,
                          "Version": 1}}
              for k in range(10)]
    today = EPOCH // 86400
    daily = [{"class": "models.DailyResult",
              "fields": {"Day": today - back, "TimeMs": 60000 + 1000 * back, "CutBacks": back % 2, "Hints": back % 3}}
             for back in range(rng.choice((0, 0, 1, 3)), 0, -1)]
    fields = {"Version": 9, "_activeColourTheme": "default", "_activeShapeTheme": "default",
              "_adsEnabled": rng.random() < 0.8,
              "_adsWatchedTimestamps": [EPOCH - 600] * 5 if rng.random() < 0.15 else [0] * 5,
              "_arcadeHighscore": rng.choice((0, 0, 3, 12)), "_casualFirstLaunch": False,
              "_completedLevels": levels, "_firstLaunch": False, "_isColorblindModeOn": rng.random() < 0.2,
              "_isFirstPlay": rng.random() < 0.1, "_isGraphicsHigh": rng.random() < 0.8,
              "_musicOn": rng.random() < 0.5, "_noOfHints": rng.choice((0, 0, 1, 3, 5)), "_sfxOn": rng.random() < 0.5,
              "_showWhatsNewPopup": False, "_dailyResults": daily, "_textScale": rng.choice((100, 100, 125, 150))}
    return cbor({"class": "models.PlayerData", "fields": fields})


# ---- what a state says ------------------------------------------------------------------------------

def open_popup(state):
    """The popup in front of the game, or None; one on its way out no longer counts."""
    popup = state.get("popup")
    return popup if popup and not popup.get("closing") else None


def advert(state):
    return state.get("advert")


def holds(state, backgrounded):
    """True when something stands between the player and the puzzle: a menu, a popup, an advert, or
    the application being in the background. Nothing may run the clock or take play then."""
    return (backgrounded or state.get("menu") not in (None, "Level_Level") or open_popup(state) is not None
            or advert(state) is not None)


def timed(state):
    return state.get("scene") == "Level" and state.get("mode") in ("Arcade", "Casual", "TimeTrial")


def screen_of(state):
    """What decides which buttons are shown."""
    s = state or {}
    return (s.get("scene"), s.get("mode"), s.get("menu"), repr(sorted((s.get("popup") or {}).items())), advert(s))


def centre(rect):
    x, y, w, h = rect
    return x + w / 2, y + h / 2


def may_follow(prev, cell):
    """The move rule on cell codes: a node (code "") goes with anything."""
    a, b = prev["code"], cell["code"]
    return not a or not b or a[0] == b[0] or a[1] == b[1]


# ---- the invariants, all in one place --------------------------------------------------------------

class Invariants:
    """Checks each observation against the one before it. `kind` says what the step between them did:
    "press" (taps, swipes, the back key), "wait", "background", "foreground" or "ads"."""

    def __init__(self, data_dir):
        self.data_dir = data_dir
        self.still = 0.0       # game seconds the Level scene has stood still with nothing shown
        self.loading = 0.0     # game seconds on the loading screen

    def check(self, prev, cur, kind, seconds, was_backgrounded, backgrounded):
        """Every invariant on this observation; returns what each broken one says."""
        if cur is None:
            return [STOPPED]
        checks = [lambda: self.player_file_reads_back(cur), lambda: self.playing_only_in_play(cur),
                  lambda: self.not_stuck(cur, seconds, backgrounded)]
        if prev is not None:
            checks += [lambda: self.clock_stands_under_holds(prev, cur, was_backgrounded, backgrounded),
                       lambda: self.hints_land_on_the_grid_in_play(prev, cur)]
            if kind == "press":
                checks.append(lambda: self.nothing_under_an_advert_takes_presses(prev, cur))
        broken = []
        for check in checks:
            try:
                check()
            except Violation as v:
                broken.append(str(v))
        return broken

    def player_file_reads_back(self, state):
        if state.get("player") is None:
            raise Violation("state has no player data")
        path = os.path.join(self.data_dir, "player.dat")
        try:
            with open(path, "rb") as f:
                record = read_cbor(f.read())
        except (OSError, ValueError, UnicodeDecodeError) as e:
            raise Violation("player.dat does not read back: %s" % e)
        if not isinstance(record, dict) or record.get("class") != "models.PlayerData":
            raise Violation("player.dat holds no player record: %r" % (record,)[:200])
        if record.get("fields") != state["player"]:
            differ = sorted(k for k in set(record.get("fields", {})) | set(state["player"])
                            if record["fields"].get(k) != state["player"].get(k))
            raise Violation("player.dat differs from the player data in memory in %s" % differ)

    def playing_only_in_play(self, state):
        if state.get("gameState") != "PLAYING":
            return
        if state.get("menu") != "Level_Level":
            raise Violation("gameState PLAYING under the menu %s" % state.get("menu"))
        if open_popup(state):
            raise Violation("gameState PLAYING under a popup: %s" % describe_popup(open_popup(state)))
        if advert(state):
            raise Violation("gameState PLAYING under an advert (%s)" % advert(state))

    def clock_stands_under_holds(self, prev, cur, was_backgrounded, backgrounded):
        if not (timed(prev) and timed(cur) and prev["mode"] == cur["mode"]):
            return
        # In the timed modes the loading screen and an interstitial come only before a scene change:
        # the next observation may show the new scene, whose clock starts afresh. The load count
        # catches a change that no observation saw under way.
        if (prev.get("menu") == "LoadingScreen" or advert(prev) == "interstitial"
                or prev.get("sceneLoads") != cur.get("sceneLoads")):
            return
        if holds(prev, was_backgrounded) and holds(cur, backgrounded) and prev["time"] != cur["time"]:
            raise Violation("the %s clock moved from %s to %s under %s" % (
                cur["mode"], prev["time"], cur["time"], what_holds(prev, was_backgrounded)))

    def hints_land_on_the_grid_in_play(self, prev, cur):
        """A spent hint marks a cell of the grid being played: never one of a grid that is being left
        or is finished."""
        if not (timed(prev) and timed(cur)) or prev["player"] is None or cur["player"] is None:
            return
        spent = prev["player"]["_noOfHints"] - cur["player"]["_noOfHints"]
        if spent <= 0:
            return
        if "PLAYING" not in (prev["gameState"], cur["gameState"]):
            raise Violation("%d hint(s) spent while the game was not playing (menu %s)" % (spent, cur.get("menu")))
        marks = sum(1 for c in (cur.get("grid") or {}).get("cells", []) if c["hint"])
        if marks < spent:
            raise Violation("%d hint(s) spent but the grid on screen shows %d hint mark(s)" % (spent, marks))

    def nothing_under_an_advert_takes_presses(self, prev, cur):
        """While an advert covers the screen, presses and the back key reach nothing under it."""
        if not (advert(prev) and advert(cur)):
            return
        checked = [("menu", lambda s: s.get("menu")), ("popup", lambda s: describe_popup(open_popup(s)))]
        grid, path = prev.get("grid"), prev.get("path")
        # A cleared grid's path goes on by itself into the next grid's start node, and then becomes
        # that grid's path: a path that has passed the top row is a cleared grid's, whatever it ends in.
        if not (grid and path and any(p[0] > grid["rows"] for p in path)):
            checked.append(("path", lambda s: s.get("path")))
        for key, shown in checked:
            if shown(prev) != shown(cur):
                raise Violation("a press under the %s advert changed the %s: %s -> %s" % (
                    advert(cur), key, shown(prev), shown(cur)))

    def not_stuck(self, state, seconds, backgrounded):
        level = state.get("scene") == "Level"
        idle = (level and state.get("gameState") == "NOT_PLAYING" and not backgrounded
                and not holds(state, False))
        self.still = self.still + seconds if idle else 0.0
        self.loading = self.loading + seconds if state.get("menu") == "LoadingScreen" else 0.0
        if self.still > STUCK_AFTER:
            raise Violation("stuck: the Level scene stood NOT_PLAYING for %.0f s with no menu, popup or advert"
                            % self.still)
        if self.loading > STUCK_AFTER:
            raise Violation("stuck on the loading screen for %.0f s" % self.loading)

    @staticmethod
    def at_end(status, log):
        crash = CRASH.search(log)
        if crash:
            line_start = log.rfind("\n", 0, crash.start()) + 1
            line_end = log.find("\n", crash.start())
            start = max(0, log.rfind("\n", 0, max(0, line_start - 300)))
            raise Violation("the log reports a crash: %s\n%s" % (
                log[line_start:line_end if line_end >= 0 else None].strip(), log[start:crash.start() + 1500].strip()))
        if status != 0:
            raise Violation("the run ended with exit status %s%s" % (
                status, " (%s)" % SIGNALS[status] if status in SIGNALS else ""))


def describe_popup(popup):
    if not popup:
        return None
    return "%s %r %s" % (popup.get("kind"), d.plain(popup.get("message")), popup.get("buttons"))


def what_holds(state, backgrounded):
    reasons = []
    if backgrounded:
        reasons.append("the background")
    if state.get("menu") not in (None, "Level_Level"):
        reasons.append("the menu %s" % state["menu"])
    if open_popup(state):
        reasons.append("the popup %s" % describe_popup(open_popup(state)))
    if advert(state):
        reasons.append("the %s advert" % advert(state))
    return " and ".join(reasons)


# ---- one run ------------------------------------------------------------------------------------------

class Finding:
    """A broken invariant: what broke, the script up to the step that showed it, and the state seen
    there (None when the game had died)."""

    def __init__(self, problem, script, state):
        self.problem, self.script, self.state = problem, script, state

    def kind(self):
        """The problem without its numbers, to tell one fault from another across seeds."""
        return re.sub(r"0x[0-9a-f]+|\d+", "#", self.problem.splitlines()[0])

    def script_text(self):
        # `dump` changes nothing in the game; the replay leaves it out.
        return "".join(l + "\n" for l in self.script if l != "dump")


class _Stop(Exception):
    pass


class Run:
    """One seeded run: owns the game session, the script written so far and the last observation.
    It stops at the first broken invariant unless `keep_going`, which collects the first of each kind."""

    def __init__(self, mode, seed, folder, steps=STEPS, keep_going=False, long_waits=True):
        self.mode, self.seed, self.steps, self.keep_going = mode, seed, steps, keep_going
        self.long_waits = long_waits
        self.rng = random.Random("play:%s:%d" % (mode, seed))
        self.window = self.rng.choice(WINDOWS)
        self.width, self.height = (int(v) for v in self.window.split("x"))
        self.play = "casual:%s:%d" % (PACK, self.rng.randrange(20)) if mode == "casual" else mode
        self.data_dir = os.path.join(folder, "data")
        os.makedirs(self.data_dir, exist_ok=True)
        self.player = player_file(mode, seed)
        with open(os.path.join(self.data_dir, "player.dat"), "wb") as f:
            f.write(self.player)
        self.log_path = os.path.join(folder, "log")
        # The clock is set from the start too: the daily challenge takes its day when its scene starts.
        self.args = ["--window", self.window, "--play", self.play, "--seed", str(seed), "--clock", str(EPOCH)]
        self.env = dict(os.environ)
        if seed % LEAK_CHECK_EVERY:
            self.env["ASAN_OPTIONS"] = ":".join(filter(None, (os.environ.get("ASAN_OPTIONS"), "detect_leaks=0")))
        self.script = []
        self.state = None
        self._dump, self._dump_of = None, None
        self.backgrounded = False
        self.invariants = Invariants(self.data_dir)
        self.findings = []
        self.since_transition = 99   # steps since the game was last seen between two states of play
        self.last_press = None       # the lines of the last press, and the screen it was made on
        self.game = None
        self.log = ""

    # -- talking to the game

    def send(self, lines):
        self.script.extend(lines)
        return self.game.send("".join(l + "\n" for l in lines))

    def note(self, problem, state):
        finding = Finding(problem, list(self.script), state)
        if finding.kind() not in {f.kind() for f in self.findings}:
            self.findings.append(finding)

    def observe(self, kind, lines, frames, was_backgrounded):
        """Runs one step (its lines, then `frames` frames in chunks) and checks every observation."""
        first = True
        while True:
            chunk = min(frames, LONG_CHUNK if frames >= LONG_WAIT else CHUNK)
            frames -= chunk
            body = (lines if first else []) + (["frames %d" % chunk] if chunk else [])
            seconds = sum(self.frames_of(l) for l in body) / 60.0
            last = frames <= 0
            self.send(body + ["state"])
            cur = self.game.read_json()
            broken = self.invariants.check(self.state, cur, kind if first else "wait", seconds,
                                           was_backgrounded if first else self.backgrounded, self.backgrounded)
            self.state = cur
            for problem in broken:
                self.note(problem, cur)
            if broken and (not self.keep_going or cur is None):
                raise _Stop()
            if in_transition(self):
                self.since_transition = 0
            first = False
            if last:
                return

    @staticmethod
    def frames_of(line):
        words = line.split()
        if words[0] == "frames":
            return int(words[1])
        return {"tap": 2, "down": 1, "move": 1, "up": 1, "key": 1, "background": 1, "foreground": 1}.get(words[0], 0)

    def play_through(self):
        """Plays the whole run and returns its findings (empty when every invariant held)."""
        self.game = d.Session(*self.args, data_dir=self.data_dir, log_path=self.log_path, env=self.env)
        try:
            self.observe("wait", ["clock %d" % EPOCH, "ads fill"], 40, False)
            if self.long_waits and self.seed % AD_DUE_EVERY == 0:
                # Interstitials fall due three minutes after the first game: some seeds wait first.
                self.observe("wait", [], AD_DUE + self.rng.randrange(0, 1200), False)
            for _ in range(self.steps):
                if self.step() == "ended":
                    break
        except _Stop:
            pass
        finally:
            status, self.log = self.game.close()
        try:
            Invariants.at_end(status, self.log)
        except Violation as v:
            # A game that stopped answering is explained by how it ended.
            stopped = [f for f in self.findings if f.problem == STOPPED]
            if stopped:
                stopped[0].problem = "%s: %s" % (STOPPED, v)
            elif not self.findings or self.keep_going:
                self.findings.append(Finding(str(v), list(self.script), None))
        return self.findings

    def weights(self):
        return [(w, f) for w, f in ((weight(self), f) for weight, f in ACTIONS) if w > 0]

    def choose(self):
        actions = self.weights()
        pick = self.rng.uniform(0, sum(w for w, _ in actions))
        for w, action in actions:
            pick -= w
            if pick <= 0:
                return action
        return actions[-1][1]

    def step(self):
        action = self.choose()
        if getattr(action, "presses_buttons", False):
            # Buttons come and go within a screen (fades, a popup's exit): look again before pressing.
            self.fresh_dump()
            if action not in [f for _, f in self.weights()]:
                action = self.choose()
        was_backgrounded = self.backgrounded
        kind, lines, *frames = action(self)
        if kind == "ended":
            self.send(lines)
            return "ended"
        self.since_transition += 1
        before = screen_of(self.state), (self.state or {}).get("path")
        self.observe(kind, lines, frames[0] if frames else self.after_frames(), was_backgrounded)
        unchanged = before == (screen_of(self.state), (self.state or {}).get("path"))
        self.last_press = lines if kind == "press" and unchanged else None
        return kind

    def after_frames(self):
        """Frames to run after an action: mostly a few, so that presses land inside animations."""
        r = self.rng.random()
        if r < 0.4:
            return self.rng.randrange(0, 5)
        if r < 0.75:
            return self.rng.randrange(5, 31)
        if r < 0.95:
            return self.rng.randrange(31, 121)
        return self.rng.randrange(121, 401)

    # -- what is on the screen

    @property
    def dump(self):
        """The shown objects, asked for again whenever the screen may have changed: after another
        scene, menu, popup or advert than at the last dump, or on `fresh_dump` before a button press."""
        if self._dump_of != screen_of(self.state):
            self.fresh_dump()
        return self._dump

    def fresh_dump(self):
        self.send(["dump"])
        answer = self.game.read_json()
        self._dump = answer if answer and "objects" in answer else {"objects": []}
        self._dump_of = screen_of(self.state)

    def shown(self, name):
        """The shown objects with that name whose centre lies inside the window."""
        found = []
        for o in (self.dump or {}).get("objects", []):
            if o["name"] == name and o["rect"]:
                x, y = centre(o["rect"])
                if 0 <= x < self.width and 0 <= y < self.height:
                    found.append(o)
        return found

    def buttons(self, inside=None):
        """Names of the shown buttons, or with `inside` the paths of those whose path holds it."""
        names = set()
        for o in (self.dump or {}).get("objects", []):
            if o["name"].endswith("Button") and o["rect"] and (inside is None or inside in o["path"]):
                names.add(o["path"] if inside else o["name"])
        return sorted(names)

    def in_level(self):
        return (self.state or {}).get("scene") == "Level"

    def cells(self):
        """The current grid's cells that are on the screen."""
        grid = (self.state or {}).get("grid")
        if not grid:
            return []
        return [c for c in grid["cells"] if c["rect"] and 0 <= centre(c["rect"])[1] < self.height]

    def path_cells(self):
        by_place = {(c["row"], c["col"]): c for c in self.cells()}
        return [by_place.get(tuple(p)) for p in self.state.get("path", [])]

    def next_cells(self):
        """The cells of the row above the path's last cell, split into allowed and forbidden."""
        path = self.path_cells()
        if not path or path[-1] is None:
            return [], []
        last = path[-1]
        row = [c for c in self.cells() if c["row"] == last["row"] + 1]
        allowed = [c for c in row if c["row"] == 1 or may_follow(last, c)]
        return allowed, [c for c in row if c not in allowed]

    def way_up(self):
        """The cells to press, in order, on a way from the start node to the top row that keeps as
        much of the path as can be kept; empty when the grid has no way up (or is off the screen)."""
        rows = collections.defaultdict(list)
        for c in self.cells():
            rows[c["row"]].append(c)
        grid = self.state.get("grid") or {}
        top = grid.get("rows", 0)

        def way_up(prev, row):
            if row > top:
                return []
            for c in sorted(rows[row], key=lambda c: c["col"]):
                if row == 1 or may_follow(prev, c):
                    rest = way_up(c, row + 1)
                    if rest is not None:
                        return [c] + rest
            return None

        path = self.path_cells()
        for keep in range(len(path), 0, -1):
            if path[keep - 1] is None:
                continue
            rest = way_up(path[keep - 1], keep)
            if rest:
                return rest
        return []

    def point_in(self, rect):
        x, y, w, h = rect
        return "%d %d" % (x + w * self.rng.uniform(0.25, 0.75), y + h * self.rng.uniform(0.25, 0.75))

    def tap_cell(self, cell):
        return "tap " + self.point_in(cell["rect"])


# ---- the actions: one function each, with its weight in a table at the end ------------------------

def playable(run):
    return run.in_level() and not run.backgrounded and run.cells()


def tap_solution_cell(run):
    """The presses of a player who sees the way: the next one to four cells of a way to the top from
    the path (the first of them puts a path that ran into a dead end back on such a way)."""
    plan = run.way_up() or [run.rng.choice(run.cells())]
    lines = []
    for cell in plan[:run.rng.choice((1, 1, 2, 3, 4))]:
        lines += [run.tap_cell(cell), "frames %d" % run.rng.randrange(2, 14)]
    return "press", lines[:-1]


def run_clock(run):
    """Play stands still for a while (a player thinking): the Arcade countdown runs towards time-up."""
    return "wait", [], run.rng.randrange(120, 900)


def step_away(run):
    """The player leaves the game alone for one to three minutes, wherever it is: long enough for
    the interstitial advert to fall due, for a clock left running to run far, for anything stuck to
    show."""
    return "wait", [], run.rng.randrange(LONG_WAIT, 3 * LONG_WAIT)


def tap_allowed_cell(run):
    allowed, _ = run.next_cells()
    target = run.rng.choice(allowed or run.cells())
    return "press", [run.tap_cell(target)]


def tap_forbidden_cell(run):
    _, forbidden = run.next_cells()
    return "press", [run.tap_cell(run.rng.choice(forbidden or run.cells()))]


def tap_lower_cell(run):
    """A cell of the path's row or below: a sideways move, a cut-back or the start node."""
    path = [c for c in run.path_cells() if c]
    top = path[-1]["row"] if path else 0
    lower = [c for c in run.cells() if c["row"] <= top]
    return "press", [run.tap_cell(run.rng.choice(lower or run.cells()))]


def tap_any_cell(run):
    return "press", [run.tap_cell(run.rng.choice(run.cells()))]


def swipe(run):
    """Down on the path's last cell (or anywhere), then over a chain of cells that may follow one
    another, sometimes back down, sometimes with the back key or the background in the middle."""
    rng = run.rng
    path = [c for c in run.path_cells() if c]
    cells = run.cells()
    start = path[-1] if path and rng.random() < 0.8 else rng.choice(cells)
    lines = ["down " + run.point_in(start["rect"]), "frames %d" % rng.randrange(2, 12)]
    prev = start
    for _ in range(rng.randrange(1, 6)):
        above = [c for c in cells if c["row"] == prev["row"] + 1 and may_follow(prev, c)]
        if rng.random() < 0.2 or not above:
            target = rng.choice(cells)
        else:
            target = rng.choice(above)
        lines += ["move " + run.point_in(target["rect"]), "frames %d" % rng.randrange(0, 6)]
        prev = target
    if rng.random() < 0.1:
        lines.append(rng.choice(("key back", "background", "foreground")))
        if lines[-1] == "background":
            lines += ["frames %d" % rng.randrange(1, 30), "foreground"]
    lines.append("up")
    return "press", lines


def press(name):
    """An action that taps the named button; its weight counts only while the button is shown."""
    def action(run):
        return "press", ["tap @" + name]
    action.__name__ = "press_" + name
    action.presses_buttons = True
    return action


def answer_popup(run):
    """One of the buttons of the popup in front, by its path (the popup's kind names its object)."""
    kind = open_popup(run.state)["kind"]
    choices = run.buttons(inside="/%s/" % kind) or run.buttons(inside=kind)
    if not choices:
        return wait(run)
    # Most questions are answered no, so that play goes on more often than it leaves.
    no = [c for c in choices if c.endswith("/noButton")]
    if no and run.rng.random() < 0.7:
        return "press", ["tap @" + no[0]]
    return "press", ["tap @" + run.rng.choice(choices)]


def any_button(run):
    """Any shown button, except yes to the application's quit question (quit_game ends a run)."""
    names = [n for n in run.buttons() if not (n == "yesButton" and quitting_question(run))]
    return "press", ["tap @" + run.rng.choice(names or ["noButton"])]


def back_key(run):
    return "press", [run.rng.choice(("key back", "key back", "key escape", "pad b"))]


def navigation_keys(run):
    """A player without a pointer: one to four focus moves by keyboard or D-pad, then often a press of
    whatever the focus landed on (never while the quit question is open: quit_game ends runs)."""
    rng = run.rng
    moves = ("key tab", "key shift-tab", "key up", "key down", "key left", "key right",
             "pad up", "pad down", "pad left", "pad right")
    lines = []
    for _ in range(rng.randrange(1, 5)):
        lines += [rng.choice(moves), "frames %d" % rng.randrange(0, 6)]
    if rng.random() < 0.6 and not quitting_question(run):
        lines.append(rng.choice(("key enter", "key space", "pad a")))
    else:
        lines.pop()
    return "press", lines


def go_background(run):
    run.backgrounded = True
    return "background", ["background"]


def come_foreground(run):
    run.backgrounded = False
    return "foreground", ["foreground"]


def change_ads(run):
    return "ads", ["ads " + run.rng.choice(("fill", "fill", "fail", "slow", "off"))]


def close_advert(run):
    """The close button of a covering advert: its top-right corner."""
    size = max(44.0, min(run.width, run.height) * 0.11)
    return "press", ["tap %d %d" % (run.width - size * 0.8, size * 0.8)]


def wait(run):
    return "wait", []


def press_again(run):
    """The last press once more, as a player does when a press seemed to do nothing (a button that
    is still fading in, a cell just missed)."""
    named = [l[len("tap @"):] for l in run.last_press if l.startswith("tap @")]
    if any(not run.shown(n.split("/")[-1]) for n in named):
        return wait(run)
    return "press", list(run.last_press)


def main_menu_forward(run):
    """Back towards a puzzle from the menus: a mode, the first pack, a level, or a popup's answer."""
    forward = [n for n in ("playButton", "arcadeModeButton", "zenModeButton", "challengeModeButton", PACK)
               if run.shown(n)]
    forward += [o["name"] for o in (run.dump or {}).get("objects", [])
                if o["name"].startswith("levelButton") and run.shown(o["name"])]
    if not forward:
        return back_key(run)
    return "press", ["tap @" + run.rng.choice(forward)]


def quit_game(run):
    """The application's own quit question answered yes: the run ends there, and must end cleanly."""
    yes = [p for p in run.buttons(inside="/ConfirmationPopup/") if p.endswith("/yesButton")]
    return "ended", ["tap @" + yes[-1]]


def quitting_question(run):
    popup = open_popup(run.state or {})
    return (not run.in_level() and popup is not None and "yesButton" in " ".join(run.buttons("/ConfirmationPopup/"))
            and "quit" in d.plain(popup.get("message")).lower())


def scene_change_pending(run):
    """A loading screen or an interstitial advert means a scene change is under way; the new scene's
    clock must not be compared with the old one's, so the background waits until it has come."""
    s = run.state or {}
    return s.get("menu") == "LoadingScreen" or advert(s) == "interstitial"


def in_front(run):
    """The puzzle is in front: the Level scene's play screen, no popup or advert over it, in the
    foreground. Presses on cells elsewhere are probes that must do nothing."""
    s = run.state or {}
    return playable(run) and s.get("menu") == "Level_Level" and open_popup(s) is None and advert(s) is None


def in_transition(run):
    """The Level scene between two states of play: a skip or a reveal drawing, the camera gliding to
    the next puzzle, the time-up pause. Presses here are where faults hide, so they come more often."""
    s = run.state or {}
    return (run.in_level() and s.get("gameState") == "NOT_PLAYING" and s.get("menu") == "Level_Level"
            and open_popup(s) is None and advert(s) is None)


def near_transition(run):
    """A transition is under way or was a few steps ago: a pause, resume or hint now may land
    inside it."""
    return run.since_transition <= 4


def button_weight(weight, name, near_transition_weight=None):
    def weight_now(run):
        if run.backgrounded or not run.shown(name):
            return 0
        return near_transition_weight if near_transition_weight and near_transition(run) else weight
    return weight_now


for _action in (answer_popup, any_button, main_menu_forward, quit_game, press_again):
    _action.presses_buttons = True


def hint_weight(run):
    """In Zen the hint button skips the puzzle: the mode's own transition, so it comes more often."""
    if run.backgrounded or not run.shown("hintsButton"):
        return 0
    return (8 if run.state.get("mode") == "Zen" else 5) * (2 if near_transition(run) else 1)


# (weight of the action in this state, action). Weights are relative; 0 leaves an action out.
ACTIONS = [
    (lambda r: 25 if in_front(r) else 0, tap_solution_cell),
    (lambda r: 10 if in_front(r) else 2 if playable(r) else 0, tap_allowed_cell),
    (lambda r: 3 if in_front(r) else 0.5 if playable(r) else 0, tap_forbidden_cell),
    (lambda r: 5 if in_front(r) else 1 if playable(r) else 0, tap_lower_cell),
    (lambda r: 2 if playable(r) else 0, tap_any_cell),
    (lambda r: 5 if in_front(r) else 0, swipe),
    (button_weight(3, "pauseButton", 15), press("pauseButton")),
    (button_weight(6, "resumeButton", 15), press("resumeButton")),
    (hint_weight, press("hintsButton")),
    (button_weight(2, "addHintButton"), press("addHintButton")),
    (button_weight(2, "toggleMarkingButton"), press("toggleMarkingButton")),
    (button_weight(1, "clearMarkingButton"), press("clearMarkingButton")),
    (button_weight(0.7, "restartButton"), press("restartButton")),
    (button_weight(0.5, "quitButton"), press("quitButton")),
    (button_weight(4, "revealSolutionButton"), press("revealSolutionButton")),
    (button_weight(3, "revealButton"), press("revealButton")),
    (button_weight(2, "backButton"), press("backButton")),
    (lambda r: 12 if not r.backgrounded and open_popup(r.state or {}) and not quitting_question(r) else 0,
     answer_popup),
    (lambda r: 0.3 if quitting_question(r) else 0, quit_game),
    (lambda r: 2 if not r.backgrounded and r.buttons() else 0, any_button),
    (lambda r: 0 if r.backgrounded else 8 if near_transition(r) else 4 if in_front(r) else 2, back_key),
    (lambda r: 0 if r.backgrounded else 3, navigation_keys),
    (lambda r: 0 if not r.in_level() or r.backgrounded or scene_change_pending(r) else 5 if near_transition(r) else 2,
     go_background),
    (lambda r: 12 if r.backgrounded else 0, come_foreground),
    (lambda r: 1.5, change_ads),
    (lambda r: 6 if advert(r.state or {}) and not r.backgrounded else 0, close_advert),
    (lambda r: 8, wait),
    (lambda r: 6 if in_front(r) and r.state.get("mode") == "Arcade" else 0, run_clock),
    (lambda r: 0.05 if r.long_waits else 0, step_away),
    (lambda r: 6 if r.last_press and not r.backgrounded else 0, press_again),
    (lambda r: 0 if r.in_level() or r.backgrounded else 20, main_menu_forward),
]


# ---- reporting ------------------------------------------------------------------------------------

def replay_command(run, script, data, binary, resources):
    """The command line that replays a script from the player file its seed starts with; the player
    file is made anew, so that a script printed in a test log and this command are all it needs."""
    return ("rm -rf {d} && mkdir -p {d} && python3 {me} --player-file {m} {n} {d}/player.dat && "
            "{b} --headless --script {s} --resources {r} --data-dir {d} {a}").format(
        d=data, me=shlex.quote(os.path.abspath(__file__)), m=run.mode, n=run.seed, b=binary, s=script,
        r=resources, a=" ".join(shlex.quote(a) for a in run.args))


def save_finding(run, finding, folder):
    """Writes what replays a finding: the script, the player file it starts from, the log, and
    replay.sh, which takes another build's program and resources as arguments."""
    os.makedirs(folder, exist_ok=True)
    script = os.path.join(folder, "script.txt")
    with open(script, "w") as f:
        f.write(finding.script_text())
    with open(os.path.join(folder, "player.dat"), "wb") as f:
        f.write(run.player)
    with open(os.path.join(folder, "log.txt"), "w") as f:
        f.write(run.log)
    with open(os.path.join(folder, "run.json"), "w") as f:
        json.dump({"mode": run.mode, "seed": run.seed, "steps": run.steps, "long_waits": run.long_waits,
                   "args": run.args, "problem": finding.problem}, f, indent=1)
    here = '"$(dirname "$0")"'
    with open(os.path.join(folder, "replay.sh"), "w") as f:
        f.write("#!/bin/sh\n# %s seed %d: %s\n# usage: sh replay.sh [HUESHAPE [RESOURCES]]\n"
                "HUESHAPE=${1:-%s}\nRESOURCES=${2:-%s}\n%s\n" % (
                    run.mode, run.seed, finding.problem.splitlines()[0], shlex.quote(d.BINARY),
                    shlex.quote(d.RESOURCES),
                    replay_command(run, here + "/script.txt", here + "/data", '"$HUESHAPE"', '"$RESOURCES"')))
    return replay_command(run, shlex.quote(script), shlex.quote(os.path.join(folder, "data")),
                          shlex.quote(d.BINARY), shlex.quote(d.RESOURCES))


def replays(report):
    """True when the saved script, run as a plain script file from the saved player file, ends in the
    state the finding was seen in (or, for a crash, crashes again): the report reproduces the fault."""
    with tempfile.TemporaryDirectory(prefix="hueshape-replay-") as folder:
        shutil.copy(os.path.join(report["folder"], "player.dat"), folder)
        again = d.run(report["script"], *report["args"], data_dir=folder, env=report["env"])
    states = [j for j in again.json if "scene" in j]
    if report["state"] is None:
        return again.status != 0 or CRASH.search(again.err) is not None
    return bool(states) and states[-1] == report["state"]


def play_seed(mode, seed, steps=STEPS, keep_going=False, keep=None, long_waits=True, verify=True):
    """Plays one seed and returns a report per finding: what broke, the script and command line that
    replay it, and where its files are (`keep`, or a new folder under the temporary one). Without
    `long_waits` the player never steps away for minutes (for slow builds); with `verify` each report
    says whether its script replays the fault (else the caller may ask `replays`)."""
    with tempfile.TemporaryDirectory(prefix="hueshape-randomplay-") as folder:
        run = Run(mode, seed, folder, steps, keep_going, long_waits)
        findings = run.play_through()
    reports = []
    for number, finding in enumerate(findings):
        out = os.path.join(keep, "%s-%d-%d" % (mode, seed, number)) if keep else \
            tempfile.mkdtemp(prefix="hueshape-randomplay-%s-%d-" % (mode, seed))
        command = save_finding(run, finding, out)
        reports.append({"mode": mode, "seed": seed, "problem": finding.problem, "kind": finding.kind(),
                        "script": finding.script_text(), "command": command, "folder": out,
                        "lines": len(finding.script_text().splitlines()), "args": run.args, "env": run.env,
                        "state": finding.state, "replays": None})
    if verify:
        for r in reports:
            r["replays"] = replays(r)
    return reports


def check_saved(folder):
    """Replays a saved finding's exact script step by step, with every invariant checked as in the
    run that found it; returns what breaks now (empty when every invariant holds all the way)."""
    with open(os.path.join(folder, "run.json")) as f:
        saved = json.load(f)
    with open(os.path.join(folder, "script.txt")) as f:
        lines = f.read().splitlines()
    with tempfile.TemporaryDirectory(prefix="hueshape-check-") as data:
        with open(os.path.join(data, "player.dat"), "wb") as f:
            f.write(player_file(saved["mode"], saved["seed"]))
        game = d.Session(*saved["args"], data_dir=data, log_path=os.path.join(data, "log"))
        invariants, prev, backgrounded, segment, broken = Invariants(data), None, False, [], []
        for line in lines:
            if line != "state":
                segment.append(line)
                continue
            was_backgrounded = backgrounded
            for l in segment:
                backgrounded = {"background": True, "foreground": False}.get(l, backgrounded)
            kind = "press" if any(l.split()[0] in ("tap", "down", "move", "up", "key") for l in segment) else "wait"
            cur = game.ask("\n".join(segment + ["state"]))
            broken += invariants.check(prev, cur, kind, sum(Run.frames_of(l) for l in segment) / 60.0,
                                       was_backgrounded, backgrounded)
            prev, segment = cur, []
            if cur is None:
                break
        status, log = game.close()
    gone = re.search(r"script line (\d+): (no shown object named .*)", log)
    if gone:
        return ["the script no longer applies: line %s: %s" % gone.groups()]
    try:
        Invariants.at_end(status, log)
    except Violation as v:
        broken.append(str(v))
    return list(dict.fromkeys(broken))


def format_report(report, with_script=True):
    """A finding in full (what broke, the command line, the whole script), or in one line that names
    the files replaying it."""
    unrepeatable = "" if report["replays"] is not False else \
        " (the saved script did NOT end in the same state when replayed: the run is not repeatable)"
    if not with_script:
        return "%s seed %d: %s%s; replay: sh %s/replay.sh\n" % (
            report["mode"], report["seed"], report["problem"].splitlines()[0], unrepeatable, report["folder"])
    return "---- %s seed %d: %s%s\nreplay: %s\nscript (%d lines, also in %s/script.txt):\n%s" % (
        report["mode"], report["seed"], report["problem"], unrepeatable, report["command"], report["lines"],
        report["folder"], report["script"])


def main(argv):
    if len(argv) == 5 and argv[1] == "--player-file":
        with open(argv[4], "wb") as f:
            f.write(player_file(argv[2], int(argv[3])))
        return 0
    if len(argv) >= 5 and argv[3] == "--check":
        d.configure(argv[:3])
        still = 0
        for folder in argv[4:]:
            broken = check_saved(folder)
            still += bool(broken)
            print("%s: %s" % (folder, "; ".join(b.splitlines()[0] for b in broken) or "every invariant holds"))
        return 1 if still else 0
    flags = {"--keep-going", "--no-long-waits"}
    keep_going, long_waits = "--keep-going" in argv, "--no-long-waits" not in argv
    argv = [a for a in argv if a not in flags]
    if len(argv) not in (5, 6) or argv[3] not in MODES:
        sys.exit(__doc__)
    d.configure(argv[:3])
    reports = play_seed(argv[3], int(argv[4]), int(argv[5]) if len(argv) == 6 else STEPS, keep_going,
                        long_waits=long_waits)
    for r in reports:
        print(format_report(r))
    if not reports:
        print("%s seed %s: every invariant held" % (argv[3], argv[4]))
    return 1 if reports else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
