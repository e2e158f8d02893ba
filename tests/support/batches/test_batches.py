#!/usr/bin/env python3
"""The batch launcher and planner: a case's verdict stays its own inside a
batch (failures, crashes, hangs, a failure at exit), and the plan keeps
suites together, cuts large ones and leaves cases that ask for it alone."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import plan_batches  # noqa: E402

FAKE = str(HERE / "fake_gtest_program.py")


def launch(cases, without=(), **env):
    """Runs the launcher on the fake program; `without` names variables taken out of its environment.
    The digest of failures goes to the caller's QD_TEST_FAILURE_DIGEST only when it names one: the
    fake program's planted failures are no failures of the run that tests the launcher."""
    base = {name: value for name, value in os.environ.items()
            if name not in without and name != "QD_TEST_FAILURE_DIGEST"}
    with tempfile.TemporaryDirectory() as folder:
        case_file = Path(folder) / "cases.txt"
        case_file.write_text("".join(case + "\n" for case in cases))
        verdicts, runs = Path(folder) / "verdicts", Path(folder) / "runs"
        result = subprocess.run(
            [sys.executable, str(HERE / "run_batch.py"), FAKE, str(case_file)],
            env=dict(base, QD_TEST_VERDICTS=str(verdicts), FAKE_RUN_LOG=str(runs), **env),
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=120)
        found = {}
        for line in verdicts.read_text().splitlines() if verdicts.exists() else []:
            _, case, verdict = line.split(" ", 2)
            found[case] = verdict
        processes = [line.split() for line in runs.read_text().splitlines()]
        return result.returncode, found, processes, result.stdout


class LauncherTest(unittest.TestCase):
    def test_verdicts_per_case(self):
        table = [
            # (cases, exit code, verdicts that are not OK, processes)
            (["S.APasses", "S.BPasses", "S.CPasses"], 0, {},
             [["S.APasses", "S.BPasses", "S.CPasses"]]),
            (["S.APasses", "S.BFails", "S.CPasses"], 1, {"S.BFails": "FAILED"},
             [["S.APasses", "S.BFails", "S.CPasses"]]),
            # The rest of the batch runs again after a crash, and still gets its verdicts.
            (["S.APasses", "S.BCrashes", "S.CPasses", "S.DFails"], 1, {"S.BCrashes": "CRASHED", "S.DFails": "FAILED"},
             [["S.APasses", "S.BCrashes", "S.CPasses", "S.DFails"], ["S.CPasses", "S.DFails"]]),
            (["S.ACrashes"], 1, {"S.ACrashes": "CRASHED"}, [["S.ACrashes"]]),
            # A failure at exit is laid on the case that causes it, found by running each alone.
            (["S.APasses", "S.BLeaksAtExit", "S.CPasses"], 1, {"S.BLeaksAtExit": "FAILED AT EXIT"},
             [["S.APasses", "S.BLeaksAtExit", "S.CPasses"], ["S.APasses"], ["S.BLeaksAtExit"], ["S.CPasses"]]),
        ]
        for cases, code, failures, processes in table:
            with self.subTest(cases=cases):
                returned, verdicts, ran, output = launch(cases)
                self.assertEqual(returned, code, output)
                self.assertEqual({case: verdict for case, verdict in verdicts.items() if verdict != "OK"}, failures)
                self.assertEqual(sorted(verdicts), sorted(cases))
                self.assertEqual(ran, processes)
                for case, verdict in failures.items():
                    self.assertIn(f"[ BATCH    ] {verdict}: {case}", output)

    def test_the_summary_repeats_a_failing_cases_output(self):
        _, _, _, output = launch(["S.APasses", "S.BFails"])
        summary = output[output.index("[ BATCH    ] 2 cases, 1 passed"):]
        self.assertIn("Expected: the output of S.BFails", summary)
        self.assertNotIn("S.APasses", summary)

    def test_the_digest_names_each_failed_case_with_its_failure_lines_only(self):
        with tempfile.TemporaryDirectory() as folder:
            digest = Path(folder) / "failures.txt"
            launch(["S.APasses", "S.BFails", "S.CCrashes"], QD_TEST_FAILURE_DIGEST=str(digest))
            lines = digest.read_text().splitlines()
        self.assertIn("fake_gtest_program.py FAILED: S.BFails", lines)
        self.assertIn("    fake.cpp:1: Failure", lines)
        self.assertIn("    Expected: the output of S.BFails", lines)
        self.assertIn("fake_gtest_program.py CRASHED: S.CCrashes", lines)
        self.assertFalse(any("S.APasses" in line for line in lines))

    def test_a_case_without_a_verdict_in_time_is_hung_and_the_rest_runs(self):
        returned, verdicts, ran, output = launch(["S.AHangs", "S.BPasses"], QD_CASE_TIMEOUT="1")
        self.assertEqual(returned, 1, output)
        self.assertEqual(verdicts, {"S.AHangs": "HUNG", "S.BPasses": "OK"})
        self.assertEqual(ran, [["S.AHangs", "S.BPasses"], ["S.BPasses"]])

    def test_the_program_runs_without_the_symbolizer_unless_asked_for(self):
        table = [
            # (ASAN_OPTIONS given to the launcher, or None; what the program sees)
            (None, "symbolize=0"),
            ("detect_leaks=1:abort_on_error=1", "detect_leaks=1:abort_on_error=1:symbolize=0"),
            ("detect_leaks=1:symbolize=1", "detect_leaks=1:symbolize=1"),
        ]
        for given, seen in table:
            with self.subTest(given=given):
                env = {} if given is None else {"ASAN_OPTIONS": given}
                _, _, _, output = launch(["S.AShowsOptions"], without=("ASAN_OPTIONS",), **env)
                self.assertIn(f"ASAN_OPTIONS={seen}\n", output)

    @unittest.skipUnless(shutil.which("cc") and shutil.which("addr2line") and shutil.which("nm"), "no C toolchain")
    def test_the_summary_names_the_function_and_line_of_an_unsymbolized_frame(self):
        with tempfile.TemporaryDirectory() as folder:
            source, program = Path(folder) / "planted.c", Path(folder) / "planted"
            source.write_text("int plantedFault(void) { return 42; }\nint main(void) { return plantedFault(); }\n")
            subprocess.run(["cc", "-g", "-O0", "-o", str(program), str(source)], check=True)
            symbols = subprocess.run(["nm", str(program)], stdout=subprocess.PIPE, text=True, check=True).stdout
            address = next(line.split()[0] for line in symbols.splitlines() if line.endswith(" plantedFault"))
            frame = f"{program}+0x{int(address, 16):x}"
            _, verdicts, _, output = launch(["S.ACrashes"], FAKE_FRAME=frame)
        self.assertEqual(verdicts, {"S.ACrashes": "CRASHED"})
        summary = output[output.index("[ BATCH    ] 1 cases, 0 passed"):]
        self.assertRegex(summary, rf"#1 0x55d0c0ffee00 in plantedFault {re.escape(str(source))}:1 \({re.escape(frame)}\)")

    def test_a_long_case_that_reports_progress_is_not_hung(self):
        returned, verdicts, _, output = launch(["S.AReports"], QD_CASE_TIMEOUT="1")
        self.assertEqual(returned, 0, output)
        self.assertEqual(verdicts, {"S.AReports": "OK"})


class PlanTest(unittest.TestCase):
    def test_batches(self):
        slow = {f"Slow.Case{i}": 40 for i in range(4)}
        table = [
            # (suites with their case counts, batch size, durations of the last run, batch sizes planned)
            ([("A", 3), ("B", 3), ("C", 3)], 6, {}, [6, 3]),
            ([("A", 2), ("Big", 13), ("C", 1)], 5, {}, [2, 5, 5, 4]),
            ([("A", 5)], 5, {}, [5]),
            # Slow cases are kept to about a minute a batch, fast ones still fill theirs.
            ([("A", 2), ("Slow", 4), ("C", 3)], 24, slow, [2, 1, 1, 1, 4]),
        ]
        for suites, size, durations, sizes in table:
            with self.subTest(suites=suites, size=size):
                listed = [(suite, [f"Case{i}" for i in range(count)]) for suite, count in suites]
                batches = plan_batches.plan(listed, size, durations)
                self.assertEqual([len(batch) for batch in batches], sizes)
                self.assertEqual(sum(batches, []), [(s, c) for s, cases in listed for c in cases])

    def test_a_case_that_asks_for_its_own_process_is_alone(self):
        listed = [("A", ["One", "TwoOwnProcess", "Three"]), ("BOwnProcess", ["X", "Y"])]
        batches = plan_batches.plan(listed, 10)
        self.assertIn([("A", "TwoOwnProcess")], batches)
        self.assertIn([("BOwnProcess", "X")], batches)
        self.assertIn([("BOwnProcess", "Y")], batches)
        self.assertIn([("A", "One"), ("A", "Three")], batches)


if __name__ == "__main__":
    unittest.main()
