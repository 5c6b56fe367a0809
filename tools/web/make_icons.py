#!/usr/bin/env python3
"""Draws the browser build's icons from the game's own pictures: a start node and a path up three cells
of the classic shapes in the classic colours (a step on the colour, then one on the shape), over the
game's night sky. Composes one SVG per kind and rasterises it with rsvg-convert (Debian's librsvg2-bin).

Usage: make_icons.py CONTENT_DIR OUT_DIR
Writes icon-192.png and icon-512.png (rounded, for launchers), icon-maskable-512.png (full bleed with
the picture inside the maskable safe circle), apple-touch-icon.png (180 px, full bleed) and
favicon-32.png.
"""

import json
import os
import re
import subprocess
import sys

SIZE = 512  # the compositions' own units
SKY_TOP, SKY_BOTTOM = "#1B2140", "#0A0C19"  # the default background's gradient
LINE_WIDTH = 16
CORNER_RADIUS = 112

# The path up from the start node: a red circle, the red square (same colour), the blue square (same
# shape). Pieces are (picture, colour key or None for white, centre x, centre y, size), drawn in order.
CELL = 118
PATH = [(256, 436), (166, 328), (340, 232), (184, 116)]
PIECES = [("Nodes/Node", None, 256, 436, 108)]
for (x, y), shape, colour in zip(PATH[1:], "ABB", ("red", "red", "blue")):
    PIECES += [("Themes/default/%s_outline" % shape, None, x, y, CELL), ("Themes/default/" + shape, colour, x, y, CELL)]

SVG_BODY = re.compile(r"<svg[^>]*>(.*)</svg>", re.S)
VIEW_BOX = re.compile(r'viewBox="0 0 ([\d.]+) ([\d.]+)"')


def hex_colour(rgba):
    return "#%02X%02X%02X" % tuple(round(max(0.0, min(1.0, c)) * 255) for c in rgba[:3])


def piece(content, name, colour, cx, cy, size):
    with open(os.path.join(content, name + ".svg"), encoding="utf-8") as f:
        svg = f.read()
    width = float(VIEW_BOX.search(svg).group(1))
    body = SVG_BODY.search(svg).group(1)
    if colour:
        body = body.replace('"#FFFFFF"', '"%s"' % colour)
    scale = size / width
    return '<g transform="translate(%g %g) scale(%g)">%s</g>' % (cx - size / 2, cy - size / 2, scale, body)


def composition(content, colours, rounded, zoom):
    """One icon's SVG: the sky (a rounded square or the full square) and the pieces, scaled by zoom
    about the centre so a maskable icon keeps them inside its safe circle."""
    corner = ' rx="%d"' % CORNER_RADIUS if rounded else ""
    line = " ".join("%d,%d" % p for p in PATH)
    pieces = "".join(piece(content, name, colours[key] if key else None, x, y, s) for name, key, x, y, s in PIECES)
    offset = SIZE / 2 * (1 - zoom)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" viewBox="0 0 {s} {s}">'
            '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient></defs>'
            '<rect width="{s}" height="{s}"{corner} fill="url(#sky)"/>'
            '<g transform="translate({o} {o}) scale({z})">'
            '<polyline points="{line}" fill="none" stroke="#FFFFFF" stroke-width="{w}" stroke-linecap="round" '
            'stroke-linejoin="round"/>{pieces}</g></svg>').format(
                s=SIZE, top=SKY_TOP, bottom=SKY_BOTTOM, corner=corner, o=offset, z=zoom, line=line, w=LINE_WIDTH,
                pieces=pieces)


def rasterise(svg_text, svg_path, png_path, pixels):
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(svg_text)
    subprocess.run(["rsvg-convert", "--width", str(pixels), "--height", str(pixels), "--output", png_path, svg_path],
                   check=True)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    content, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(content, "Metadata", "ColorThemes.json"), encoding="utf-8") as f:
        classic = next(t for t in json.load(f) if t["Key"] == "default")
    colours = {key: hex_colour(classic[key]) for key in ("red", "orange", "yellow", "green", "blue", "indigo",
                                                           "violet")}
    rounded = composition(content, colours, rounded=True, zoom=1.0)
    # The maskable safe zone is the centred circle of 40% of the size in radius.
    full = composition(content, colours, rounded=False, zoom=0.78)
    square = composition(content, colours, rounded=False, zoom=0.9)
    for svg, name, pixels in ((rounded, "icon-192", 192), (rounded, "icon-512", 512), (full, "icon-maskable-512", 512),
                              (square, "apple-touch-icon", 180), (rounded, "favicon-32", 32)):
        rasterise(svg, os.path.join(out, name + ".svg"), os.path.join(out, name + ".png"), pixels)
        os.remove(os.path.join(out, name + ".svg"))


if __name__ == "__main__":
    main()
