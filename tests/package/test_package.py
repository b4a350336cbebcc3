#!/usr/bin/env python3
"""The Debian package made from this build (packaging/make-deb.sh), unpacked into a root of the
test's own: what it holds and where, its control data (the version, the dependencies worked out
from what the programs link and nothing more), and the checks Debian's tools make of its menu
entry, its AppStream metadata and the package itself.

    test_package.py SOURCE_FOLDER BUILD_FOLDER WORK_FOLDER CASE

CASE Make builds the package into WORK_FOLDER and unpacks it into WORK_FOLDER/root (the others
read it there); the others are Contents, DesktopEntry, AppStream and Lintian.
"""
import configparser
import glob
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest
import xml.dom.minidom

SOURCE, BUILD, WORK = sys.argv[1:4]
del sys.argv[1:4]
ROOT = os.path.join(WORK, "root")
CONTROL = os.path.join(WORK, "control")
PROGRAMS = ("vantiko", "datrano", "vantiko-mkdata")
# What the package needs that no link of its programs shows (packaging/debian/control says why).
NAMED_DEPENDENCIES = {"fonts-liberation", "qt6-wayland"}


def run(*command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, timeout=300, **kwargs)


def package():
    found = glob.glob(os.path.join(WORK, "vantiko_*.deb"))
    assert len(found) == 1, "the package was not made (the case Make): %s" % found
    return found[0]


def control():
    with open(os.path.join(CONTROL, "control"), encoding="utf-8") as f:
        fields, name = {}, None
        for line in f:
            if line.startswith(" ") and name:
                fields[name] += "\n" + line.rstrip("\n")
            else:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
        return fields


def desktop_id():
    [entry] = glob.glob(os.path.join(ROOT, "usr/share/applications/*.desktop"))
    return os.path.basename(entry)[:-len(".desktop")]


class Make(unittest.TestCase):
    def test_the_package_is_made_and_unpacked(self):
        shutil.rmtree(WORK, ignore_errors=True)
        os.makedirs(WORK)
        made = run("bash", os.path.join(SOURCE, "packaging", "make-deb.sh"), BUILD, WORK)
        self.assertEqual(made.returncode, 0, made.stderr)
        self.assertEqual(made.stdout.strip(), package())
        for command in (["dpkg-deb", "-x", package(), ROOT], ["dpkg-deb", "-e", package(), CONTROL]):
            result = run(*command)
            self.assertEqual(result.returncode, 0, result.stderr)


class Contents(unittest.TestCase):
    def test_every_file_is_where_it_belongs(self):
        for program in PROGRAMS:
            mode = os.stat(os.path.join(ROOT, "usr/bin", program)).st_mode
            self.assertTrue(mode & stat.S_IXOTH, program)
        self.assertTrue(os.path.isfile(os.path.join(ROOT, "usr/lib/vantiko/nocase_de.so")))
        # The data a data folder is made from, as the source tree has it.
        for folder in ("schema", "demo"):
            source = sorted(os.listdir(os.path.join(SOURCE, "data", folder)))
            installed = sorted(os.listdir(os.path.join(ROOT, "usr/share/vantiko", folder)))
            self.assertEqual(installed, [f for f in source if f.endswith(".sql")])
            for name in installed:
                with open(os.path.join(SOURCE, "data", folder, name), "rb") as a, \
                        open(os.path.join(ROOT, "usr/share/vantiko", folder, name), "rb") as b:
                    self.assertEqual(a.read(), b.read(), name)
        for page in ("man1/vantiko.1.gz", "man1/datrano.1.gz", "man1/vantiko-mkdata.1.gz", "de/man1/vantiko.1.gz",
                     "de/man1/datrano.1.gz"):
            self.assertTrue(os.path.isfile(os.path.join(ROOT, "usr/share/man", page)), page)
        for doc in ("README.md", "copyright", "changelog.Debian.gz"):
            self.assertTrue(os.path.isfile(os.path.join(ROOT, "usr/share/doc/vantiko", doc)), doc)
        # The menu entry starts the program and names the icon, a scalable one in the hicolor theme.
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(os.path.join(ROOT, "usr/share/applications", desktop_id() + ".desktop"), encoding="utf-8")
        self.assertEqual(entry["Desktop Entry"]["Exec"], "vantiko")
        icon = os.path.join(ROOT, "usr/share/icons/hicolor/scalable/apps", entry["Desktop Entry"]["Icon"] + ".svg")
        self.assertEqual(xml.dom.minidom.parse(icon).documentElement.tagName, "svg")
        self.assertTrue(os.path.isfile(os.path.join(ROOT, "usr/share/metainfo", desktop_id() + ".metainfo.xml")))
        # Nothing outside /usr: no file of the machine's settings, nor in a user's folders.
        self.assertEqual(os.listdir(ROOT), ["usr"])

    def test_it_has_no_maintainer_scripts(self):
        # Installing and removing it then touch nothing but its own files: every user's data folder
        # and settings file stay as they are.
        self.assertEqual(sorted(os.listdir(CONTROL)), ["control", "md5sums"])

    def test_its_control_data(self):
        fields = control()
        with open(os.path.join(BUILD, "packaging", "upstream-version"), encoding="utf-8") as f:
            upstream = f.read().strip()
        self.assertRegex(fields["Version"], r"^%s-[0-9]+$" % re.escape(upstream))
        self.assertEqual(fields["Package"], "vantiko")
        self.assertRegex(fields["Maintainer"], r"^[^<]+ <[^@>]+@[^>]+>$")
        self.assertTrue(fields["Description"].strip())
        self.assertEqual(os.path.basename(package()),
                         "vantiko_%s_%s.deb" % (fields["Version"], fields["Architecture"]))

    def test_it_depends_on_what_its_programs_link_and_on_what_it_names(self):
        sonames = set()
        for path in glob.glob(os.path.join(ROOT, "usr/bin/*")) + glob.glob(os.path.join(ROOT, "usr/lib/vantiko/*.so")):
            dynamic = run("readelf", "-d", path)
            self.assertEqual(dynamic.returncode, 0, dynamic.stderr)
            sonames.update(re.findall(r"\(NEEDED\)\s+Shared library: \[(.+)\]", dynamic.stdout))
        # The packages of this architecture that hold the libraries (not the 32-bit ones).
        multiarch = run("dpkg-architecture", "-qDEB_HOST_MULTIARCH").stdout.strip()
        owners = run("dpkg", "-S", *("*/" + soname for soname in sorted(sonames)))
        linked = {}
        for line in owners.stdout.splitlines():
            owner, _, path = line.partition(": ")
            folder, _, soname = path.rpartition("/")
            if soname in sonames and folder.endswith("/" + multiarch):
                linked.setdefault(soname, set()).add(owner.split(":")[0])
        self.assertEqual(sorted(linked), sorted(sonames), owners.stderr)
        depends = {re.split(r"[\s(]", d.strip())[0] for d in control()["Depends"].split(",")}
        self.assertEqual(depends, set().union(*linked.values()) | NAMED_DEPENDENCIES)


class DesktopEntry(unittest.TestCase):
    def test_desktop_file_validate_finds_nothing(self):
        result = run("desktop-file-validate", os.path.join(ROOT, "usr/share/applications", desktop_id() + ".desktop"))
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))


class AppStream(unittest.TestCase):
    def test_appstreamcli_finds_nothing(self):
        # The metainfo file itself, and the installed tree: its menu entry found by its id.
        for command in (["validate", os.path.join(ROOT, "usr/share/metainfo", desktop_id() + ".metainfo.xml")],
                        ["validate-tree", ROOT]):
            with self.subTest(command=command[0]):
                result = run("appstreamcli", command[0], "--no-net", "--pedantic", *command[1:])
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                self.assertEqual(result.stdout.strip(), "\u2714 Validation was successful.", result.stdout)


class Lintian(unittest.TestCase):
    def test_lintian_finds_no_error_and_no_warning_the_readme_does_not_name(self):
        # lintian leaves a file of its own behind in its temporary folder: give it one the test removes.
        with tempfile.TemporaryDirectory() as temporary:
            result = run("lintian", package(), env=dict(os.environ, TMPDIR=temporary))
        tags = re.findall(r"^([EW]): vantiko(?: [a-z]+)?: (\S+)", result.stdout, flags=re.M)
        errors = [tag for kind, tag in tags if kind == "E"]
        self.assertEqual(errors, [], result.stdout)
        with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
            readme = f.read()
        unnamed = [tag for kind, tag in tags if kind == "W" and "`%s`" % tag not in readme]
        self.assertEqual(unnamed, [], "warnings the README does not name (and say why they stay):\n" + result.stdout)
        # What lintian could not check is no pass.
        self.assertNotIn("\nE: ", "\n" + result.stderr)


if __name__ == "__main__":
    unittest.main()
