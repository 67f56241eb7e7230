#!/usr/bin/env python3
"""The include check against small trees, each breaking one rule or none."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-includes.py")

# A tree that keeps every rule: the core with a field header that another
# core header includes, and each component using what it may.
CLEAN = {
    "calc/fields.h": "#pragma once\n#include <string>\n",
    "calc/schedule_scan.h": '#pragma once\n#include "fields.h"\n',
    "calc/figures.h": "#pragma once\n#include <quadmath.h>\n#include <cstdint>\n",
    "calc/figures.cpp": '#include "calc/figures.h"\n',
    "pane/pane.h": '#pragma once\n#include <QWidget>\n#include "calc/fields.h"\n#include "print/lines.h"\n',
    "print/lines.h": '#pragma once\n#include <QString>\n#include "calc/figures.h"\n',
    "export/csv.h": "#pragma once\n#include <QString>\n",
    "export/csv.cpp": '#include <QSaveFile>\n#include "calc/schedule_scan.h"\n#include "csv.h"\n',
    "chart/view.h": '#pragma once\n#include <QPainter>\n#include "calc/figures.h"\n',
    "chart/view.cpp": '#include "view.h"\n',
    "app/form.cpp": '#include "calc/fields.h"\n#include "chart/view.h"\n#include "export/csv.h"\n#include "pane/pane.h"\n'
    '#include "print/lines.h"\n',
}

# Each case: the file added to the clean tree, its text, and what the
# check must say about it.
BREAKS = [
    ("calc/qt_string.h", "#include <QString>\n", "calc/qt_string.h:1: #include <QString>: calc/ may not include Qt"),
    ("calc/qt_module.cpp", "#include <cstdint>\n  #  include <QtCore/QList>\n", "calc/ may not include Qt"),
    ("calc/qt_lower.h", "#include <qglobal.h>\n", "calc/ may not include Qt"),
    ("calc/to_pane.h", '#include "pane/pane.h"\n', "calc/to_pane.h:1: #include \"pane/pane.h\": calc/ may not include pane/"),
    ("calc/to_chart.cpp", '#include "../chart/view.h"\n', "calc/ may not include chart/"),
    ("pane/to_app.h", '#include "app/form.h"\n', "pane/ may not include app/"),
    ("print/to_app.cpp", '#include <app/form.h>\n', "print/ may not include app/"),
    ("export/to_app.cpp", '#include "../app/form.h"\n', "export/ may not include app/"),
    ("chart/to_app.h", '#include "app/form.h"\n', "chart/ may not include app/"),
    # The components include each other only where the tree does: pane/ prints through print/.
    ("pane/to_export.h", '#include "export/csv.h"\n', "pane/ may not include export/"),
    ("pane/to_chart.cpp", '#include "chart/view.h"\n', "pane/ may not include chart/"),
    ("print/to_pane.cpp", '#include "pane/pane.h"\n', "print/ may not include pane/"),
    ("print/to_export.h", '#include "export/csv.h"\n', "print/ may not include export/"),
    ("print/to_chart.h", '#include "../chart/view.h"\n', "print/ may not include chart/"),
    ("export/to_pane.cpp", '#include "pane/pane.h"\n', "export/ may not include pane/"),
    ("export/to_print.h", '#include <print/lines.h>\n', "export/ may not include print/"),
    ("export/to_chart.cpp", '#include "chart/view.h"\n', "export/ may not include chart/"),
    ("chart/to_pane.cpp", '#include "pane/pane.h"\n', "chart/ may not include pane/"),
    ("chart/to_print.h", '#include "print/lines.h"\n', "chart/ may not include print/"),
    ("chart/to_export.h", '#include "export/csv.h"\n', "chart/ may not include export/"),
    ("chart/fields_directly.h", '#include "calc/fields.h"\n',
     "chart/fields_directly.h: reaches calc/fields.h through chart/fields_directly.h -> calc/fields.h"),
    ("chart/fields_through_scan.cpp", '#include "calc/schedule_scan.h"\n',
     "through chart/fields_through_scan.cpp -> calc/schedule_scan.h -> calc/fields.h"),
]


def write_tree(root, files):
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as out:
            out.write(text)
    # app/form.h exists, so that an include of it is the tree's own file.
    os.makedirs(os.path.join(root, "app"), exist_ok=True)
    with open(os.path.join(root, "app", "form.h"), "w", encoding="utf-8") as out:
        out.write("#pragma once\n")


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, files)
        return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)


class CheckIncludesTest(unittest.TestCase):
    def test_a_tree_that_keeps_the_rules_passes(self):
        result = run_check(CLEAN)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, "")

    def test_each_broken_rule_fails_and_names_the_include(self):
        for path, text, said in BREAKS:
            with self.subTest(path=path):
                result = run_check({**CLEAN, path: text})
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(said, result.stdout)
                # Only the added file breaks a rule.
                self.assertTrue(all(line.startswith(path) for line in result.stdout.splitlines()), result.stdout)


if __name__ == "__main__":
    unittest.main()
