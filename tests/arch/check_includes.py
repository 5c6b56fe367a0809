#!/usr/bin/env python3
"""Fails when an #include "..." under src/ points from a lower layer to a higher one, or when the
includes between game folders close a cycle. Each offending include is named by file and line.

The layers, lowest first. A folder may include its own files and those of the layers below it;
folders on one layer may not include each other.

  core/vocabulary   the game's shared words: enums, constants, menu names, audio types. Pure
                    declarations with no include outside the standard library and itself, so
                    that any folder, the engine's users and the tools can name them.
  core/puzzle       the puzzle model, engine-free: the standard library, the vocabulary and itself.
  platform          the chief headers platform/*.h
  platform/engine   the portable engine behind them
  platform/sdl      the SDL2 back end: only app may include it
  data              player file, catalogue, colours, resources: what the game reads and keeps
  services          the registry, audio, adverts, scene loading, menus and popups in general
  levelscreen       the level screen's overlays and popups, driven by the game
  core              the game: grid, cells, lines, the mode base class and the game manager
  modes             the three game modes, built on core and the level screen
  menus, tutorial   the main menus and the tutorial pages: two sides that never meet
  app               main(), scene data, templates, the automation driver

The order follows the calls: the game drives the level screen (core -> levelscreen), the level
screen only shows what it is given, and the modes are created by the game manager from a table
that app fills, so core never names a mode.
"""
import os
import re
import sys
from pathlib import Path

LAYERS = [
    ["core/vocabulary"],
    ["core/puzzle"],
    ["platform"],
    ["platform/engine"],
    ["platform/sdl"],
    ["data"],
    ["services"],
    ["levelscreen"],
    ["core"],
    ["modes"],
    ["menus", "tutorial"],
    ["app"],
]
# Folders that may include nothing of the game or the platform but themselves.
SELF_CONTAINED = {"core/vocabulary"}
# Folders that stand beside the engine: they may include the vocabulary and themselves, nothing else.
ENGINE_FREE = {"core/puzzle"}
# Only these may include the SDL2 back end.
SDL_USERS = {"platform/sdl", "app"}
GAME_FOLDERS = {"core/puzzle", "data", "services", "levelscreen", "core", "modes", "menus", "tutorial"}
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(relative):
    """The layer folder of a path relative to src/, or None for a file outside every folder."""
    parts = Path(relative).parts
    if len(parts) >= 3 and parts[0] in ("core", "platform") and parts[1] in ("vocabulary", "puzzle", "engine", "sdl"):
        nested = parts[0] + "/" + parts[1]
        if nested in RANK:
            return nested
    if len(parts) >= 2 and parts[0] in RANK:
        return parts[0]
    return None


def resolve(src, including, target):
    """The included file relative to src/: includes name paths from src/, or from the including file's folder."""
    for candidate in (src / target, (src / including).parent / target):
        if candidate.is_file():
            return candidate.resolve().relative_to(src.resolve()).as_posix()
    return None


def includes(src):
    """(including file, line number, included file) for every quoted include that names a file under src/."""
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        relative = path.relative_to(src).as_posix()
        with open(path, encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if match:
                    target = resolve(src, relative, match.group(1))
                    if target is not None:
                        yield relative, number, target


def layer_problem(source, target):
    """Why an include from folder source to folder target breaks the layers, or None."""
    if source == target:
        return None
    if source in SELF_CONTAINED:
        return f"{source} includes only the standard library and itself"
    if source in ENGINE_FREE and target not in SELF_CONTAINED:
        return f"{source} includes only the standard library, the vocabulary and itself"
    if target == "platform/sdl" and source not in SDL_USERS:
        return "only app includes the SDL2 back end"
    if RANK[target] > RANK[source]:
        return f"{source} is below {target}"
    if RANK[target] == RANK[source]:
        return f"{source} and {target} stand side by side and never include each other"
    return None


def cycles(edges):
    """The groups of folders that include each other round a cycle (strongly connected, Tarjan)."""
    graph = {}
    for source, target in edges:
        graph.setdefault(source, set()).add(target)
        graph.setdefault(target, set())
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph[node]):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return groups


def check(src):
    """The problems found under src/, one line each."""
    src = Path(src)
    problems, game_edges, sites = [], set(), {}
    for including, number, included in includes(src):
        source, target = folder_of(including), folder_of(included)
        where = f"src/{including}:{number}: includes {included}"
        if source is None or target is None:
            outside = including if source is None else included
            problems.append(f"{where}: {outside} lies in no layer; give its folder a place in {Path(__file__).name}")
            continue
        problem = layer_problem(source, target)
        if problem:
            problems.append(f"{where}: {problem}")
        if source != target and source in GAME_FOLDERS and target in GAME_FOLDERS:
            game_edges.add((source, target))
            sites.setdefault((source, target), []).append(where)
    # Within a cycle every include that points against the order is named above; the cycle itself
    # is named once, so that a relaxed order above would still be caught here.
    for group in cycles(game_edges):
        inside = [where for edge in sorted(game_edges) if edge[0] in group and edge[1] in group
                  for where in sites[edge][:1]]
        problems.append(f"cycle between game folders {', '.join(group)}: " + "; ".join(inside))
    return problems


def main():
    src = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "src"
    problems = check(src)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) break the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
