"""The whole runs start the costliest test programs first, keep ctest's cost data and add the
time each new case took, and fail naming the command that repeats a failing run.

Each case runs scripts/run-whole-tests on a folder whose CTestTestfile.cmake lists the cases
of small stand-in programs: each notes that it started, reports its cases as GoogleTest's JSON
output does and ends with the status it was given.
"""

import json
import os
import stat
import subprocess
import sys
import tempfile
import unittest

RUNNER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "run-whole-tests")

# A stand-in test program, one link to it a program: NAME.json beside the link gives its exit
# status and, by SUITE.CASE, the seconds of the cases it reports.
PROGRAM = """#!%s
import json, os, sys
with open(sys.argv[0] + ".json") as f:
    given = json.load(f)
with open(os.environ["STARTS"], "a") as starts:
    starts.write(os.path.basename(sys.argv[0]) + "\\n")
suites = {}
for full, seconds in given["cases"].items():
    suite, _, test = full.partition(".")
    suites.setdefault(suite, []).append({"name": test, "time": seconds + "s"})
for arg in sys.argv[1:]:
    if arg.startswith("--gtest_output=json:"):
        with open(arg.split(":", 1)[1], "w") as out:
            json.dump({"testsuites": [{"name": s, "testsuite": t} for s, t in suites.items()]},
                      out)
sys.exit(given["status"])
""" % sys.executable


class RunWholeTests(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.build = self.folder.name
        self.program = os.path.join(self.build, "program")
        with open(self.program, "w") as f:
            f.write(PROGRAM)
        os.chmod(self.program, os.stat(self.program).st_mode | stat.S_IXUSR)
        self.starts = os.path.join(self.build, "starts.txt")
        self.tests = []

    def tearDown(self):
        self.folder.cleanup()

    # A program NAME whose cases are (ctest name, SUITE.CASE, seconds, COST or None).
    def add_program(self, name, cases, status=0):
        binary = os.path.join(self.build, name)
        os.symlink(self.program, binary)
        with open(binary + ".json", "w") as f:
            json.dump({"status": status, "cases": {full: sec for _, full, sec, _ in cases}}, f)
        for test, full, _, cost in cases:
            self.tests.append('add_test([=[%s]=] "%s" "--gtest_filter=%s")' % (test, binary, full))
            properties = 'WORKING_DIRECTORY "%s"' % self.build
            if cost is not None:
                properties += " COST %s" % cost
            self.tests.append("set_tests_properties([=[%s]=] PROPERTIES %s)" % (test, properties))

    def cost_data(self):
        return os.path.join(self.build, "Testing", "Temporary", "CTestCostData.txt")

    def write_cost_data(self, text):
        os.makedirs(os.path.dirname(self.cost_data()))
        with open(self.cost_data(), "w") as f:
            f.write(text)

    def run_whole(self):
        with open(os.path.join(self.build, "CTestTestfile.cmake"), "w") as f:
            f.write("\n".join(self.tests) + "\n")
        environment = dict(os.environ, STARTS=self.starts)
        done = subprocess.run([sys.executable, RUNNER, "--parallel", "1", "--seed", "7",
                               self.build], env=environment, capture_output=True, text=True)
        with open(self.starts) as f:
            return done, f.read().split()

    def test_costliest_first_and_new_case_times_join_the_cost_data(self):
        self.add_program("quick", [("Quick.One", "Quick.One", "0.010", None),
                                   ("Quick.Two", "Quick.Two", "0.020", None)])
        self.add_program("declared", [("Declared.Slow", "Declared.Slow", "1.500", 5)])
        self.add_program("measured", [("Measured.Case", "Measured.Case", "0.300", None),
                                      ("Param/Measured.Case/0 a b", "Param/Measured.Case/0",
                                       "0.400", None)])
        self.write_cost_data("Measured.Case 3 40.5\n---\nQuick.Two\n")

        done, starts = self.run_whole()

        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertEqual(starts, ["measured", "declared", "quick"])
        with open(self.cost_data()) as f:
            lines = f.read().splitlines()
        self.assertEqual(lines[0], "Measured.Case 3 40.5", "ctest's own times stay")
        self.assertEqual(sorted(lines[1:4]),
                         ["Declared.Slow 1 1.500", "Quick.One 1 0.010", "Quick.Two 1 0.020"])
        self.assertEqual(lines[4:], ["---", "Quick.Two"], "the failed tests stay listed")

    def test_a_failing_run_fails_and_names_its_command(self):
        self.add_program("passes", [("Passes.Case", "Passes.Case", "0.1", None)])
        self.add_program("fails", [("Fails.Case", "Fails.Case", "0.1", None)], status=1)

        done, starts = self.run_whole()

        self.assertEqual(done.returncode, 1)
        self.assertEqual(sorted(starts), ["fails", "passes"])
        self.assertIn("whole run FAILED (1): fails", done.stdout)
        self.assertIn("--gtest_random_seed=7", done.stdout)
        self.assertNotIn("--gtest_output", done.stdout, "the repeat command writes no report")
        with open(self.cost_data()) as f:
            self.assertEqual(sorted(f.read().splitlines()),
                             ["---", "Fails.Case 1 0.100", "Passes.Case 1 0.100"])


if __name__ == "__main__":
    unittest.main()
