// The home feed's row heights end to end: the executable, headless, against
// the sample server, driven by tests/app/scripts/home/rows-*.qds. A row is
// as high on a fresh login (no picture in any cache yet), on the next start
// (the cached feed, its pictures cached too) and after a video closes (the
// play count reloads the table with every picture at hand): the pictures sit
// in boxes of their own size, so a picture's natural size never stretches a
// row into a blank band.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/host/AppRun.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qd::test::AppRun;
using qd::test::SampleServer;
using qd::test::scriptFile;

// Heights of the home feed's rows by their headline (the longest text a row
// shows: a news title, a video title).
using RowHeights = std::map<std::string, double>;

struct DumpLine {
    std::size_t depth = 0;
    std::string className;
    double height = 0;
    std::vector<std::string> texts;
    bool hidden = false;
};

// One line of a `dump`: "<indent>Class {{x, y}, {w, h}} "text" #id hidden".
std::optional<DumpLine> readDumpLine(const std::string& line) {
    DumpLine read;
    read.depth = line.find_first_not_of(' ');
    if (read.depth == std::string::npos) return std::nullopt;
    auto nameEnd = line.find(' ', read.depth);
    auto frame = line.find("{{", read.depth);
    if (nameEnd == std::string::npos || frame != nameEnd + 1) return std::nullopt;
    read.className = line.substr(read.depth, nameEnd - read.depth);
    double x = 0, y = 0, width = 0;
    if (std::sscanf(line.c_str() + frame, "{{%lf, %lf}, {%lf, %lf}}", &x, &y, &width, &read.height) != 4)
        return std::nullopt;
    auto frameEnd = line.find("}}", frame);
    for (auto open = line.find('"', frameEnd); open != std::string::npos; open = line.find('"', open)) {
        auto close = line.find('"', open + 1);
        if (close == std::string::npos) break;
        read.texts.push_back(line.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    read.hidden = line.size() >= 7 && line.compare(line.size() - 7, 7, " hidden") == 0;
    return read;
}

// The rows of the home table in every dump of the log: the news and video
// cells on screen, each by its headline. A row dumped twice must have kept
// its height.
RowHeights rowsDumped(const std::string& log) {
    RowHeights rows;
    std::vector<DumpLine> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (auto read = readDumpLine(line)) lines.push_back(*read);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const DumpLine& cell = lines[i];
        if (cell.hidden || (cell.className != "QXMain_RootNewCell" && cell.className != "QXMain_RootVideoCell"))
            continue;
        std::string headline;
        for (std::size_t j = i + 1; j < lines.size() && lines[j].depth > cell.depth; ++j)
            for (const auto& text : lines[j].texts)
                if (text.size() > headline.size()) headline = text;
        auto [at, fresh] = rows.emplace(headline, cell.height);
        EXPECT_TRUE(fresh || at->second == cell.height)
            << headline << " is " << at->second << " and then " << cell.height << " points high";
    }
    return rows;
}

class HomeFeedRowsRunTest : public qd::test::PlatformTest {};

TEST_F(HomeFeedRowsRunTest, RowsKeepTheirHeightsOnTheNextStartAndAfterAVideoCloses) {
    SampleServer server;
    AppRun run(home() / "run", server);
    const std::string shots = run.snapshotFolder().string();

    // A fresh login: the feed comes from the server, no picture is cached yet.
    ASSERT_EQ(run.runScript(AppRun::logInSteps() +
                                scriptFile("home/rows-downwards", {{"shots", shots}, {"name", "first"}}) + "quit\n",
                            180),
              0)
        << run.logText();
    const RowHeights first = rowsDumped(run.logText());
    // Four news rows (the first one large), a row of one video and two rows of two.
    ASSERT_EQ(first.size(), 7u) << run.logText();

    // The next start on the same home: the cached feed and its cached
    // pictures, then the refresh; then a video played and closed.
    const std::string steps = scriptFile("home/rows-downwards", {{"shots", shots}, {"name", "second"}}) +
                              scriptFile("home/close-a-video") +
                              scriptFile("home/rows-upwards", {{"shots", shots}, {"name", "closed"}}) + "quit\n";
    ASSERT_EQ(run.runScript(steps, 240), 0) << run.logText();
    const std::string log = run.logText();
    const auto closed = log.find("tap #video.closeButton");
    ASSERT_NE(closed, std::string::npos) << log;
    EXPECT_GE(server.requests("log/uploadVideoLog").count(), 1u) << "the closed video was counted";

    struct Phase {
        const char* name;
        RowHeights rows;
    } phases[] = {
        {"the next start", rowsDumped(log.substr(0, closed))},
        {"after the video closed", rowsDumped(log.substr(closed))},
    };
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        EXPECT_EQ(phase.rows.size(), first.size());
        for (const auto& [headline, height] : phase.rows) {
            auto before = first.find(headline);
            ASSERT_NE(before, first.end()) << "a row the first start did not show: " << headline;
            EXPECT_EQ(height, before->second) << headline;
        }
    }
}

}  // namespace
