"""The layering check on a small tree of its own: clean it passes, and each planted fault fails it
with a message that names the file and the fault."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layering.py")

# A tree laid out as the project is: platform <- core_base <- core <- configurator, forms in ui/.
CLEAN = {
    "src/platform/CMakeLists.txt": "add_library(platform STATIC database.cpp)\n"
    "target_link_libraries(platform PUBLIC Qt6::Core SQLite::SQLite3)\n",
    "src/platform/database.h": "#pragma once\nint rows();\nclass Database {\npublic:\n    int size();\n};\n",
    "src/platform/database.cpp": '#include "platform/database.h"\n#include <sqlite3.h>\n',
    "src/core/CMakeLists.txt": "add_library(core_base STATIC base/strings.cpp)\n"
    "target_link_libraries(core_base PUBLIC platform)\n"
    "add_library(core STATIC lichtband.cpp)\ntarget_link_libraries(core PUBLIC core_base)\n"
    "add_library(core_ui STATIC ui/form.cpp)\ntarget_link_libraries(core_ui PUBLIC core Qt6::Widgets)\n",
    "src/core/base/strings.h": "#pragma once\n",
    "src/core/base/strings.cpp": '#include "strings.h"\n#include "platform/database.h"\n#include <QString>\n',
    "src/core/lichtband.h": '#pragma once\n#include "core/base/strings.h"\n',
    "src/core/lichtband.cpp": '#include "lichtband.h"\n#include "../platform/database.h"\n',
    "src/core/ui/form.cpp": '#include "core/lichtband.h"\n#include <QWidget>\n#include "QtWidgets/QLabel"\n',
    "src/configurator/CMakeLists.txt": "add_library(configurator STATIC konfigurator.cpp)\n"
    "target_link_libraries(configurator PUBLIC core)\n",
    "src/configurator/konfigurator.h": '#pragma once\n#include "core/lichtband.h"\n',
    "src/configurator/konfigurator.cpp": '#include "konfigurator.h"\n',
}

# (name, file, line planted at its top, a text the message must hold)
FAULTS = [
    ("sqlite outside platform", "src/core/lichtband.cpp", "#include <sqlite3.h>", "sqlite3.h"),
    ("sqlite in quotes", "src/configurator/konfigurator.cpp", '#include "sqlite3.h"', "sqlite3.h"),
    ("relative upward include", "src/core/lichtband.cpp", '#include "../configurator/konfigurator.h"',
     "a layer above"),
    ("relative include two folders up", "src/core/base/strings.cpp", '#include "../../core/lichtband.h"',
     "a layer above"),
    ("quoted widget header by module", "src/core/lichtband.cpp", '#include "QtWidgets/QWidget"',
     "widget header"),
    ("quoted widget header by file", "src/configurator/konfigurator.cpp", '#include "qpushbutton.h"',
     "widget header"),
    ("widget header in brackets", "src/core/lichtband.h", "#include <QLineEdit>", "widget header"),
    ("a class implemented in another unit", "src/core/lichtband.cpp", "int Database::size() { return 0; }",
     "implements a member of Database"),
]


def run_check(root):
    return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)


class LayeringCheck(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="layering-")
        self.addCleanup(shutil.rmtree, self.root)
        for rel, text in CLEAN.items():
            path = os.path.join(self.root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)

    def test_clean_tree_passes(self):
        result = run_check(self.root)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_each_planted_fault_fails(self):
        for name, rel, line, message in FAULTS:
            with self.subTest(name):
                path = os.path.join(self.root, rel)
                with open(path, encoding="utf-8") as f:
                    before = f.read()
                with open(path, "w", encoding="utf-8") as f:
                    f.write(line + "\n" + before)
                try:
                    result = run_check(self.root)
                finally:
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(before)
                self.assertNotEqual(result.returncode, 0, name)
                faults = [l for l in result.stderr.splitlines() if rel in l]
                self.assertTrue(any(message in l for l in faults), result.stderr)


if __name__ == "__main__":
    unittest.main()
