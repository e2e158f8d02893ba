#!/usr/bin/env python3
"""scripts/check-layering: a tree whose libraries link what they include, in
order, passes; an include against the order, an include of a library not
linked and a link that serves no include each fail with their file and line."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / "scripts" / "check-layering"

# A small tree in the checkout's shape: the platform's foundation, database and
# web view, an engine module, three features and the executable's entry point.
TREE = {
    "platform/foundation/CMakeLists.txt": "qd_library(qd_foundation DEPS Threads::Threads)\n",
    "platform/foundation/Value.h": "#pragma once\n",
    "platform/db/CMakeLists.txt": "qd_library(qd_db DEPS qd_foundation)\n",
    "platform/db/Database.h": '#pragma once\n#include "platform/foundation/Value.h"\n',
    "platform/web/CMakeLists.txt": ("qd_library(qd_web DEPS qd_foundation)\n"
                                    "# target_link_libraries(qd_web PUBLIC qd_db) stays a comment\n"),
    "platform/web/WebPage.h": '#pragma once\n#include "platform/foundation/Value.h"\n',
    "platform/webengine/CMakeLists.txt": "add_library(qd_webengine MODULE Page.cpp)\n",
    "platform/webengine/Page.cpp": '#include "platform/web/WebPage.h"\n',
    "core/CMakeLists.txt": "qd_library(qd_core DEPS qd_foundation qd_db)\n",
    "core/Store.h": '#pragma once\n#include "platform/db/Database.h"\n#include "platform/foundation/Value.h"\n',
    "core/main.cpp": '#include "home/Feed.h"\n#include "platform/foundation/Value.h"\n',
    "practice/CMakeLists.txt": "qd_library(qd_practice\n  DEPS qd_core\n       qd_foundation)\n",
    "practice/Paper.h": '#pragma once\n#include "core/Store.h"\n#include "practice/Page.h"\n',
    "practice/Page.h": '#pragma once\n#include "platform/foundation/Value.h"\n',
    "home/CMakeLists.txt": "qd_library(qd_home DEPS qd_core)\ntarget_link_libraries(qd_home PUBLIC qd_practice)\n",
    "home/Feed.h": '#pragma once\n#include "practice/Paper.h"\n#include "core/Store.h"\n',
    "app/CMakeLists.txt": "qd_link_objects(quorexdurel qd_home)\n",
}


def run_check(changes):
    """Runs the check on the tree with `changes` (path: text, or None to remove) applied."""
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        for path, text in {**TREE, **changes}.items():
            if text is not None:
                (root / path).parent.mkdir(parents=True, exist_ok=True)
                (root / path).write_text(text)
        result = subprocess.run([sys.executable, str(CHECK), "--root", str(root)],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=60)
        return result.returncode, result.stdout


class CheckLayeringTest(unittest.TestCase):
    def test_a_tree_in_order_passes(self):
        self.assertEqual(run_check({}), (0, ""))

    def test_faults_are_named_with_file_and_line(self):
        table = [
            # (what is planted, the fault named)
            ("an include of a folder later in the order",
             {"practice/Page.h": '#pragma once\n#include "platform/foundation/Value.h"\n#include "home/Feed.h"\n'},
             "practice/Page.h:3: includes home/Feed.h, but home/ comes after practice/"),
            ("a platform area including one later in the order",
             {"platform/db/Database.h": '#pragma once\n#include "platform/foundation/Value.h"\n'
                                        '#include "platform/web/WebPage.h"\n'},
             "platform/db/Database.h:3: includes platform/web/WebPage.h, but platform/web/ comes after"),
            ("a feature including the executable's entry point's folder above it",
             {"home/Feed.h": '#pragma once\n#include "practice/Paper.h"\n#include "core/Store.h"\n'
                             '#include "app/Main.h"\n'},
             "home/Feed.h:4: includes app/Main.h, but app/ comes after home/"),
            ("an include of a library below that is not linked, only reached through another",
             {"home/Feed.h": '#pragma once\n#include "practice/Paper.h"\n#include "core/Store.h"\n'
                             '#include "platform/db/Database.h"\n'},
             "home/Feed.h:4: includes platform/db/Database.h, but qd_home does not link qd_db"),
            ("a link that serves no include",
             {"practice/CMakeLists.txt": "qd_library(qd_practice DEPS qd_core qd_foundation qd_db)\n"},
             "practice/CMakeLists.txt:1: qd_practice links qd_db but includes none of its headers"),
            ("a link added by target_link_libraries that serves no include",
             {"core/CMakeLists.txt": "qd_library(qd_core DEPS qd_foundation qd_db)\n"
                                     "target_link_libraries(qd_core PRIVATE qd_web)\n"},
             "core/CMakeLists.txt:2: qd_core links qd_web but includes none of its headers"),
            ("the entry point including what the executable's list does not reach",
             {"core/main.cpp": '#include "platform/web/WebPage.h"\n'},
             "core/main.cpp:1: includes platform/web/WebPage.h, but quorexdurel does not link qd_web"),
        ]
        for planted, changes, fault in table:
            with self.subTest(planted):
                code, output = run_check(changes)
                self.assertEqual(code, 1, output)
                self.assertIn(fault, output)
                self.assertEqual(len(output.splitlines()), 1, output)

    def test_engine_modules_take_the_platform_from_their_opener(self):
        # They include the platform's headers and link none of it; against the order they still fail.
        self.assertEqual(run_check({"platform/webengine/Page.cpp": '#include "platform/db/Database.h"\n'}), (0, ""))
        code, output = run_check({"platform/webengine/Page.cpp": '#include "core/Store.h"\n'})
        self.assertEqual(code, 1)
        self.assertIn("platform/webengine/Page.cpp:1: includes core/Store.h, but core/ comes after", output)

    def test_the_checkout_keeps_its_layers(self):
        result = subprocess.run([sys.executable, str(CHECK)], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                text=True, timeout=120)
        self.assertEqual((result.returncode, result.stdout), (0, ""))


if __name__ == "__main__":
    unittest.main()
