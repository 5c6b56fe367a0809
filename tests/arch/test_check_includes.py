#!/usr/bin/env python3
"""The include check on small made-up trees: each case is a set of files and the problems it must name."""
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_includes  # noqa: E402

# (what the case shows, {file: [included files]}, the starts of the problems expected, in order)
CASES = [
    ("a downward include passes",
     {"core/Cell.cpp": ["data/Colors.h", "services/S.h", "platform/UI.h", "core/vocabulary/GameEnums.h"]},
     []),
    ("an include of the own folder passes, by path from src or beside the file",
     {"core/Cell.cpp": ["core/Cell.h", "Row.h"]},
     []),
    ("an upward include is named with file and line",
     {"data/Colors.cpp": ["data/Colors.h", "core/Cell.h"]},
     ["src/data/Colors.cpp:2: includes core/Cell.h: data is below core"]),
    ("the game naming a mode is upward",
     {"core/GameManager.cpp": ["modes/ZenMode.h"]},
     ["src/core/GameManager.cpp:1: includes modes/ZenMode.h: core is below modes"]),
    ("folders side by side never include each other",
     {"menus/MainUIManager.cpp": ["tutorial/TutorialPage1.h"]},
     ["src/menus/MainUIManager.cpp:1: includes tutorial/TutorialPage1.h: menus and tutorial stand side by side"]),
    ("only app includes the SDL2 back end",
     {"app/main.cpp": ["platform/sdl/SdlApp.h"], "services/S.cpp": ["platform/sdl/SdlApp.h"]},
     ["src/services/S.cpp:1: includes platform/sdl/SdlApp.h: only app includes the SDL2 back end"]),
    ("the vocabulary includes nothing but itself",
     {"core/vocabulary/GameEnums.h": ["core/vocabulary/Constants.h", "platform/Math.h"]},
     ["src/core/vocabulary/GameEnums.h:2: includes platform/Math.h: core/vocabulary includes only"]),
    ("the puzzle model includes the vocabulary and itself, nothing of the engine",
     {"core/puzzle/Solver.cpp": ["core/puzzle/Level.h", "core/vocabulary/GameEnums.h", "platform/Math.h"]},
     ["src/core/puzzle/Solver.cpp:3: includes platform/Math.h: core/puzzle includes only"]),
    ("everyone may use the puzzle model",
     {"data/MetadataLoader.cpp": ["core/puzzle/Level.h"]},
     []),
    ("the platform's headers stay below the game",
     {"platform/engine/World.cpp": ["platform/SceneGraph.h", "services/S.h"]},
     ["src/platform/engine/World.cpp:2: includes services/S.h: platform/engine is below services"]),
    ("a cycle between game folders is named once, beside its upward include",
     {"services/S.cpp": ["levelscreen/LevelUIManager.h"], "levelscreen/LevelUIManager.cpp": ["services/S.h"]},
     ["src/services/S.cpp:1: includes levelscreen/LevelUIManager.h: services is below levelscreen",
      "cycle between game folders levelscreen, services"]),
    ("a folder outside every layer must be given a place",
     {"gadgets/Widget.cpp": ["core/Cell.h"]},
     ["src/gadgets/Widget.cpp:1: includes core/Cell.h: gadgets/Widget.cpp lies in no layer"]),
]


def make_tree(root, files):
    """Writes every including file and every file it includes, so that each include resolves."""
    for including, targets in files.items():
        folder = (root / including).parent
        for target in targets:
            path = root / target if "/" in target else folder / target
            path.parent.mkdir(parents=True, exist_ok=True)
            path.touch()
        (root / including).parent.mkdir(parents=True, exist_ok=True)
        (root / including).write_text("".join(f'#include "{target}"\n' for target in targets))


class CheckIncludesTest(unittest.TestCase):
    def test_cases(self):
        for name, files, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as temporary:
                root = Path(temporary)
                make_tree(root, files)
                problems = check_includes.check(root)
                self.assertEqual(len(problems), len(expected), problems)
                for problem, start in zip(problems, expected):
                    self.assertTrue(problem.startswith(start), f"{problem!r} does not start with {start!r}")

    def test_system_includes_and_comments_are_not_followed(self):
        with tempfile.TemporaryDirectory() as temporary:
            root = Path(temporary)
            (root / "data").mkdir()
            (root / "core").mkdir()
            (root / "core/Cell.h").touch()
            (root / "data/Colors.cpp").write_text('#include <vector>\n// #include "core/Cell.h"\n')
            self.assertEqual(check_includes.check(root), [])


if __name__ == "__main__":
    unittest.main()
