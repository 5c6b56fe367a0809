"""Helpers for end-to-end tests: run the game headless on a script, read its JSON lines, and look
inside the PNG files it writes. Standard library only."""

import json
import os
import re
import select
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

BINARY = None
RESOURCES = None


def configure(argv):
    """Takes the program and resource folder from the command line: FILE <hueshape> <resources>."""
    global BINARY, RESOURCES
    if len(argv) < 3:
        sys.exit("usage: %s PATH-TO-HUESHAPE RESOURCES-DIR" % argv[0])
    BINARY, RESOURCES = os.path.abspath(argv[1]), os.path.abspath(argv[2])


class Run:
    """One finished run of the game: exit status, output lines and the JSON lines among them."""

    def __init__(self, proc):
        self.status = proc.returncode
        self.out = proc.stdout
        self.err = proc.stderr
        self.json = [json.loads(l) for l in proc.stdout.splitlines() if l.startswith("{")]

    def describe(self):
        return "exit %s\n--- stdout\n%s\n--- stderr\n%s" % (self.status, self.out[-2000:], self.err[-2000:])


def run(script, *args, data_dir=None, script_file=None, resources=None, timeout=240, env=None):
    """Runs `hueshape --headless --script -` with the script on standard input (or --script FILE when
    script_file is given), a fresh data folder unless one is passed, and the built resources unless
    another folder is passed."""
    with tempfile.TemporaryDirectory(prefix="hueshape-e2e-") as fresh:
        cmd = [BINARY, "--headless", "--script", script_file or "-", "--resources", resources or RESOURCES,
               "--data-dir", data_dir or os.path.join(fresh, "data")]
        cmd += list(args)
        proc = subprocess.run(cmd, input=script, capture_output=True, text=True, timeout=timeout, env=env)
        return Run(proc)


class Session:
    """The game headless with --interactive: commands are written one batch at a time and what `state`
    and `dump` print is read back before the next batch, so a test can choose its next press from what
    is on the screen. The log goes to a file (a full pipe would stop the game)."""

    def __init__(self, *args, data_dir, log_path, timeout=60, env=None):
        self.cmd = [BINARY, "--headless", "--script", "-", "--interactive", "--resources", RESOURCES,
                    "--data-dir", data_dir] + list(args)
        self.timeout = timeout
        self._log = open(log_path, "w+b")
        self._proc = subprocess.Popen(self.cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self._log,
                                      env=env)
        self._pending = b""

    def send(self, text):
        """Writes commands; False when the game no longer reads them."""
        try:
            self._proc.stdin.write(text.encode())
            self._proc.stdin.flush()
            return True
        except (BrokenPipeError, OSError):
            return False

    def read_json(self):
        """The next JSON line the game prints, or None when it ended or fell silent for `timeout` s."""
        while b"\n" not in self._pending:
            ready, _, _ = select.select([self._proc.stdout], [], [], self.timeout)
            chunk = os.read(self._proc.stdout.fileno(), 1 << 16) if ready else b""
            if not chunk:
                return None
            self._pending += chunk
        line, self._pending = self._pending.split(b"\n", 1)
        return json.loads(line) if line.startswith(b"{") else self.read_json()

    def ask(self, commands):
        """Sends commands that end with `state` or `dump` and returns its answer (None when the game
        did not answer)."""
        return self.read_json() if self.send(commands + "\n") else None

    def close(self):
        """Ends the script and returns the exit status and the whole log (killed after `timeout` s)."""
        try:
            self._proc.stdin.close()
        except OSError:
            pass
        try:
            status = self._proc.wait(self.timeout)
        except subprocess.TimeoutExpired:
            self._proc.kill()
            status = self._proc.wait()
        self._proc.stdout.close()
        self._log.seek(0)
        log = self._log.read().decode(errors="replace")
        self._log.close()
        return status, log


TAG = re.compile(r"<[^<>]*>")


def plain(text):
    """A rich text without its tags, as the player reads it."""
    return TAG.sub("", text or "")


def objects(dump):
    return dump["objects"]


def named(dump, name):
    """Every dumped object with that name."""
    return [o for o in objects(dump) if o["name"] == name]


# ---- PNG ----

def _chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    """Width, height and the rows of pixels (tuples of channel values) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    header, idat = None, b""
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("only 8-bit RGB or RGBA without interlacing is read here")
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        base = y * (stride + 1)
        kind, line = raw[base], bytearray(raw[base + 1:base + 1 + stride])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                line[i] = (line[i] + _paeth(a, b, c)) & 0xFF
        rows.append(bytes(line))
        prev = line
    pixels = [[tuple(r[x * bpp:(x + 1) * bpp]) for x in range(width)] for r in rows]
    return width, height, pixels


def png_size(path):
    """Width and height from the header alone."""
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError("not a PNG file: %s" % path)
    return struct.unpack(">II", head[16:24])


def main(argv):
    """Runs every test of the calling module; prints a summary line and exits non-zero on failure."""
    configure(argv)
    suite = unittest.defaultTestLoader.loadTestsFromModule(sys.modules["__main__"])
    result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    failed = len(result.failures) + len(result.errors)
    print("%d passed, %d failed" % (result.testsRun - failed, failed))
    sys.exit(1 if failed or result.testsRun == 0 else 0)
