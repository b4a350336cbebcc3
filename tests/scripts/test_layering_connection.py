#!/usr/bin/env python3
"""The layering check's rule on the program's connection, against planted faults in a scratch tree."""
import importlib.util
import os
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "check-layering.py")


def load_check():
    spec = importlib.util.spec_from_file_location("check_layering", SCRIPT)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class ProgramConnectionRule(unittest.TestCase):
    def setUp(self):
        self.check = load_check()

    def offences(self, files):
        """Runs the rule over a tree holding only `files` (path -> text); its offences."""
        with tempfile.TemporaryDirectory() as root:
            for rel, text in files.items():
                path = os.path.join(root, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
            self.check.ROOT = root
            errors = []
            self.check.check_program_connection(errors)
            return errors

    def test_refused_outside_forwarders(self):
        cases = [
            # (file, text, line of the offence)
            ("src/formulas/planted.cpp", "void f()\n{\n    Read(*DBK);\n}\n", 3),
            ("src/printout/planted.h", "#pragma once\ninline auto& db() { return *DBK; }\n", 2),
            ("src/configurator/planted.cpp", "void f() { openShown(core::programConnection(), q); }\n", 1),
            # a routine passing it on to another routine is no forwarder
            ("src/core/planted.cpp", "bool Lese_A(int a)\n{\n    return Lese_B(core::programConnection(), a);\n}\n", 3),
            # nor one that does more than pass it on
            ("src/core/base/planted.cpp", "void Lese_A()\n{\n    reset();\n    Lese_A(programConnection());\n}\n", 4),
            ("src/transfer/planted.cpp", "void f() {\n    // fine\n    auto c = DBK;\n}\n", 3),
        ]
        for rel, text, line in cases:
            with self.subTest(rel=rel):
                errors = self.offences({rel: text})
                self.assertEqual(len(errors), 1, errors)
                self.assertTrue(errors[0].startswith(f"{rel}:{line}: "), errors[0])

    def test_allowed_places(self):
        files = {
            # forwarders of the system's signatures, on one line or several
            "src/core/texts.cpp": (
                "QString Lese_T(const QString& a, int b)\n{\n    return Lese_T(core::programConnection(), a, b);\n}\n"
                "void Read_Grid() { Read_Grid(core::programConnection()); }\n"
                "namespace core {\nRecordset openShown(const QString& s, const Params& p)\n"
                "{\n    return openShown(programConnection(), s, p);\n}\n}\n"
            ),
            # the home of the connection, the windows, comments and texts
            "src/core/base/database.h": "inline std::shared_ptr<platform::Database> DBK;\n",
            "src/core/base/database.cpp": "void Create_Master() { DBK = open(); }\n",
            "src/configurator/ui/form006.cpp": "Form006::Form006() : k_(*DBK) {}\n",
            "src/formulas/notes.cpp": "// not DBK: the connection held\nconst char* t = \"DBK\";\n/* programConnection() */\n",
        }
        self.assertEqual(self.offences(files), [])

    def test_tree_keeps_the_rule(self):
        errors = []
        self.check.check_program_connection(errors)
        self.assertEqual(errors, [])


if __name__ == "__main__":
    unittest.main()
