"""scripts/deps.sh with stand-ins for dpkg-query, id, sudo and apt-get on the PATH: who is
asked to install, with and without a terminal."""
import os
import pathlib
import pty
import stat
import subprocess
import tempfile
import textwrap
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
DEPS = ROOT / "scripts" / "deps.sh"


class DepsScript(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.bin = pathlib.Path(self.dir.name)
        self.log = self.bin / "calls.txt"
        tools = {
            "dpkg-query": "exit 1",  # nothing is installed
            "id": 'echo 1000',       # not root
            # A sudo that wants a password: -n fails, -v "asks" for it.
            "sudo": textwrap.dedent(f"""\
                [ "$1" = -n ] && exit 1
                echo "sudo $*" >> {self.log}
                [ "$1" = -v ] && exit 0
                exit 0"""),
        }
        for name, body in tools.items():
            path = self.bin / name
            path.write_text("#!/bin/sh\n" + body + "\n")
            path.chmod(path.stat().st_mode | stat.S_IXUSR)
        self.env = dict(os.environ, PATH=f"{self.bin}:{os.environ['PATH']}")

    def tearDown(self):
        self.dir.cleanup()

    def calls(self):
        return self.log.read_text().splitlines() if self.log.exists() else []

    def test_on_a_terminal_sudo_asks_for_the_password(self):
        primary, secondary = pty.openpty()
        try:
            run = subprocess.run(["bash", str(DEPS)], stdin=secondary, stdout=subprocess.PIPE,
                                 stderr=subprocess.STDOUT, env=self.env, timeout=60)
        finally:
            os.close(secondary)
            os.close(primary)
        self.assertEqual(run.returncode, 0, run.stdout.decode())
        calls = self.calls()
        self.assertEqual(calls[0], "sudo -v")
        self.assertTrue(any("apt-get install" in c for c in calls), calls)

    def test_without_a_terminal_it_stops_with_one_line(self):
        run = subprocess.run(["bash", str(DEPS)], stdin=subprocess.DEVNULL, capture_output=True,
                             text=True, env=self.env, timeout=60)
        self.assertEqual(run.returncode, 1)
        self.assertEqual(len(run.stderr.strip().splitlines()), 1, run.stderr)
        self.assertEqual(self.calls(), [])


if __name__ == "__main__":
    unittest.main()
