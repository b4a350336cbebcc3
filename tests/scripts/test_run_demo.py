#!/usr/bin/env python3
"""The demo command in a scratch tree with a recording cmake: it builds the program and the data
tool only, builds the demo data folder, writes the settings file and starts the program on it;
without a display it stops before building and says how to start it."""
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, os.pardir, "support"))
sys.dont_write_bytecode = True  # nothing written into the source tree
from own_settings import ownSettings  # noqa: E402

SCRIPTS = os.path.join(HERE, "..", "..", "scripts")

# Records its arguments; a build makes the two programs the demo runs: the data tool makes the
# folder, the program records its settings file and arguments.
FAKE_CMAKE = r"""#!/usr/bin/env bash
echo "$*" >> "$LOG/cmake"
if [ "$1" = "--build" ]; then
  mkdir -p "$2/data/tool" "$2/app/vantiko"
  printf '#!/usr/bin/env bash\nmkdir -p "$1"\n' > "$2/data/tool/vantiko-mkdata"
  printf '#!/usr/bin/env bash\necho "$VANTIKO_CONFIG $*" > "$LOG/vantiko"\n' > "$2/app/vantiko/vantiko"
  chmod +x "$2/data/tool/vantiko-mkdata" "$2/app/vantiko/vantiko"
fi
"""


def write(path, text, executable=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    if executable:
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


class RunDemo(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = os.path.join(self.tmp.name, "tree")
        for name in ("run-demo.sh", "build.sh"):
            os.makedirs(os.path.join(self.root, "scripts"), exist_ok=True)
            shutil.copy(os.path.join(SCRIPTS, name), os.path.join(self.root, "scripts", name))
        write(os.path.join(self.root, "scripts", "install-deps.sh"), "#!/usr/bin/env bash\n")
        self.bin = os.path.join(self.tmp.name, "bin")
        self.log = os.path.join(self.tmp.name, "log")
        os.makedirs(self.log)
        write(os.path.join(self.bin, "cmake"), FAKE_CMAKE, executable=True)
        self.build = os.path.join(self.root, "build")

    def tearDown(self):
        self.tmp.cleanup()

    def run_demo(self, **display):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "VANTIKO_BUILD_DIR",
                            "VANTIKO_DEMO_DIR", "VANTIKO_CONFIG", "VANTIKO_BUILD_TARGETS")}
        env.update(display)
        env["PATH"] = self.bin + os.pathsep + env["PATH"]
        env["LOG"] = self.log
        env = ownSettings(env, self.tmp.name)
        return subprocess.run(["bash", os.path.join(self.root, "scripts", "run-demo.sh"), "--eins"],
                              env=env, capture_output=True, text=True, timeout=60)

    def read(self, name):
        path = os.path.join(self.log, name)
        if not os.path.exists(path):
            return ""
        with open(path, encoding="utf-8") as f:
            return f.read()

    def test_builds_the_program_and_the_data_tool_only_and_starts_it(self):
        result = self.run_demo(DISPLAY=":99")
        self.assertEqual(result.returncode, 0, result.stderr)
        builds = [line.split() for line in self.read("cmake").splitlines() if line.startswith("--build")]
        self.assertEqual(len(builds), 1, self.read("cmake"))
        self.assertIn("--target", builds[0])
        targets = builds[0][builds[0].index("--target") + 1:]
        self.assertEqual(sorted(targets), ["vantiko", "vantiko-mkdata"])
        demo = os.path.join(self.build, "demo-data")
        config = os.path.join(self.build, "demo-vantiko.ini")
        self.assertTrue(os.path.isdir(demo))
        with open(config, encoding="utf-8") as f:
            self.assertEqual(f.read(), "[General]\nDataPath=%s\n" % demo)
        self.assertEqual(self.read("vantiko"), "%s --eins\n" % config)

    def test_without_a_display_it_says_so_before_building(self):
        result = self.run_demo()
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("xvfb-run", result.stderr)
        self.assertEqual(self.read("cmake"), "")
        self.assertEqual(self.read("vantiko"), "")


if __name__ == "__main__":
    unittest.main()
