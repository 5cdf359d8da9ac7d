#!/usr/bin/env python3
"""scripts/check-layers.py over small checkouts of its own."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers.py")

QT_FREE = "tw_library(tw_low SOURCES a.cpp DEPS tw_kernel)\n"
WINDOWS = "tw_library(tw_high QT SOURCES a.cpp DEPS tw_low Qt6::Widgets)\n"


def run(files):
    """Runs the check over a checkout holding `files` (path -> text); exit code and output."""
    with tempfile.TemporaryDirectory() as checkout:
        for path, text in files.items():
            os.makedirs(os.path.join(checkout, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(checkout, path), "w", encoding="utf-8") as out:
                out.write(text)
        done = subprocess.run([sys.executable, SCRIPT, checkout], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckLayersTest(unittest.TestCase):
    def test_layers_are_printed_bottom_up_and_pass(self):
        code, out = run({
            "src/low/CMakeLists.txt": QT_FREE,
            "src/low/a.h": "#include <string>\n",
            "src/high/CMakeLists.txt": WINDOWS,
            "src/high/a.cpp": '#include <QWidget>\n#include "low/a.h"\n#include "resources/ids.h"\n',
            "resources/ids.h": '#include "low/a.h"\n',
        })
        self.assertEqual(code, 0, out)
        self.assertIn("   0  low*\n", out)
        self.assertIn("   1  resources  ->  low\n", out)
        self.assertIn("   2  high  ->  low, resources\n", out)

    def test_faults_fail_the_check_and_name_the_include(self):
        cases = [
            ("a cycle through a relative include", {
                "src/a/x.h": '#include "../b/y.h"\n',
                "src/b/y.h": '#include "a/x.h"\n',
            }, "folder cycle: a <-> b"),
            ("a cycle through resources", {
                "src/app/y.cpp": '#include "resources/menus/x.h"\n',
                "resources/menus/x.h": '#include "app/y.h"\n',
                "src/app/y.h": "",
            }, "folder cycle: app <-> resources/menus"),
            ("a Qt class in a folder without Qt", {
                "src/low/CMakeLists.txt": QT_FREE,
                "src/low/a.cpp": "#include <QString>\n",
            }, "Qt include in a folder that builds without Qt: src/low/a.cpp:1"),
            ("a Qt module header in a header-only folder", {
                "src/platform/base/t.h": "#include <QtCore/qglobal.h>\n",
            }, "src/platform/base/t.h:1: #include <QtCore/qglobal.h>"),
            ("a folder without Qt leaning on window code", {
                "src/low/CMakeLists.txt": QT_FREE,
                "src/low/a.cpp": '\n#include "high/w.h"\n',
                "src/high/CMakeLists.txt": WINDOWS,
                "src/high/w.h": "",
            }, "low builds without Qt but includes from high: src/low/a.cpp:2"),
        ]
        for what, files, message in cases:
            with self.subTest(what):
                code, out = run(files)
                self.assertEqual(code, 1, out)
                self.assertIn(message, out)

    def test_unknown_and_system_includes_make_no_edge(self):
        code, out = run({
            "src/a/x.cpp": '#include <vector>\n#include "gtest/gtest.h"\n#include "missing/y.h"\n',
            "src/missing/z.h": '#include "a/x.h"\n',
        })
        self.assertEqual(code, 0, out)
        self.assertIn("   0  a\n", out)


if __name__ == "__main__":
    unittest.main()
