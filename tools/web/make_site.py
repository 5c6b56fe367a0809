#!/usr/bin/env python3
"""Writes the browser build's site from the linked program, the packed resources, the page's own files
(web/) and the icons:

- the program (game.js, game.wasm) and the resources (game.data and its loader game.data.js) under
  names that carry a hash of their content, so that a browser never pairs a script with another
  build's wasm or data, and may keep them for good;
- index.html, told those names, their sizes (for the loading screen's progress bar) and the build's
  version, with the game's logo inline;
- sw.js, the service worker, told the version and every file to keep for offline play;
- the manifest and the icons, content-hashed too, so that a visit asks for nothing but the page (which
  the worker serves) and the worker's own script;
- beside every file that compresses, a gzip (.gz) and a brotli (.br) copy for the server to send.

The version is a hash of everything the site is made of (this script too), so an unchanged build writes
the same site.

Usage: make_site.py --program DIR --page DIR --icons DIR --logo FILE --cache DIR --out DIR [--brotli PATH]
"""

import argparse
import concurrent.futures
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

PROGRAM = {"script": "game.js", "loader": "game.data.js", "wasm": "game.wasm", "data": "game.data"}
PAGE_FILES = ("index.html", "sw.js", "manifest.webmanifest")
COMPRESSIBLE = (".html", ".js", ".wasm", ".data", ".webmanifest", ".svg", ".json")
HASH_LENGTH = 12
# The packer gives each package a random identity, used only by a preload cache this build does not use;
# replaced by the data's own hash so that the same resources always give the same loader.
PACKAGE_UUID = re.compile(r'("package_uuid":\s*")[^"]*(")')


def digest(data):
    return hashlib.sha256(data).hexdigest()[:HASH_LENGTH]


def hashed_name(name, data):
    """game.js -> game.<hash>.js, game.data.js -> game.<hash>.data.js, icons/a.png -> icons/a.<hash>.png"""
    folder, _, base = name.rpartition("/")
    stem, _, rest = base.partition(".")
    return "%s%s.%s.%s" % (folder + "/" if folder else "", stem, digest(data), rest)


def renamed(text, names):
    """The text with every plain name of `names` replaced by its hashed one."""
    for plain, hashed in names.items():
        text = text.replace(plain, hashed)
    return text


def read(path):
    with open(path, "rb") as f:
        return f.read()


def fill(template, values):
    """Replaces each {{KEY}} of the template; a key left unfilled is an error in the template."""
    def value(match):
        key = match.group(1)
        if key not in values:
            sys.exit("make_site: no value for {{%s}}" % key)
        return values[key]
    return re.sub(r"\{\{([A-Z_]+)\}\}", value, template)


def inline_svg(svg):
    """The logo as an element of the page: no XML prologue, no fixed size (the page's style sizes it)."""
    svg = re.sub(r"<\?xml[^>]*\?>", "", svg).strip()
    return re.sub(r'^<svg([^>]*?)\s+width="[^"]*"\s+height="[^"]*"', r"<svg\1", svg, count=1)


def program_files(folder):
    files = {}
    data = read(os.path.join(folder, PROGRAM["data"]))
    for role, name in PROGRAM.items():
        content = read(os.path.join(folder, name))
        if role == "loader":
            text = content.decode("utf-8")
            if not PACKAGE_UUID.search(text):
                sys.exit("make_site: %s has no package identity to make repeatable" % name)
            content = PACKAGE_UUID.sub(lambda m: m.group(1) + digest(data) + m.group(2), text).encode("utf-8")
        files[role] = (name, hashed_name(name, content), content)
    return files


def compressed_copies(path, data, brotli, cache):
    """(suffix, bytes) for each encoding that makes the file smaller, taken from the cache when this
    content was compressed before."""
    copies = []
    key = hashlib.sha256(data).hexdigest()
    for suffix, make in ((".gz", lambda: gzip.compress(data, 9, mtime=0)),
                         (".br", lambda: subprocess.run([brotli, "-c", "-q", "11", path], check=True,
                                                        capture_output=True).stdout)):
        cached = os.path.join(cache, key + suffix)
        if os.path.exists(cached):
            packed = read(cached)
        else:
            packed = make()
            with open(cached + ".tmp", "wb") as f:
                f.write(packed)
            os.replace(cached + ".tmp", cached)
        if len(packed) < len(data):
            copies.append((suffix, packed))
    return copies


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for option in ("--program", "--page", "--icons", "--logo", "--out"):
        parser.add_argument(option, required=True)
    parser.add_argument("--cache", required=True, help="where compressed copies are kept between builds")
    parser.add_argument("--brotli", default="brotli")
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    if os.path.abspath(args.page).startswith(out + os.sep) or os.path.exists(os.path.join(out, ".git")):
        sys.exit("make_site: refusing to empty %s" % out)

    program = program_files(args.program)
    pages = {name: read(os.path.join(args.page, name)).decode("utf-8") for name in PAGE_FILES}
    icons = {"icons/" + name: read(os.path.join(args.icons, name)) for name in sorted(os.listdir(args.icons))
             if name.endswith(".png")}
    logo = inline_svg(read(args.logo).decode("utf-8"))

    # Everything the site is made of, this script included (it decides the names).
    version = hashlib.sha256(read(os.path.abspath(__file__)))
    for part in [hashed for _, hashed, _ in program.values()] + [pages[n] for n in PAGE_FILES] + [logo]:
        version.update(part.encode("utf-8") + b"\0")
    for name in sorted(icons):
        version.update(name.encode("utf-8") + icons[name])
    version = version.hexdigest()[:HASH_LENGTH]

    game = {
        "version": version,
        "files": {role: {"name": hashed, "size": len(content)} for role, (_, hashed, content) in program.items()},
        # What the emscripten runtime asks for by its plain name.
        "names": {plain: hashed for plain, hashed, _ in program.values()},
    }
    site = {hashed: content for _, hashed, content in program.values()}
    icon_names = {name: hashed_name(name, data) for name, data in icons.items()}
    site.update({icon_names[name]: data for name, data in icons.items()})
    manifest = renamed(pages["manifest.webmanifest"], icon_names).encode("utf-8")
    manifest_name = hashed_name("manifest.webmanifest", manifest)
    site[manifest_name] = manifest
    page = fill(pages["index.html"], {"GAME_FILES": json.dumps(game, sort_keys=True), "LOGO": logo})
    site["index.html"] = renamed(page, dict(icon_names, **{"manifest.webmanifest": manifest_name})).encode("utf-8")
    # The page is kept under its folder's own address, which is how players reach it.
    kept = ["./"] + sorted(name for name in site if name != "index.html")
    site["sw.js"] = fill(pages["sw.js"], {"VERSION": json.dumps(version), "FILES": json.dumps(kept)}).encode("utf-8")

    if os.path.isdir(out):
        shutil.rmtree(out)
    for name, data in site.items():
        write(os.path.join(out, name), data)

    cache = args.cache
    os.makedirs(cache, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor() as pool:
        jobs = {name: pool.submit(compressed_copies, os.path.join(out, name), data, args.brotli, cache)
                for name, data in site.items() if name.endswith(COMPRESSIBLE)}
        for name, job in jobs.items():
            for suffix, packed in job.result():
                write(os.path.join(out, name + suffix), packed)

    total = sum(len(site[n]) for n in site)
    print("make_site: version %s, %d files, %.2f MB in %s" % (version, len(site), total / 1e6, out))


if __name__ == "__main__":
    main()
