#!/usr/bin/env python3
"""A stand-in test program for the launcher's own tests: it speaks
GoogleTest's output for the cases of --gtest_filter (a ':'-separated list),
and each case does what its name says:

    ...Passes        passes
    ...Fails         fails with a message
    ...Crashes       aborts the process in the middle of the case, with a
                     sanitizer's frame $FAKE_FRAME ("object+0xoffset") when set
    ...Hangs         never ends
    ...Reports       passes after 2.4 s, saying how far it got every 0.4 s
    ...LeaksAtExit   passes, but the process fails on its way out (as the leak check does)
    ...ShowsOptions  passes, printing the ASAN_OPTIONS it was given

Every case it starts is appended to $FAKE_RUN_LOG, one line a process."""

import os
import sys
import time

cases = next(arg for arg in sys.argv[1:] if arg.startswith("--gtest_filter=")).split("=", 1)[1].split(":")
log = os.environ.get("FAKE_RUN_LOG")
if log:
    with open(log, "a") as file:
        file.write(" ".join(cases) + "\n")
failing_exit = False
for case in cases:
    print(f"[ RUN      ] {case}", flush=True)
    if case.endswith("Fails"):
        print(f"fake.cpp:1: Failure\nExpected: the output of {case}", flush=True)
        print(f"[  FAILED  ] {case} (1 ms)", flush=True)
        continue
    if case.endswith("Crashes"):
        print(f"==1==ERROR: AddressSanitizer: heap-use-after-free in {case}", flush=True)
        if os.environ.get("FAKE_FRAME"):
            print(f"    #1 0x55d0c0ffee00  ({os.environ['FAKE_FRAME']})", flush=True)
        os.abort()
    if case.endswith("Hangs"):
        while True:
            time.sleep(3600)
    if case.endswith("Reports"):
        for step in range(6):
            time.sleep(0.4)
            print(f"step {step} of {case}", flush=True)
    if case.endswith("ShowsOptions"):
        print(f"ASAN_OPTIONS={os.environ.get('ASAN_OPTIONS', '')}", flush=True)
    failing_exit = failing_exit or case.endswith("LeaksAtExit")
    print(f"[       OK ] {case} (0 ms)", flush=True)
if failing_exit:
    print("==1==ERROR: LeakSanitizer: detected memory leaks", flush=True)
    sys.exit(23)
sys.exit(1 if any(case.endswith("Fails") for case in cases) else 0)
