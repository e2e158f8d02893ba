// A run of the executable whose requests of one path the sample server
// holds (tests/support/HeldReplies.h): the test lets one held answer go as
// each of the given steps starts, so the steps before it act while the
// request is out, however long they take on a loaded machine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Format.h"
#include "tests/platform/host/AppRun.h"
#include "tests/platform/host/ScriptFile.h"
#include "tests/support/HeldReplies.h"

namespace qd::test {

// Starts the steps, lets one held answer of the path go as each of the
// steps `releasing` starts (the first line that is exactly it), and waits
// for the run's end: its exit code, as AppRun::waitForExit gives it.
inline int runReleasing(AppRun& app, const SampleServer& server, const std::string& steps, std::string_view path,
                        const std::vector<std::string>& releasing) {
    if (app.start(steps) <= 0) return -1;
    for (const auto& step : releasing) {
        const int line = lineOf(steps, step);
        EXPECT_GT(line, 0) << step;
        if (!app.logShows(fnd::format("script line %d:", line), 240)) return app.waitForExit(0);
        EXPECT_EQ(releaseHeld(server, path), 1) << step;
    }
    return app.waitForExit(240);
}

}  // namespace qd::test
