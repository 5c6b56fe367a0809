"""SIGTERM and SIGINT end the game through its quit path in every state: headless in a menu, in play,
in the background, with a popup open, and in the window (on the dummy video driver). The run ends at
once with 128 + the signal's number, says so in the log, and leaves the player file as it was.

Usage: python3 test_signals.py PATH-TO-HUESHAPE RESOURCES-DIR
"""

import os
import select
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driverlib as d  # noqa: E402
from test_bad_input import returning_player  # noqa: E402

# Long enough that only the signal can end the run.
FOREVER = "frames 100000000\n"
START_SECONDS = 30
END_SECONDS = 10


class Signals(unittest.TestCase):
    def run_until_signalled(self, args, script, signum, env=None, marker=b"{", stream="stdout"):
        """Starts the game, waits for the marker on the stream (the game is up and answering), sends
        the signal and returns (status, stderr, player file before, player file after)."""
        with tempfile.TemporaryDirectory(prefix="hueshape-signal-") as data:
            player = os.path.join(data, "player.dat")
            with open(player, "wb") as f:
                f.write(returning_player())
            with open(player, "rb") as f:
                before = f.read()
            cmd = [d.BINARY, "--resources", d.RESOURCES, "--data-dir", data] + args
            proc = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                    env=env)
            try:
                if script is not None:
                    proc.stdin.write(script.encode())
                proc.stdin.close()
                early = self.wait_for(getattr(proc, stream), marker)
                proc.send_signal(signum)
                proc.wait(timeout=END_SECONDS)
                err = proc.stderr.read()
                if stream == "stderr":
                    err = early + err
            finally:
                if proc.poll() is None:
                    proc.kill()
                    proc.wait()
                proc.stdout.close()
                proc.stderr.close()
            with open(player, "rb") as f:
                after = f.read()
            return proc.returncode, err.decode(errors="replace"), before, after

    def wait_for(self, pipe, marker):
        seen = b""
        deadline = time.monotonic() + START_SECONDS
        while marker not in seen:
            left = deadline - time.monotonic()
            self.assertGreater(left, 0, "the game did not start: %r" % seen[-500:])
            ready, _, _ = select.select([pipe], [], [], left)
            if ready:
                chunk = os.read(pipe.fileno(), 4096)
                self.assertTrue(chunk, "the game ended before the signal: %r" % seen[-500:])
                seen += chunk
        return seen

    def check_clean_end(self, result, signum, name):
        status, err, before, after = result
        self.assertEqual(status, 128 + signum, err[-2000:])
        self.assertIn("Ending on " + name, err)
        self.assertEqual(after, before, "the player file is as it was")

    def test_headless_runs_end_on_either_signal_in_every_state(self):
        states = {
            "the main menu": ([], "state\n" + FOREVER),
            "play": (["--play", "casual:dlp01:0"], "state\n" + FOREVER),
            "the background": (["--play", "casual:dlp01:0"], "background\nstate\n" + FOREVER),
            "a popup": ([], "frames 30\nkey back\nframes 30\nstate\n" + FOREVER),
        }
        for where, (args, script) in states.items():
            for signum, name in ((signal.SIGTERM, "SIGTERM"), (signal.SIGINT, "SIGINT")):
                with self.subTest(where=where, signal=name):
                    result = self.run_until_signalled(["--headless", "--script", "-"] + args, script, signum)
                    self.check_clean_end(result, signum, name)

    def test_the_window_game_ends_on_sigterm(self):
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        # The window game prints nothing on standard output; its log says when the adverts are loaded,
        # which is after the first frames.
        result = self.run_until_signalled([], None, signal.SIGTERM, env=env, marker=b"Rewarded(", stream="stderr")
        self.check_clean_end(result, signal.SIGTERM, "SIGTERM")


if __name__ == "__main__":
    d.main(sys.argv)
