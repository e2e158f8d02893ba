// Where a test process's time goes, for the test-time measure
// (tools/bench/test-time): ages of the process, in seconds since the
// kernel's start time of the process (so dynamic loading, sanitizer start-up
// and static initialisers count), at a case's start, at the end of its
// fixture's set-up and at its end. With QD_TEST_TIMING=<file> every test
// program appends one line per case to the file (timing/CaseTimingListener.cpp):
//
//   <Suite.Case> <started> <set up> <ended> <process id>
//
// Cases run in batches, many to a process: the first case's start holds the
// process's start-up, and the process id groups the cases of one process.
#pragma once

namespace qd::test::timing {

// Seconds since the kernel started this process (10 ms steps).
double processAge();
// Fixtures call this when their set-up is done; the last call before the body counts.
void markSetUpDone();
// The age at the last markSetUpDone(), 0 when there was none.
double setUpDoneAge();
void clearSetUpDone();

}  // namespace qd::test::timing
