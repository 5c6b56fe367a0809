#!/usr/bin/python3
"""Draws the game's SVG pictures: shape themes with their outlines, the node,
the backgrounds and the UI icons.

The shapes are built as plane geometry (python3-shapely) so that rounded
corners and the outline rings are exact offsets of each shape, then written as
plain paths. The game's SVG loader understands only simple elements, so the
output keeps to path, rect, circle, ellipse, polygon, polyline, line, g with
transform, fills, strokes, opacity and linear or radial gradients.

Usage: /usr/bin/python3 tools/svgcheck/make_pictures.py [CONTENT_DIR]
(default: the repository's content/ folder). Re-running overwrites the files.
"""
import math
import os
import sys

from shapely import affinity
from shapely.geometry import MultiPolygon, Point, Polygon, box
from shapely.geometry.polygon import orient
from shapely.ops import unary_union

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")

# Shapes live on a 256 box; the outline ring sits GAP beyond the shape edge and
# is RING wide, so the shape itself may span at most 256 - 2 * (GAP + RING + 2).
BOX = 256
C = BOX / 2
GAP = 7.0
RING = 11.0
SEG = 24  # arc segments per quarter circle; smooth at the largest cell size

WHITE = "#FFFFFF"


def n(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def svg(w, h, body, defs=""):
    d = f"  <defs>\n{defs}  </defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{n(w)}" height="{n(h)}" '
            f'viewBox="0 0 {n(w)} {n(h)}">\n{d}{body}</svg>\n')


def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def ring_d(coords):
    pts = list(coords)[:-1]
    return "M" + " L".join(f"{n(x)} {n(y)}" for x, y in pts) + " Z"


def geom_d(g):
    polys = g.geoms if isinstance(g, MultiPolygon) else [g]
    parts = []
    for p in polys:
        p = orient(p)
        parts.append(ring_d(p.exterior.coords))
        parts.extend(ring_d(i.coords) for i in p.interiors)
    return " ".join(parts)


def geom_path(g, extra=""):
    return f'  <path fill="{WHITE}" fill-rule="evenodd"{extra} d="{geom_d(g)}"/>\n'


# ---------------------------------------------------------------- geometry

def poly(points):
    return Polygon(points)


def regular(k, r, start=-90.0, cx=0.0, cy=0.0):
    return poly([(cx + r * math.cos(math.radians(start + 360 * i / k)),
                  cy + r * math.sin(math.radians(start + 360 * i / k))) for i in range(k)])


def star(k, ro, ri, start=-90.0):
    pts = []
    for i in range(2 * k):
        r = ro if i % 2 == 0 else ri
        a = math.radians(start + 180 * i / k)
        pts.append((r * math.cos(a), r * math.sin(a)))
    return poly(pts)


def circle(r, cx=0.0, cy=0.0):
    return Point(cx, cy).buffer(r, SEG)


def round_convex(g, r):
    """Rounds outward corners by r (an opening)."""
    return g.buffer(-r, SEG).buffer(r, SEG)


def round_all(g, r_out, r_in):
    """Rounds inward corners by r_in (a closing), then outward ones by r_out."""
    if r_in > 0:
        g = g.buffer(r_in, SEG).buffer(-r_in, SEG)
    return round_convex(g, r_out) if r_out > 0 else g


def heart():
    s = 1.0
    sq = affinity.rotate(box(-s / 2, -s / 2, s / 2, s / 2), 45)
    h = s / math.sqrt(2)
    lobes = [circle(s / 2, -h / 2, -h / 2), circle(s / 2, h / 2, -h / 2)]
    return unary_union([sq] + lobes)


def cross(arm, thick):
    return unary_union([box(-arm / 2, -thick / 2, arm / 2, thick / 2),
                        box(-thick / 2, -arm / 2, thick / 2, arm / 2)])


def fit(g, extent, optical=0.5):
    """Scales g so its larger side is extent and places it in the box centre.

    Lopsided shapes (triangle, heart, drop) are moved part of the way from
    their box centre towards their centre of mass, which reads as centred."""
    x0, y0, x1, y1 = g.bounds
    s = extent / max(x1 - x0, y1 - y0)
    g = affinity.scale(g, s, s, origin=(0, 0))
    x0, y0, x1, y1 = g.bounds
    bx, by = (x0 + x1) / 2, (y0 + y1) / 2
    cx, cy = g.centroid.x, g.centroid.y
    ox, oy = bx + optical * (cx - bx), by + optical * (cy - by)
    return affinity.translate(g, C - ox, C - oy)


def outline_of(g):
    """A ring hugging the shape's silhouette (holes ignored), just outside it."""
    solid = Polygon(g.exterior) if isinstance(g, Polygon) else unary_union([Polygon(p.exterior) for p in g.geoms])
    return solid.buffer(GAP + RING, SEG).difference(solid.buffer(GAP, SEG))


# ---------------------------------------------------------------- shape themes

def theme_default():
    # Crisp silhouettes with a small corner radius: the seven must be told
    # apart at a glance on a phone, so each has its own outline, not just
    # its own size.
    return {
        "A": fit(circle(1), 198),
        "B": fit(round_convex(box(-1, -1, 1, 1), 0.1), 176),
        "C": fit(round_convex(regular(3, 1), 0.09), 212, 0.55),
        "D": fit(round_convex(poly([(0, -1.25), (0.92, 0), (0, 1.25), (-0.92, 0)]), 0.07), 216),
        "E": fit(round_all(star(5, 1, 0.45), 0.05, 0.03), 214, 0.3),
        "F": fit(round_all(heart(), 0.0, 0.06), 200, 0.5),
        "G": fit(round_all(cross(2, 0.7), 0.09, 0.08), 192),
    }


def theme_soft():
    # The same ideas as pebbles: generous radii everywhere, puffy star.
    return {
        "A": fit(affinity.scale(circle(1), 1.0, 0.93), 200),
        "B": fit(round_convex(box(-1, -1, 1, 1), 0.42), 182),
        "C": fit(round_convex(regular(3, 1), 0.3), 206, 0.6),
        "D": fit(round_convex(poly([(0, -1.2), (0.9, 0), (0, 1.2), (-0.9, 0)]), 0.26), 212),
        "E": fit(round_all(star(5, 1, 0.52), 0.2, 0.12), 210, 0.3),
        "F": fit(round_all(heart(), 0.06, 0.16), 202, 0.5),
        "G": fit(round_all(cross(2, 0.78), 0.3, 0.22), 196),
    }


def bolt():
    return poly([(0.18, -1), (-0.62, 0.12), (-0.06, 0.12), (-0.22, 1), (0.62, -0.18), (0.06, -0.18)])


def theme_glyph():
    # Bold symbols with cut-outs: ring, frames, a saltire, a bolt, a moon and
    # a drop. Frames keep their walls thick so they still read when small.
    ring = circle(1).difference(circle(0.5))
    frame = round_convex(box(-1, -1, 1, 1), 0.12).difference(round_convex(box(-0.44, -0.44, 0.44, 0.44), 0.06))
    tri_out = round_convex(regular(3, 1), 0.08)
    tri = tri_out.difference(affinity.translate(round_convex(regular(3, 0.36), 0.03), 0, 0.0))
    bar = box(-1.2, -0.25, 1.2, 0.25)
    saltire = round_convex(unary_union([affinity.rotate(bar, 45), affinity.rotate(bar, -45)]), 0.1)
    moon = circle(1).difference(circle(0.82, 0.5, -0.28))
    drop = round_convex(unary_union([circle(0.62, 0, 0.38), poly([(0, -1.12), (0.6, 0.22), (-0.6, 0.22)])]).convex_hull, 0.04)
    return {
        "A": fit(ring, 200),
        "B": fit(frame, 178),
        "C": fit(tri, 214, 0.55),
        "D": fit(saltire, 196),
        "E": fit(round_convex(bolt(), 0.035), 214, 0.0),
        "F": fit(affinity.rotate(moon, -20), 204, 0.2),
        "G": fit(drop, 200, 0.4),
    }


def write_shape_theme(key, shapes):
    for letter, g in shapes.items():
        write(f"Themes/{key}/{letter}.svg", svg(BOX, BOX, geom_path(g)))
        write(f"Themes/{key}/{letter}_outline.svg", svg(BOX, BOX, geom_path(outline_of(g))))
    # Shared outline for any shape a theme might add without its own ring.
    write(f"Themes/{key}/outline.svg", svg(BOX, BOX, geom_path(circle(100 + GAP + RING, C, C).difference(circle(100 + GAP, C, C)))))


# ---------------------------------------------------------------- node

def arc_d(cx, cy, r, a0, a1):
    """An SVG arc from angle a0 to a1 (degrees, clockwise on screen)."""
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return f"M{n(x0)} {n(y0)} A{n(r)} {n(r)} 0 {large} 1 {n(x1)} {n(y1)}"


def write_node():
    # Three arcs around a ring and a core: symmetric at rest, and the gaps
    # make the spin of a lit node easy to see.
    arcs = "".join(f'  <path fill="none" stroke="{WHITE}" stroke-width="18" stroke-linecap="round" '
                   f'd="{arc_d(C, C, 98, a + 18, a + 102)}"/>\n' for a in (-90, 30, 150))
    dots = "".join(f'  <circle cx="{n(C + 98 * math.cos(math.radians(a)))}" cy="{n(C + 98 * math.sin(math.radians(a)))}" '
                   f'r="7" fill="{WHITE}"/>\n' for a in (30, 150, 270))
    body = (arcs + dots
            + f'  <circle cx="{n(C)}" cy="{n(C)}" r="58" fill="none" stroke="{WHITE}" stroke-width="12"/>\n'
            + f'  <circle cx="{n(C)}" cy="{n(C)}" r="30" fill="{WHITE}"/>\n')
    write("Nodes/Node.svg", svg(BOX, BOX, body))


# ---------------------------------------------------------------- backgrounds

def radial(id_, color, opacity, mid=0.45):
    return (f'    <radialGradient id="{id_}" cx="50%" cy="50%" r="50%">\n'
            f'      <stop offset="0" stop-color="{color}" stop-opacity="{opacity:.3f}"/>\n'
            f'      <stop offset="{mid}" stop-color="{color}" stop-opacity="{opacity * 0.4:.3f}"/>\n'
            f'      <stop offset="1" stop-color="{color}" stop-opacity="0"/>\n'
            f'    </radialGradient>\n')


def linear(id_, stops, x2="0", y2="1"):
    s = "".join(f'      <stop offset="{o}" stop-color="{c}"/>\n' for o, c in stops)
    return f'    <linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}">\n{s}    </linearGradient>\n'


def outline_shape_path(g, width, opacity, color=WHITE):
    return (f'  <path fill="none" stroke="{color}" stroke-width="{n(width)}" stroke-linejoin="round" '
            f'stroke-opacity="{opacity}" d="{geom_d(g)}"/>\n')


def place(g, cx, cy, size, angle=0.0):
    x0, y0, x1, y1 = g.bounds
    s = size / max(x1 - x0, y1 - y0)
    g = affinity.scale(g, s, s, origin=(0, 0))
    g = affinity.rotate(g, angle, origin=(0, 0))
    return affinity.translate(g, cx, cy)


def background(top, bottom, glows, drifts, extra="", scale=1.0, simple=False, band=None):
    """A calm portrait picture: a vertical gradient, a few big soft glows and
    faint drifting outlines of the game's own shapes, kept to the edges so the
    grid in the middle stays quiet.

    With band=(top, height), in full-size units, only that landscape strip of
    it is shown (the previews). The sky then runs on past the strip's edges:
    a picture drawn at a size that is not a whole number of pixels gets a last,
    part-covered column, and the sky has to cover it too, or the previews,
    stretched to their frames, show that column as a bright seam."""
    w, h = 1080 * scale, 1920 * scale
    if band:
        defs = linear("sky", [("0", top), ("1", bottom)]).replace(
            'x1="0" y1="0" x2="0" y2="1"', f'gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="{n(h)}"')
        bleed = 8 * scale
        body = (f'  <rect x="{n(-bleed)}" y="{n(-bleed)}" width="{n(w + 2 * bleed)}" height="{n(h + 2 * bleed)}" '
                f'fill="url(#sky)"/>\n')
    else:
        defs = linear("sky", [("0", top), ("1", bottom)])
        body = f'  <rect x="0" y="0" width="{n(w)}" height="{n(h)}" fill="url(#sky)"/>\n'
    for i, (color, opacity, x, y, r) in enumerate(glows):
        defs += radial(f"glow{i}", color, opacity)
        body += (f'  <ellipse cx="{n(x * scale)}" cy="{n(y * scale)}" rx="{n(r * scale)}" ry="{n(r * scale)}" '
                 f'fill="url(#glow{i})"/>\n')
    for g, x, y, size, angle, width, opacity in (drifts[::2] if simple else drifts):
        body += outline_shape_path(place(g, x * scale, y * scale, size * scale, angle), width * scale, opacity)
    if not band:
        return svg(w, h, body + extra(scale, simple), defs)
    y0, bh = band[0] * scale, band[1] * scale
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{n(w)}" height="{n(bh)}" '
            f'viewBox="0 {n(y0)} {n(w)} {n(bh)}">\n  <defs>\n{defs}  </defs>\n{body}{extra(scale, simple)}</svg>\n')


def drift_set():
    return [
        (circle(1), 170, 260, 300, 0, 6, 0.07),
        (regular(3, 1), 930, 420, 260, 12, 6, 0.06),
        (round_convex(box(-1, -1, 1, 1), 0.1), 900, 1560, 300, 20, 6, 0.06),
        (star(5, 1, 0.45), 170, 1700, 240, -10, 5, 0.06),
        (regular(6, 1), 1010, 980, 200, 8, 5, 0.05),
        (poly([(0, -1.25), (0.82, 0), (0, 1.25), (-0.82, 0)]), 70, 1030, 200, 0, 5, 0.05),
        (circle(1), 560, 120, 90, 0, 4, 0.06),
        (regular(3, 1), 540, 1830, 120, 180, 4, 0.06),
    ]


def neon_grid(scale, simple):
    # A floor of glowing lines running to a horizon near the bottom, kept faint.
    w, h = 1080 * scale, 1920 * scale
    horizon = 1460 * scale
    lines = []
    step = 2 if simple else 1
    for i in range(-8, 9, step):
        lines.append(f'    <line x1="{n(w / 2 + i * 18 * scale)}" y1="{n(horizon)}" x2="{n(w / 2 + i * 150 * scale)}" y2="{n(h)}"/>\n')
    y, gap = horizon, 14 * scale
    k = 0
    while y < h:
        if not simple or k % 2 == 0:
            lines.append(f'    <line x1="0" y1="{n(y)}" x2="{n(w)}" y2="{n(y)}"/>\n')
        y += gap
        gap *= 1.35
        k += 1
    return (f'  <g stroke="#FF3CF0" stroke-width="{n(3 * scale)}" stroke-opacity="0.16" stroke-linecap="round">\n'
            + "".join(lines) + '  </g>\n'
            + f'  <line x1="0" y1="{n(horizon)}" x2="{n(w)}" y2="{n(horizon)}" stroke="#34E7FF" stroke-width="{n(4 * scale)}" stroke-opacity="0.35"/>\n')


def dusk_hills(scale, simple):
    # Two soft hill silhouettes and a low sun behind them.
    w, h = 1080 * scale, 1920 * scale
    s = scale

    # A preview is cut from the picture and may be drawn a part-pixel wider than it is: there the hills
    # run on past its sides, like its sky.
    pad = 8 * s if simple else 0

    def hill(y0, amp, color, opacity, phase):
        pts = [(-pad, h)]
        for i in range(0, 49):
            x = w * i / 48
            pts.append((x, (y0 + amp * math.sin(i / 48 * math.pi * 2.2 + phase)) * s))
        pts[1] = (-pad, pts[1][1])
        pts[-1] = (w + pad, pts[-1][1])
        pts.append((w + pad, h))
        return f'  <polygon fill="{color}" fill-opacity="{opacity}" points="{" ".join(f"{n(x)},{n(y)}" for x, y in pts)}"/>\n'

    sun = (f'  <circle cx="{n(760 * s)}" cy="{n(1560 * s)}" r="{n(150 * s)}" fill="#FFB27A" fill-opacity="0.22"/>\n'
           f'  <circle cx="{n(760 * s)}" cy="{n(1560 * s)}" r="{n(100 * s)}" fill="#FFC896" fill-opacity="0.22"/>\n')
    return sun + hill(1600, 40, "#2A1838", 0.9, 0.4) + hill(1700, 55, "#1A0F26", 1, 2.0)


# The previews are wide frames (a list row, half the settings screen): a
# landscape strip of the lower sky, where the themes show their horizon, sun
# and hills, between the two frames' shapes so neither stretches it far.
PREVIEW_BAND = (1290, 1080 / 2.2)


def write_backgrounds():
    themes = {
        "default": dict(top="#1B2140", bottom="#0A0C19",
                        glows=[("#4B5BFF", 0.22, 160, 300, 620), ("#B14BFF", 0.16, 980, 1500, 700),
                               ("#2FC3FF", 0.10, 900, 260, 420), ("#FF4B8B", 0.07, 120, 1780, 460)],
                        extra=""),
        "neon": dict(top="#090414", bottom="#14061F",
                     glows=[("#FF2BD6", 0.26, 1000, 1500, 640), ("#1FE4FF", 0.22, 80, 320, 620),
                            ("#7A2BFF", 0.18, 540, 960, 760)],
                     extra=neon_grid),
        "dusk": dict(top="#1D1633", bottom="#3A1E35",
                     glows=[("#FF8A5B", 0.22, 760, 1560, 720), ("#6A5BFF", 0.14, 140, 260, 640),
                            ("#FFC15B", 0.10, 900, 300, 380)],
                     extra=dusk_hills),
    }
    for key, t in themes.items():
        for suffix, scale, simple, band in (("", 1.0, False, None), ("_Preview", 1 / 3, True, PREVIEW_BAND)):
            extra = t["extra"] or (lambda s, p: "")
            text = background(t["top"], t["bottom"], t["glows"], drift_set(), extra, scale, simple, band)
            write(f"Backgrounds/{key}{suffix}.svg", text)


# ---------------------------------------------------------------- UI

S = 128  # icon box


def stroke(d, w=12, extra="", color=WHITE):
    return (f'  <path fill="none" stroke="{color}" stroke-width="{n(w)}" stroke-linecap="round" '
            f'stroke-linejoin="round"{extra} d="{d}"/>\n')


def icon(name, body, defs=""):
    write(f"UI/{name}.svg", svg(S, S, body, defs))


def gear():
    g = circle(38, 64, 64)
    for i in range(8):
        tooth = box(-9, -54, 9, -30)
        g = g.union(affinity.translate(affinity.rotate(round_convex(tooth, 3), i * 45, origin=(0, 0)), 64, 64))
    return round_all(g, 2.5, 3).difference(circle(16, 64, 64))


def speaker():
    return f'  <path fill="{WHITE}" stroke="{WHITE}" stroke-width="6" stroke-linejoin="round" d="M18 50 L38 50 L62 28 L62 100 L38 78 L18 78 Z"/>\n'


def note():
    return (f'  <ellipse cx="40" cy="94" rx="15" ry="12" fill="{WHITE}" transform="rotate(-20 40 94)"/>\n'
            f'  <ellipse cx="90" cy="84" rx="15" ry="12" fill="{WHITE}" transform="rotate(-20 90 84)"/>\n'
            + stroke("M53 92 L53 30 L103 20 L103 82", 9)
            + f'  <path fill="{WHITE}" d="M49 26 L107 14 L107 34 L49 46 Z"/>\n')


def pin_geom(cx, top, r):
    # A map pin: round head tapering to a point, with a hole in the head.
    head = circle(r, cx, top + r)
    tip = (cx, top + r * 2.75)
    a = math.radians(35)
    body = poly([(cx - r * math.cos(a), top + r + r * math.sin(a)), tip, (cx + r * math.cos(a), top + r + r * math.sin(a))])
    g = round_all(head.union(body), 2, 4)
    return g.difference(circle(r * 0.4, cx, top + r))


def medal(disc_fill, ring_color, ribbon_a, ribbon_b, emblem):
    return (f'  <polygon fill="{ribbon_a}" points="34,4 58,4 72,44 48,56"/>\n'
            f'  <polygon fill="{ribbon_b}" points="94,4 70,4 56,44 80,56"/>\n'
            f'  <circle cx="64" cy="82" r="40" fill="{ring_color}"/>\n'
            f'  <circle cx="64" cy="82" r="32" fill="{disc_fill}"/>\n'
            + emblem)


def write_ui():
    # Plain tintable plates.
    write("UI/panel.svg", svg(256, 256, f'  <rect x="0" y="0" width="256" height="256" rx="36" ry="36" fill="{WHITE}"/>\n'))
    write("UI/button.svg", svg(256, 112, f'  <rect x="0" y="0" width="256" height="112" rx="36" ry="36" fill="{WHITE}"/>\n'))
    write("UI/button_round.svg", svg(S, S, f'  <circle cx="64" cy="64" r="62" fill="{WHITE}"/>\n'))

    # Cell overlays: these sit on a tinted cell, so they are bold and simple.
    # A faint dark rim under each keeps them readable on the brightest cells;
    # tinting leaves black black, so the rim survives any colour.
    # The move pointer: a chevron drawn under a cell, pointing the way the path grows.
    chevron = "M24 46 L64 18 L104 46"
    write("UI/pointer.svg", svg(S, 64, stroke(chevron, 26, ' stroke-opacity="0.35"', "#000000") + stroke(chevron, 15)))
    # The hint mark: a frame just outside the cell, 1.125 cells across (256 units a cell), clear of
    # every shape (they keep within 0.42 of a cell from the middle), with a soft halo of its own.
    frame = 'x="18.6" y="18.6" width="250.8" height="250.8" rx="50" ry="50" fill="none"'
    write("UI/hint_mark.svg", svg(288, 288,
          f'  <rect {frame} stroke="{WHITE}" stroke-opacity="0.12" stroke-width="30"/>\n'
          f'  <rect {frame} stroke="{WHITE}" stroke-opacity="0.25" stroke-width="21"/>\n'
          f'  <rect {frame} stroke="{WHITE}" stroke-width="11"/>\n'))
    # The keyboard's focus ring: further out than the hint frame (1.25 cells across), so that a
    # focused hint shows both, with bold corners that find the eye at a glance.
    ring = 'x="22" y="22" width="276" height="276" rx="62" ry="62" fill="none"'
    corners = ["M22 100 L22 84 Q22 22 84 22 L100 22", "M220 22 L236 22 Q298 22 298 84 L298 100",
               "M298 220 L298 236 Q298 298 236 298 L220 298", "M100 298 L84 298 Q22 298 22 236 L22 220"]
    write("UI/focus_ring.svg", svg(320, 320,
          f'  <rect {ring} stroke="{WHITE}" stroke-opacity="0.14" stroke-width="36"/>\n'
          f'  <rect {ring} stroke="{WHITE}" stroke-opacity="0.3" stroke-width="22"/>\n'
          f'  <rect {ring} stroke="{WHITE}" stroke-width="10"/>\n'
          + "".join(stroke(c, 22) for c in corners)))
    pin = pin_geom(64, 8, 36)
    icon("pin", f'  <path fill="#000000" fill-opacity="0.3" d="{geom_d(Polygon(pin.exterior).buffer(5, SEG))}"/>\n'
         + geom_path(pin))
    glow_defs = ('    <radialGradient id="g" cx="50%" cy="50%" r="50%">\n'
                 '      <stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/>\n'
                 '      <stop offset="0.25" stop-color="#FFFFFF" stop-opacity="0.7"/>\n'
                 '      <stop offset="0.55" stop-color="#FFFFFF" stop-opacity="0.25"/>\n'
                 '      <stop offset="0.8" stop-color="#FFFFFF" stop-opacity="0.07"/>\n'
                 '      <stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>\n'
                 '    </radialGradient>\n')
    write("UI/glow.svg", svg(256, 256, '  <circle cx="128" cy="128" r="128" fill="url(#g)"/>\n', glow_defs))

    # The shade behind the level screen's top strip (turned over for the bottom bar): opaque over its
    # first four fifths, then easing out, so the grid gliding under the strip slips away softly.
    shade_stops = [("0", 1), ("0.8", 1), ("0.85", 0.9), ("0.9", 0.62), ("0.95", 0.25), ("1", 0)]
    shade = "".join(f'      <stop offset="{o}" stop-color="{WHITE}" stop-opacity="{a}"/>\n' for o, a in shade_stops)
    write("UI/shade.svg", svg(16, 256, '  <rect x="0" y="0" width="16" height="256" fill="url(#s)"/>\n',
                              f'    <linearGradient id="s" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="256">\n{shade}    </linearGradient>\n'))

    # Level screen buttons.
    icon("pause", f'  <rect x="30" y="22" width="24" height="84" rx="9" fill="{WHITE}"/>\n'
                  f'  <rect x="74" y="22" width="24" height="84" rx="9" fill="{WHITE}"/>\n')
    icon("play", geom_path(round_convex(poly([(34, 16), (108, 64), (34, 112)]), 9)))
    icon("hint", stroke("M46 82 C46 70 28 62 28 44 A36 36 0 0 1 100 44 C100 62 82 70 82 82 Z", 10)
         + stroke("M48 98 L80 98", 10) + stroke("M54 114 L74 114", 10)
         + stroke("M64 30 A14 14 0 0 1 78 44", 7, ' stroke-opacity="0.8"'))
    icon("restart", stroke(arc_d(64, 66, 40, -60, 230), 12)
         + geom_path(round_convex(poly([(78, 12), (104, 34), (72, 46)]), 3)))
    icon("home", stroke("M16 60 L64 20 L112 60", 12) + stroke("M30 52 L30 108 L98 108 L98 52", 12)
         + f'  <rect x="54" y="72" width="20" height="36" rx="4" fill="{WHITE}"/>\n')
    icon("back", stroke("M104 64 L26 64", 13) + stroke("M58 30 L24 64 L58 98", 13))
    icon("next", stroke("M24 64 L102 64", 13) + stroke("M70 30 L104 64 L70 98", 13))
    icon("skip", geom_path(round_convex(poly([(20, 22), (74, 64), (20, 106)]), 6))
         + f'  <rect x="84" y="22" width="20" height="84" rx="7" fill="{WHITE}"/>\n')
    icon("settings", geom_path(gear()))
    icon("close", stroke("M32 32 L96 96 M96 32 L32 96", 14))
    icon("tick", stroke("M22 68 L50 96 L106 34", 15))
    icon("plus", stroke("M64 24 L64 104 M24 64 L104 64", 14))

    icon("sound_on", speaker() + stroke(arc_d(62, 64, 22, -50, 50), 9) + stroke(arc_d(62, 64, 42, -50, 50), 9))
    icon("sound_off", speaker() + stroke("M80 48 L110 80 M110 48 L80 80", 10))
    icon("music_on", note())
    icon("music_off", note() + stroke("M16 16 L112 112", 11))

    lock_body = round_convex(box(22, 54, 106, 118), 12).difference(
        unary_union([circle(10, 64, 80), round_convex(box(59, 80, 69, 102), 3)]))
    icon("lock", geom_path(lock_body) + stroke("M38 56 L38 40 A26 26 0 0 1 90 40 L90 56", 12))

    # Marking: the toggle shows a pin; off crosses it out; clear sweeps pins away.
    icon("marker", geom_path(pin_geom(64, 10, 34)))
    pin = pin_geom(64, 10, 34)
    hollow = Polygon(pin.exterior).difference(Polygon(pin.exterior).buffer(-10, SEG)).union(circle(7, 64, 44))
    icon("marker_off", geom_path(hollow))
    icon("marker_clear", geom_path(pin_geom(52, 8, 30)) + stroke("M80 84 L108 112 M108 84 L80 112", 9))
    icon("reveal", stroke("M10 64 C34 26 94 26 118 64 C94 102 34 102 10 64 Z", 10)
         + f'  <circle cx="64" cy="64" r="20" fill="{WHITE}"/>\n')
    # Text size: a large letter beside a small one.
    icon("text_size", stroke("M8 112 L40 20 L72 112 M21 78 L59 78", 11) + stroke("M80 112 L100 58 L120 112 M87 94 L113 94", 9))
    icon("advert", f'  <rect x="10" y="26" width="108" height="78" rx="14" fill="none" stroke="{WHITE}" stroke-width="10"/>\n'
         + stroke("M44 10 L64 26 L84 10", 8)
         + geom_path(round_convex(poly([(52, 48), (82, 65), (52, 82)]), 4))
         + stroke("M40 116 L88 116", 8))

    cup = round_all(unary_union([
        poly([(32, 14), (96, 14), (96, 40), (90, 62), (76, 76), (52, 76), (38, 62), (32, 40)]),
        box(56, 74, 72, 96), round_convex(box(38, 96, 90, 112), 5)]), 3, 4)
    icon("trophy", geom_path(cup) + stroke("M32 24 L14 24 C12 46 22 56 38 60", 8) + stroke("M96 24 L114 24 C116 46 106 56 90 60", 8))

    # Modes.
    # A lotus: pointed petals fanning from one base point, each front petal
    # cut free of the ones behind it by a thin gap.
    base = (64, 94)
    petal = circle(46, -27, 0).intersection(circle(46, 27, 0))  # 38 wide, 78 tall
    petal = affinity.translate(petal, base[0], base[1] - 39)
    lotus = Polygon()
    for a, k in ((-84, 0.7), (84, 0.7), (-44, 0.9), (44, 0.9), (0, 1.0)):
        p = affinity.rotate(affinity.scale(petal, k, k, origin=base), a, origin=base)
        lotus = lotus.difference(p.buffer(5, SEG)).union(p)
    icon("zen", geom_path(lotus) + stroke("M26 112 L102 112", 8))
    icon("arcade", geom_path(fit_icon(round_convex(bolt(), 0.04), 112)))
    icon("casual", f'  <circle cx="38" cy="38" r="24" fill="{WHITE}"/>\n'
         f'  <rect x="68" y="14" width="46" height="46" rx="7" fill="{WHITE}"/>\n'
         + geom_path(round_convex(poly([(38, 68), (64, 114), (12, 114)]), 4))
         + geom_path(round_convex(poly([(91, 66), (116, 91), (91, 116), (66, 91)]), 3)))
    icon("timetrial", f'  <circle cx="64" cy="72" r="44" fill="none" stroke="{WHITE}" stroke-width="11"/>\n'
         + stroke("M64 72 L64 46", 10) + stroke("M50 12 L78 12 M64 12 L64 26", 10))
    icon("tutorial", f'  <circle cx="64" cy="64" r="54" fill="none" stroke="{WHITE}" stroke-width="10"/>\n'
         + stroke("M46 50 A18 18 0 1 1 70 66 C64 68 64 72 64 80", 11)
         + f'  <circle cx="64" cy="100" r="7.5" fill="{WHITE}"/>\n')
    icon("highscores", f'  <rect x="12" y="64" width="28" height="52" rx="5" fill="{WHITE}"/>\n'
         f'  <rect x="50" y="30" width="28" height="86" rx="5" fill="{WHITE}"/>\n'
         f'  <rect x="88" y="50" width="28" height="66" rx="5" fill="{WHITE}"/>\n'
         + geom_path(place(round_all(star(5, 1, 0.45), 0.05, 0.03), 64, 14, 24)))
    icon("palette", geom_path(palette()))
    icon("shapes", f'  <circle cx="38" cy="38" r="24" fill="none" stroke="{WHITE}" stroke-width="10"/>\n'
         f'  <rect x="70" y="16" width="44" height="44" rx="6" fill="none" stroke="{WHITE}" stroke-width="10"/>\n'
         + stroke("M38 72 L62 112 L14 112 Z", 10)
         + stroke("M92 68 L116 92 L92 116 L68 92 Z", 10))
    icon("trash", stroke("M18 30 L110 30 M48 30 L48 16 L80 16 L80 30", 10)
         + stroke("M30 30 L36 114 L92 114 L98 30", 10) + stroke("M54 50 L54 94 M74 50 L74 94", 8))

    # Social links: plain generic marks.
    bubble = round_convex(unary_union([round_convex(box(10, 14, 118, 92), 22),
                                       poly([(30, 80), (58, 80), (26, 118)])]), 2)
    bubble = bubble.difference(unary_union([circle(8, x, 53) for x in (38, 64, 90)]))
    icon("social_1", geom_path(bubble))
    cam = round_convex(box(8, 32, 120, 112), 20).union(round_convex(box(40, 18, 88, 40), 8))
    cam = cam.difference(circle(27, 64, 72)).union(circle(16, 64, 72)).difference(circle(6, 100, 48))
    icon("social_2", geom_path(cam))
    share = (f'  <circle cx="96" cy="28" r="17" fill="{WHITE}"/>\n'
             f'  <circle cx="32" cy="64" r="17" fill="{WHITE}"/>\n'
             f'  <circle cx="96" cy="100" r="17" fill="{WHITE}"/>\n'
             + stroke("M96 28 L32 64 L96 100", 10))
    icon("social_3", share)

    # Medals keep their own colours: the level select shows them as drawn when
    # earned and as a dark shadow otherwise.
    watch = ('  <circle cx="64" cy="86" r="19" fill="none" stroke="#FFF6D8" stroke-width="6"/>\n'
             '  <path fill="none" stroke="#FFF6D8" stroke-width="6" stroke-linecap="round" d="M64 86 L64 74 M64 86 L73 92 M58 62 L70 62"/>\n')
    icon("medal_fast", medal("#F2B632", "#FFD865", "#2FA8FF", "#1C7FD0", watch))
    flawless_star = place(round_all(star(5, 1, 0.45), 0.05, 0.03), 64, 84, 44)
    icon("medal_flawless", medal("#3FCF8E", "#8CF0C0", "#C05CFF", "#8E3CD0",
                                 f'  <path fill="#F4FFF8" d="{geom_d(flawless_star)}"/>\n'))
    icon("medal_empty", '  <polygon fill="none" stroke="#8A8A8A" stroke-width="5" stroke-linejoin="round" points="34,4 58,4 72,44 48,56"/>\n'
         '  <polygon fill="none" stroke="#8A8A8A" stroke-width="5" stroke-linejoin="round" points="94,4 70,4 56,44 80,56"/>\n'
         '  <circle cx="64" cy="82" r="38" fill="#5A5A5A" fill-opacity="0.35" stroke="#8A8A8A" stroke-width="6"/>\n')

    write_logo()


def fit_icon(g, extent):
    x0, y0, x1, y1 = g.bounds
    s = extent / max(x1 - x0, y1 - y0)
    g = affinity.scale(g, s, s, origin=(0, 0))
    x0, y0, x1, y1 = g.bounds
    return affinity.translate(g, 64 - (x0 + x1) / 2, 64 - (y0 + y1) / 2)


def palette():
    # A painter's palette: a blob with a thumb hole and five paint wells.
    blob = affinity.scale(circle(1), 56, 50)
    blob = affinity.translate(blob, 64, 64)
    blob = blob.difference(circle(14, 86, 88)).difference(affinity.translate(affinity.scale(circle(1), 22, 14), 112, 92))
    blob = round_convex(blob, 3)
    for x, y in ((40, 46), (64, 34), (88, 44), (36, 74), (58, 94)):
        blob = blob.difference(circle(9, x, y))
    return blob


# ---------------------------------------------------------------- logo

def write_logo():
    # The title mark: monoline capitals with round ends, the A drawn as the
    # game's triangle, and a row of the seven colours as the seven shapes.
    h, t = 160, 30  # letter height and stroke
    y0 = 40
    letters = []
    x = 40

    def L(d):
        letters.append(d)

    def H(x):
        L(f"M{x} {y0} L{x} {y0 + h} M{x + 100} {y0} L{x + 100} {y0 + h} M{x} {y0 + h / 2} L{x + 100} {y0 + h / 2}")
        return x + 100
    def U(x):
        L(f"M{x} {y0} L{x} {y0 + h - 50} A50 50 0 0 0 {x + 100} {y0 + h - 50} L{x + 100} {y0}")
        return x + 100
    def E(x):
        L(f"M{x + 90} {y0} L{x} {y0} L{x} {y0 + h} L{x + 90} {y0 + h} M{x} {y0 + h / 2} L{x + 70} {y0 + h / 2}")
        return x + 90
    def S_(x):
        r = h / 4
        L(f"M{x + 92} {y0 + 18} A{r + 4} {r} 0 1 0 {x + 50} {y0 + h / 2} A{r + 4} {r} 0 1 1 {x + 6} {y0 + h - 18}")
        return x + 100
    def P(x):
        L(f"M{x} {y0 + h} L{x} {y0} L{x + 50} {y0} A44 44 0 0 1 {x + 50} {y0 + 88} L{x} {y0 + 88}")
        return x + 95

    tri = None
    for f in (H, U, E, S_, H, "A", P, E):
        if f == "A":
            tri = x
            x += 150 + 60
            continue
        x = f(x) + 66
    width = x - 66 + 40
    body = f'  <g fill="none" stroke="{WHITE}" stroke-width="{t}" stroke-linecap="round" stroke-linejoin="round">\n'
    body += "".join(f'    <path d="{d}"/>\n' for d in letters)
    body += '  </g>\n'
    tri_g = round_convex(poly([(tri + 75, y0 - 12), (tri + 160, y0 + h + 8), (tri - 10, y0 + h + 8)]), 12)
    tri_g = tri_g.difference(round_convex(poly([(tri + 75, y0 + 62), (tri + 112, y0 + h - 18), (tri + 38, y0 + h - 18)]), 4))
    body += geom_path(tri_g)
    colours = ["#FF3B4E", "#FF8A1F", "#FFD93B", "#3EDC6A", "#2FA8FF", "#6A5CFF", "#D45BFF"]
    shapes = theme_default()
    step = 96
    for i, (letter, col) in enumerate(zip("ABCDEFG", colours)):
        g = shapes[letter]
        g = affinity.scale(g, 64 / 256, 64 / 256, origin=(C, C))
        g = affinity.translate(g, width / 2 + (i - 3) * step - C, y0 + h + 74 - C)
        body += f'  <path fill="{col}" d="{geom_d(g)}"/>\n'
    write("UI/logo.svg", svg(width, y0 + h + 124, body))


def main():
    write_shape_theme("default", theme_default())
    write_shape_theme("soft", theme_soft())
    write_shape_theme("glyph", theme_glyph())
    write_node()
    write_backgrounds()
    write_ui()


if __name__ == "__main__":
    main()
