#!/usr/bin/env python3
"""Runs one batch of a test program's cases in as few processes as it can.

    run_batch.py PROGRAM CASE_FILE [DURATIONS_FILE]

CASE_FILE names the cases, one "Suite.Case" a line (plan_batches.py writes
it). They run in one process. Every case still gets a verdict of its own:

- a case that fails is named in the summary at the end, with its output;
- a case that brings its process down (a crash, a sanitizer's report, no
  verdict within QD_CASE_TIMEOUT seconds, 300 by default) is named as such,
  and the cases after it run again in a new process;
- a process that fails after every case passed (the leak check at exit, a
  crash in a static destructor) runs each case again alone, so that the
  leak or crash is laid at the door of the case that causes it.

The program runs with the sanitizers' symbolizer off (symbolize=0, unless
ASAN_OPTIONS chooses): it would read the debug information of every loaded
object at the leak check of every exit, a second of CPU per process, only to
match the suppressions, which name libraries and need no symbols. A report
then names its frames by object and offset; the summary at the end gives the
failing cases' output with those frames turned into functions and lines.

The batch passes only when every case passed. With QD_TEST_VERDICTS=<file>
each case's verdict is appended to the file ("<program> <case> <verdict>").
Each case's duration is appended to DURATIONS_FILE ("<case> <ms>"), from
which the next plan keeps slow cases apart. With QD_TEST_FAILURE_DIGEST=<file>
each failed case's verdict and the lines that say why (gtest's failures, or
the end of its output when it crashed) are appended to the file, which
scripts/test prints last: a long run's log may be cut in the middle, where
ctest puts a failing batch's output.
"""

import collections
import os
import re
import selectors
import subprocess
import sys
import time
from pathlib import Path

RUN = re.compile(r"^\[ RUN      \] (\S+)")
DURATIONS_FILE = None
ENDED = re.compile(r"^\[ +(OK|FAILED|SKIPPED) +\] (\S+) \((\d+) ms\)")
# A frame of an unsymbolized sanitizer report: "    #3 0x7f12…  (/lib/libx.so+0x1a2b)".
FRAME = re.compile(r"^(\s*#\d+ 0x[0-9a-f]+) +\(([^()+]+)\+(0x[0-9a-f]+)\)(.*)$")


class Outcome:
    def __init__(self):
        self.verdicts = {}  # case -> OK, FAILED, SKIPPED, CRASHED, HUNG
        self.output = {}    # case -> its lines
        self.exit_code = 0
        self.tail = []      # lines after the last case


def case_timeout():
    return float(os.environ.get("QD_CASE_TIMEOUT", "300"))


def note_duration(case, milliseconds):
    """Appended as each case ends, so that a batch ctest had to kill still leaves what it learnt."""
    if DURATIONS_FILE:
        with open(DURATIONS_FILE, "a", encoding="utf-8") as file:
            file.write(f"{case} {milliseconds}\n")


def program_environment():
    """The test's environment with the symbolizer off, unless ASAN_OPTIONS already chooses."""
    env = dict(os.environ)
    options = env.get("ASAN_OPTIONS", "")
    if "symbolize=" not in options:
        env["ASAN_OPTIONS"] = f"{options}:symbolize=0" if options else "symbolize=0"
    return env


def symbolized(lines):
    """The lines with each unsymbolized frame given its function and source line
    (addr2line, once per object); frames it cannot place are left as they are."""
    frames = [FRAME.match(line) for line in lines]
    offsets = collections.defaultdict(list)
    for frame in frames:
        if frame and os.path.isfile(frame.group(2)) and frame.group(3) not in offsets[frame.group(2)]:
            offsets[frame.group(2)].append(frame.group(3))
    places = {}
    for module, addresses in offsets.items():
        try:
            answer = subprocess.run(["addr2line", "-f", "-C", "-e", module, *addresses], stdout=subprocess.PIPE,
                                    stderr=subprocess.DEVNULL, text=True, timeout=120).stdout.splitlines()
        except (OSError, subprocess.SubprocessError):
            continue
        # Two lines an address: the function, then file:line ("??" when unknown).
        for address, function, where in zip(addresses, answer[0::2], answer[1::2]):
            if function != "??" or not where.startswith("??"):
                places[(module, address)] = f"in {function} {where}"
    result = []
    for line, frame in zip(lines, frames):
        place = frame and places.get((frame.group(2), frame.group(3)))
        result.append(f"{frame.group(1)} {place} ({frame.group(2)}+{frame.group(3)}){frame.group(4)}" if place
                      else line)
    return result


def run(program, cases):
    """Runs the cases in one process, streaming its output; stops at the first case without a verdict."""
    outcome = Outcome()
    command = [program, "--gtest_filter=" + ":".join(cases), "--gtest_color=no"]
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                               env=program_environment())
    selector = selectors.DefaultSelector()
    selector.register(process.stdout, selectors.EVENT_READ)
    current = None
    pending = b""
    last_progress = time.monotonic()
    hung = False
    while True:
        # Looked at often enough that a case is cut soon after its silence
        # runs out, however it spaces its lines.
        if not selector.select(timeout=min(1.0, case_timeout() / 4)):
            if current and time.monotonic() - last_progress > case_timeout():
                hung = True
                process.kill()
                break
            continue
        chunk = os.read(process.stdout.fileno(), 65536)
        if not chunk:
            break
        # Any line is a sign of life: a long case that reports is not hung.
        last_progress = time.monotonic()
        sys.stdout.buffer.write(chunk)
        sys.stdout.flush()
        pending += chunk
        *lines, pending = pending.split(b"\n")
        for raw in lines:
            line = raw.decode("utf-8", "replace")
            started = RUN.match(line)
            ended = ENDED.match(line)
            if started:
                current = started.group(1)
                outcome.output[current] = []
            if current:
                outcome.output[current].append(line)
            else:
                outcome.tail.append(line)
            if ended and ended.group(2) == current:
                outcome.verdicts[current] = ended.group(1)
                note_duration(current, int(ended.group(3)))
                current = None
    process.stdout.close()
    outcome.exit_code = process.wait()
    if current:
        outcome.verdicts[current] = "HUNG" if hung else "CRASHED"
    return outcome


def why(lines, limit=24):
    """The lines of a case's output that say why it failed: each gtest failure
    and what follows it up to the next log line, or the output's end."""
    picked, inside = [], False
    for line in lines:
        # The application's own word on a script that failed (end-to-end runs).
        if re.search(r"script line \d+ failed|visible texts:", line):
            picked.append(line)
            continue
        if ": Failure" in line:
            inside = True
        elif inside and re.match(r"^(\d{4}-\d\d-\d\d |\[ )", line):
            inside = False
        if inside:
            picked.append(line)
    return (picked or lines[-limit:])[:limit]


def digest(program, failed, verdicts, output):
    path = os.environ.get("QD_TEST_FAILURE_DIGEST")
    if not path or not failed:
        return
    with open(path, "a", encoding="utf-8") as file:
        for case in failed:
            file.write(f"{Path(program).name} {verdicts.get(case, 'NOT RUN')}: {case}\n")
            for line in why(output.get(case, [])):
                file.write(f"    {line}\n")


def record(program, verdicts):
    path = os.environ.get("QD_TEST_VERDICTS")
    if not path:
        return
    with open(path, "a", encoding="utf-8") as file:
        for case, verdict in verdicts.items():
            file.write(f"{Path(program).name} {case} {verdict}\n")


def main():
    program, case_file = sys.argv[1:3]
    global DURATIONS_FILE
    DURATIONS_FILE = sys.argv[3] if len(sys.argv) > 3 else None
    cases = [line.strip() for line in Path(case_file).read_text().splitlines() if line.strip()]
    verdicts, output = {}, {}
    left = list(cases)
    exit_failures = []
    while left:
        outcome = run(program, left)
        verdicts.update(outcome.verdicts)
        output.update(outcome.output)
        ran = [case for case in left if case in outcome.verdicts]
        if not ran:
            # Not even one case began: the program itself cannot start.
            for case in left:
                verdicts[case] = "CRASHED"
                output[case] = outcome.tail
            break
        left = [case for case in left if case not in outcome.verdicts]
        passed = all(outcome.verdicts[case] in ("OK", "SKIPPED") for case in ran)
        if outcome.exit_code != 0 and passed and len(ran) > 1:
            exit_failures.append((ran, outcome.exit_code))
        elif outcome.exit_code != 0 and passed:
            verdicts[ran[0]] = "FAILED AT EXIT"
            output[ran[0]] = output.get(ran[0], []) + outcome.tail
    # Every case passed but a process failed on its way out: find who, one case a process.
    for group, code in exit_failures:
        print(f"\n[ BATCH    ] the process failed at exit (code {code}) after {len(group)} passing "
              "cases; each runs again alone", flush=True)
        blamed = False
        for case in group:
            alone = run(program, [case])
            if alone.exit_code != 0 or alone.verdicts.get(case) not in ("OK", "SKIPPED"):
                verdicts[case] = "FAILED AT EXIT" if alone.verdicts.get(case) in ("OK", "SKIPPED") else \
                    alone.verdicts.get(case, "CRASHED")
                output[case] = alone.output.get(case, []) + alone.tail
                blamed = True
        if not blamed:
            # Only together do they fail: an order dependence; the batch fails on the first.
            verdicts[group[0]] = "FAILED AT EXIT WITH OTHERS"
    record(program, verdicts)
    failed = [case for case in cases if verdicts.get(case) not in ("OK", "SKIPPED")]
    digest(program, failed, verdicts, output)
    print(f"\n[ BATCH    ] {len(cases)} cases, {len(cases) - len(failed)} passed", flush=True)
    for case in failed:
        print(f"[ BATCH    ] {verdicts.get(case, 'NOT RUN')}: {case}")
        for line in symbolized(output.get(case, [])):
            print(f"    {line}")
    sys.stdout.flush()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
