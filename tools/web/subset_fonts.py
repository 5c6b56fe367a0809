#!/usr/bin/env python3
"""Subsets the game's fonts for the browser build to the characters the game can draw: printable ASCII
(numbers, scores, times and whatever a level or pack name may hold) and every other character written
in the game's texts, sources and catalogue. The native build keeps the whole fonts.

Usage: subset_fonts.py OUT_DIR FONT... --texts DIR...   (fontTools' subsetter: Debian's python3-fonttools)
Writes OUT_DIR/<font file name> for each font and OUT_DIR/characters.txt with the characters kept.
"""

import argparse
import os
import re
import sys

from fontTools import subset

TEXT_SUFFIXES = (".cpp", ".h", ".json", ".txt")
PRINTABLE_ASCII = [chr(c) for c in range(0x20, 0x7F)]
# A byte written as an escape in a C++ string ("\xE2\x88\x9E"), or a character in a JSON one ("\u2026").
C_BYTE_ESCAPES = re.compile(rb"(?:\\x[0-9A-Fa-f]{2})+")
JSON_ESCAPE = re.compile(rb"\\u([0-9A-Fa-f]{4})")


def characters_in(data):
    """The characters a text file holds, with those written as escapes decoded."""
    found = set(data.decode("utf-8", errors="ignore"))
    for run in C_BYTE_ESCAPES.findall(data):
        raw = bytes(int(run[i + 2:i + 4], 16) for i in range(0, len(run), 4))
        found.update(raw.decode("utf-8", errors="ignore"))
    found.update(chr(int(code, 16)) for code in JSON_ESCAPE.findall(data))
    return found


def game_characters(folders):
    chars = set(PRINTABLE_ASCII)
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in files:
                if name.endswith(TEXT_SUFFIXES):
                    with open(os.path.join(root, name), "rb") as f:
                        chars.update(c for c in characters_in(f.read()) if ord(c) > 0x7F and c.isprintable())
    return sorted(chars)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("fonts", nargs="+")
    parser.add_argument("--texts", nargs="+", required=True)
    args = parser.parse_args()

    chars = game_characters(args.texts)
    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.out, "characters.txt"), "w", encoding="utf-8") as f:
        f.write("".join(chars) + "\n")
    unicodes = ",".join("U+%04X" % ord(c) for c in chars)
    for font in args.fonts:
        out = os.path.join(args.out, os.path.basename(font))
        # Hinting and the kerning table stay: the fonts then draw exactly as in the native game.
        status = subset.main([font, "--unicodes=" + unicodes, "--output-file=" + out, "--layout-features=*",
                              "--notdef-outline", "--drop-tables+=FFTM"])
        if status:
            sys.exit("subset_fonts: the subsetter failed on %s" % font)
        print("subset_fonts: %s: %d characters, %d -> %d bytes" %
              (os.path.basename(font), len(chars), os.path.getsize(font), os.path.getsize(out)))


if __name__ == "__main__":
    main()
