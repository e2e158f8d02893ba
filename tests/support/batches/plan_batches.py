#!/usr/bin/env python3
"""Plans the batches of one test program for ctest.

    plan_batches.py PROGRAM NAME OUT_DIR BATCH_SIZE TIMEOUT LAUNCHER ENV...

Lists the program's cases (--gtest_list_tests), groups whole suites into
batches of about BATCH_SIZE cases (a larger suite is cut into pieces), and
writes OUT_DIR/<NAME>.ctest.cmake: one ctest test per batch that runs
LAUNCHER on a file naming the batch's cases. Each case of a batch runs in one
process: start-up and exit (loading, sanitizers, the leak check) are paid
once per batch instead of once per case.

A case that needs a process of its own (process-wide state it cannot reset)
ends its suite's or its own name with "OwnProcess"; it becomes a batch of
one. Disabled cases are left out, as GoogleTest leaves them out.

Batches are also kept to about BATCH_SECONDS by the durations the launcher
noted in the last run (OUT_DIR/<NAME>.durations). The program's cases are
listed once per build of it; the plan is made again when the durations or
the listing are newer than it."""

import os
import re
import subprocess
import sys
from pathlib import Path

OWN_PROCESS = re.compile(r"OwnProcess$")
# A batch's cases together take at most this long, by their last run.
BATCH_SECONDS = 60


def list_cases(program):
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    listing = subprocess.run([program, "--gtest_list_tests"], env=env, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True, timeout=120)
    if listing.returncode != 0:
        raise RuntimeError(f"{program} --gtest_list_tests failed ({listing.returncode}):\n{listing.stderr}")
    suites = []
    for line in listing.stdout.splitlines():
        if not line.strip() or line.startswith("Running main()"):
            continue
        if not line.startswith(" "):
            suites.append((line.split()[0].rstrip("."), []))
        elif suites:
            suites[-1][1].append(line.split()[0])
    return [(suite, [case for case in cases if not case.startswith("DISABLED_")])
            for suite, cases in suites if not suite.startswith("DISABLED_") and "/DISABLED_" not in suite]


def plan(suites, size, durations=None, budget=BATCH_SECONDS):
    """Batches as lists of (suite, case), whole suites together where they fit:
    at most `size` cases, and at most `budget` seconds by the cases' last
    known durations (seconds by "Suite.Case"), so that slow cases (a whole
    application run each) do not queue up behind each other in one process."""
    durations = durations or {}

    def cost(cases):
        return sum(durations.get(f"{suite}.{case}", 0) for suite, case in cases)

    def fits(batch, more):
        # A single case slower than the budget still makes a batch of its own.
        return len(batch) + len(more) <= size and (cost(batch) + cost(more) <= budget or
                                                   (not batch and len(more) == 1))

    batches, current = [], []
    for suite, cases in suites:
        alone = [(suite, case) for case in cases if OWN_PROCESS.search(suite) or OWN_PROCESS.search(case)]
        shared = [(suite, case) for case in cases if (suite, case) not in alone]
        batches.extend([case] for case in alone)
        if current and not fits(current, shared):
            batches.append(current)
            current = []
        if fits(current, shared):
            current.extend(shared)
            continue
        for case in shared:
            if current and not fits(current, [case]):
                batches.append(current)
                current = []
            current.append(case)
    if current:
        batches.append(current)
    return batches


def read_durations(path):
    durations = {}
    if path.exists():
        for line in path.read_text().splitlines():
            case, _, milliseconds = line.rpartition(" ")
            if case and milliseconds.isdigit():
                durations[case] = int(milliseconds) / 1000
    return durations


def batch_name(program_name, batch, index, counts):
    suites = list(dict.fromkeys(suite for suite, _ in batch))
    if len(batch) == 1 and counts[suites[0]] > 1:
        return f"{program_name}.{suites[0]}.{batch[0][1]}"
    name = f"{program_name}.{suites[0]}"
    if len(suites) > 1:
        name += f"+{len(suites) - 1}"
    elif len(batch) < counts[suites[0]]:
        name += f".{index}"
    return name


def cmake_quote(text):
    return "[==[" + text + "]==]"


def main():
    program, program_name, out_dir, size, timeout, launcher, *environment = sys.argv[1:]
    out_dir = Path(out_dir)
    out = out_dir / f"{program_name}.ctest.cmake"
    listing = out_dir / f"{program_name}.cases"
    durations_file = out_dir / f"{program_name}.durations"
    # The program's list of cases is asked for once per build of it; the plan
    # is made again when the cases' durations of the last run are newer.
    if not listing.exists() or listing.stat().st_mtime < Path(program).stat().st_mtime:
        suites = list_cases(program)
        listing.write_text("".join(f"{suite} {' '.join(cases)}\n" for suite, cases in suites))
    inputs = [listing, Path(__file__)] + ([durations_file] if durations_file.exists() else [])
    # A plan made for another batch size or time-out is made again, however new it is.
    signature = f"# {size} cases and {timeout} s per batch"
    if (out.exists() and out.stat().st_mtime >= max(path.stat().st_mtime for path in inputs)
            and out.read_text().startswith(signature + "\n")):
        return
    suites = [(line.split()[0], line.split()[1:]) for line in listing.read_text().splitlines() if line.strip()]
    counts = {suite: len(cases) for suite, cases in suites}
    lists = out_dir / f"{program_name}.batches"
    lists.mkdir(parents=True, exist_ok=True)
    for old in lists.glob("*.txt"):
        old.unlink()
    lines = [signature]
    pieces = {}
    durations = read_durations(durations_file)
    if durations:
        # Only the last duration of each case is kept (before the plan is written, so the plan stays newer).
        durations_file.write_text("".join(f"{case} {round(seconds * 1000)}\n" for case, seconds in durations.items()))
    for number, batch in enumerate(plan(suites, int(size), durations), start=1):
        first_suite = batch[0][0]
        pieces[first_suite] = pieces.get(first_suite, 0) + 1
        name = batch_name(program_name, batch, pieces[first_suite], counts)
        case_file = lists / f"{number:03}.txt"
        case_file.write_text("".join(f"{suite}.{case}\n" for suite, case in batch))
        labels = [program_name, *dict.fromkeys(suite for suite, _ in batch)]
        lines.append(f"add_test({cmake_quote(name)} {cmake_quote(sys.executable)} {cmake_quote(launcher)} "
                     f"{cmake_quote(program)} {cmake_quote(str(case_file))} {cmake_quote(str(durations_file))})")
        lines.append(f"set_tests_properties({cmake_quote(name)} PROPERTIES TIMEOUT {timeout} "
                     f"LABELS {cmake_quote(';'.join(labels))} "
                     f"ENVIRONMENT {cmake_quote(';'.join(environment))})")
    temporary = out.with_suffix(".tmp")
    temporary.write_text("\n".join(lines) + "\n")
    temporary.replace(out)


if __name__ == "__main__":
    main()
