// The application executable itself, run headless as scripts and end-to-end
// tests run it: a script drives it, and it leaves its snapshot and exits 0.
#include <gtest/gtest.h>

#include <cairo.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "tests/platform/host/AppRun.h"
#include "tests/platform/host/ReleasingRun.h"
#include "tests/platform/host/ScriptFile.h"
#include "tests/platform/host/SnapshotPixels.h"
#include "tests/support/SampleServer.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {
namespace {

namespace fs = std::filesystem;

// An entry of the application's picture cache, as the cache writes it
// (stored now, so the start's pruning keeps it).
void writePictureCacheEntry(const fs::path& folder, const std::string& name, const std::string& key, std::size_t size) {
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << "QDIMG1\n"
                                                   << std::time(nullptr) << "\n"
                                                   << key.size() << "\n"
                                                   << key << std::string(size, '\x7f');
}

// The share of a PNG's pixels within 0.15 of the colour (0 when it does not decode).
double colourShare(const fs::path& png, double red, double green, double blue) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    std::size_t near = 0, all = 0;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        int width = cairo_image_surface_get_width(surface);
        int height = cairo_image_surface_get_height(surface);
        int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < width; ++x, ++all) {
                double r = ((row[x] >> 16) & 0xff) / 255.0, g = ((row[x] >> 8) & 0xff) / 255.0,
                       b = (row[x] & 0xff) / 255.0;
                if (std::abs(r - red) < 0.15 && std::abs(g - green) < 0.15 && std::abs(b - blue) < 0.15) ++near;
            }
        }
    }
    cairo_surface_destroy(surface);
    return all ? double(near) / double(all) : 0;
}

// The seconds the timed screens' clock (#remainingTime, "m:ss") showed in
// each `dump` of the log, in order.
std::vector<int> remainingTimesDumped(const std::string& log) {
    std::vector<int> seconds;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("#remainingTime") == std::string::npos) continue;
        auto open = line.find('"');
        int minutes = 0, rest = 0;
        if (open != std::string::npos && std::sscanf(line.c_str() + open + 1, "%d:%d", &minutes, &rest) == 2)
            seconds.push_back(minutes * 60 + rest);
    }
    return seconds;
}

class AppExecutableTest : public PlatformTest {};

// The login screen's button: its place on the screen and its colour.
constexpr double kLoginButtonX = 30, kLoginButtonY = 215;
const char* const kLoginButtonColour = "#23ACC4";

TEST_F(AppExecutableTest, RunsAScriptHeadlessAndWritesItsSnapshots) {
    AppRun app(home());
    fs::path during = home() / "during.png";
    fs::path atExit = home() / "exit.png";
    ASSERT_EQ(
        app.runScript("expect #loginButton 20\nsnapshot " + during.string() + "\nbackground\nforeground\ndump\nquit\n",
                      120, {"--snapshot", atExit.string()}),
        0)
        << app.logText();
    // Both pictures are the login screen as drawn: its button in its colour where the screen has it.
    for (const auto& png : {during, atExit})
        EXPECT_TRUE(showsColourAt(png, kLoginButtonX, kLoginButtonY, kLoginButtonColour));
    std::string log = app.logText();
    EXPECT_NE(log.find("****** QuorexDurel begin ******"), std::string::npos);
    EXPECT_NE(log.find("****** QuorexDurel end   ******"), std::string::npos);
    EXPECT_NE(log.find("Window"), std::string::npos) << "the dump of the view tree";
}

TEST_F(AppExecutableTest, RefusesBadScriptsAndOptions) {
    AppRun app(home());
    EXPECT_EQ(app.runScript("tap nothing\n", 60), 2) << app.logText();
    EXPECT_NE(app.logText().find("line 1: tap expects a quoted text"), std::string::npos) << app.logText();
    EXPECT_EQ(app.runScript("quit\n", 60, {"--bogus"}), 2) << app.logText();
    EXPECT_EQ(app.runScript("expect #loginButton 20\ntap \"没有这个按钮\"\nquit\n", 120), 1) << app.logText();
    // The failure explains itself: the step, what the screen showed, and a picture of it next to the script.
    EXPECT_NE(app.logText().find("script line 2 failed: tap \"没有这个按钮\""), std::string::npos) << app.logText();
    EXPECT_NE(app.logText().find("visible texts: \""), std::string::npos) << app.logText();
    EXPECT_TRUE(
        showsColourAt(app.scriptPath().string() + ".line-2.png", kLoginButtonX, kLoginButtonY, kLoginButtonColour));
}

// The run-loop time of a step's log line, in seconds of the day ("…12:00:01.250 … script line 2:").
double stepLoggedAt(const std::string& log, int line) {
    auto at = log.find(fnd::format("script line %d:", line));
    if (at == std::string::npos) return -1;
    auto lineStart = log.rfind('\n', at);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    int hours = 0, minutes = 0;
    double seconds = 0;
    if (std::sscanf(log.c_str() + lineStart, "%*d-%*d-%*d %d:%d:%lf", &hours, &minutes, &seconds) != 3) return -1;
    return hours * 3600.0 + minutes * 60.0 + seconds;
}

// A wait ends before the next step begins: the step after it runs in full
// (an expect that never holds fails; a second wait lasts its own seconds).
TEST_F(AppExecutableTest, AStepAfterAWaitRunsInFull) {
    AppRun app(home());
    struct Case {
        const char* script;
        int exitCode;
        int failedLine;  // 0: none
    };
    const Case cases[] = {
        {"expect #loginButton 20\nwait 0.5\nexpect \"不存在的文字\" 1\nquit\n", 1, 3},
        {"expect #loginButton 20\nwait 0.3\nexpect-not #loginButton 1\nquit\n", 1, 3},
        {"expect #loginButton 20\nwait 0.2\nwait 0.3\nexpect \"不存在的文字\" 1\nquit\n", 1, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app.runScript(c.script, 120), c.exitCode) << c.script << app.logText();
        EXPECT_NE(app.logText().find(fnd::format("script line %d failed", c.failedLine)), std::string::npos)
            << c.script << app.logText();
    }
    // The second wait lasts its own seconds.
    ASSERT_EQ(app.runScript("wait 0.2\nwait 2\nquit\n", 120), 0) << app.logText();
    double second = stepLoggedAt(app.logText(), 2), quit = stepLoggedAt(app.logText(), 3);
    ASSERT_GE(second, 0) << app.logText();
    ASSERT_GE(quit, 0) << app.logText();
    EXPECT_GE(quit - second + (quit < second ? 86400 : 0), 2.0 - 0.01) << app.logText();
}

TEST_F(AppExecutableTest, EndsCleanlyOnSigterm) {
    AppRun app(home());
    fs::path atExit = home() / "exit.png";
    ASSERT_GT(app.start("stay\n", {}, {"--snapshot", atExit.string()}), 0);
    ASSERT_TRUE(app.logShows("script line 1: stay", 120)) << app.logText();
    EXPECT_EQ(app.terminate(60), 0) << app.logText();
    EXPECT_TRUE(fs::exists(atExit));
}

TEST_F(AppExecutableTest, LogsInThroughTheLoginScreenShowsTheTabShellAndLogsOut) {
    SampleServer server;
    AppRun app(home(), server);  // no update alert over the login screen
    // The script expects the tab shell's tabs after the login and the login screen after the logout.
    ASSERT_EQ(app.runScript(scriptFile("account/log-in-and-out", {{"shots", app.snapshotFolder().string()}}), 120), 0)
        << app.logText();

    fnd::Value logins = server.requests("up5/user/login");
    ASSERT_EQ(logins.count(), 1u);
    EXPECT_EQ(logins.at(0)["data"]["uName"].text(), "13800138000");
    EXPECT_EQ(logins.at(0)["data"]["password"].text(), "123456") << "the corrected password";
    fnd::Value logouts = server.requests("up5/user/logout");
    ASSERT_EQ(logouts.count(), 1u);
    EXPECT_NE(logouts.at(0)["headers"]["usertoken"].stringValue().find("token"), std::string::npos)
        << "the logout carries the session's token";
    EXPECT_NE(app.logText().find("#nameTF"), std::string::npos) << "the login screen is back on top after the logout";
    EXPECT_EQ(app.logText().find("\"123456\""), std::string::npos) << "typed text (the password) never reaches the log";
    EXPECT_NE(app.logText().find("type (7 characters)"), std::string::npos) << "the step is logged by its length";
}

// A candidate registers a phone account with the code the server sent, logs
// in with it, changes the password, logs out, recovers the account with a
// new code and logs in with the new password. The codes are read from the
// server between runs of the application, as a person reads their messages;
// the last run has its own home, so the login screen offers nothing typed
// before. A new account has chosen no exam region: each login passes the
// region choice by its back button. QD_RENDER_SNAPSHOTS=<folder> keeps the screens' snapshots there.
TEST_F(AppExecutableTest, RegistersChangesAndRecoversAPasswordAndLogsInWithIt) {
    SampleServer server;
    AppRun app(home(), server);
    const std::string phone = "17712345678";
    fs::path shots = app.snapshotFolder();
    // "" while there is none ("(null)", a missing value's text, is six characters too).
    auto code = [&](const char* func) {
        fnd::Value issued = server.state()["handlers"]["accounts"]["codes"][std::string(func) + ":" + phone]["code"];
        return issued.isText() ? issued.text() : std::string();
    };
    auto run = [&](const std::string& name, std::map<std::string, std::string> values) {
        values["shots"] = shots.string();
        values["phone"] = phone;
        return app.runScript(scriptFile("account/" + name, values), 180);
    };

    ASSERT_EQ(run("register-code", {}), 0) << app.logText();
    ASSERT_EQ(code("1").size(), 6u) << app.logText();

    ASSERT_EQ(run("register-log-in-revise", {{"code", code("1")}}), 0) << app.logText();
    fnd::Value logins = server.requests("up5/user/login");
    ASSERT_EQ(logins.count(), 1u);
    ASSERT_EQ(server.requests("user/editPass").count(), 1u);

    ASSERT_EQ(run("log-out-recovery-code", {}), 0) << app.logText();
    ASSERT_EQ(server.requests("up5/user/logout").count(), 1u);
    ASSERT_EQ(code("2").size(), 6u) << app.logText();

    const std::string recoveryCode = code("2");
    app.useHome("app-again");
    ASSERT_EQ(run("recover-and-log-in", {{"code", recoveryCode}}), 0) << app.logText();
    logins = server.requests("up5/user/login");
    ASSERT_EQ(logins.count(), 2u);
    EXPECT_EQ(logins.at(1)["data"]["password"].text(), "third3");
    EXPECT_EQ(server.requests("user/backPass").at(0)["data"]["code"].text(), recoveryCode)
        << "the reset carries the code the server checked";
    EXPECT_EQ(server.state()["sessions"].count(), 1u) << "the last login opened a session";
    EXPECT_NE(app.logText().find("退出登录"), std::string::npos) << "the user centre shows after the last login";
}

// The older tile desktop as the first screen (a settings file names it): a
// first run shows the guide, whose login button leads to the login screen
// and, logged in, to the desktop; that run fetched the start data, so the
// next run opens with the welcome advertisement counting its seconds down
// on the skip button before the desktop shows. QD_RENDER_SNAPSHOTS=<folder>
// keeps the screens' snapshots there.
TEST_F(AppExecutableTest, TheDesktopsFirstRunShowsTheGuideAndTheNextTheWelcomeAdvertisement) {
    SampleServer server;
    AppRun app(home(), server);
    app.openOnDesktop(true);
    fs::path shots = app.snapshotFolder();
    std::map<std::string, std::string> values{{"shots", shots.string()}};
    app.startAsFirstRun(true);
    ASSERT_EQ(app.runScript(scriptFile("launch/guide-log-in-desktop", values), 120), 0) << app.logText();
    EXPECT_EQ(server.requests("system/startData").count(), 1u);
    EXPECT_EQ(server.requests("ad/picture").count(), 1u) << "the picture for the next start";

    app.startAsFirstRun(false);
    ASSERT_EQ(app.runScript(scriptFile("launch/welcome-advertisement", values), 120), 0) << app.logText();
    EXPECT_EQ(server.requests("system/startData").count(), 2u);
    EXPECT_EQ(server.requests("ad/picture").count(), 1u) << "the cached picture is not fetched again";
    // The welcome shows the advertisement's picture over the whole screen: its yellow button where the picture has it.
    EXPECT_TRUE(showsColourAt(shots / "launch-welcome.png", 100, 378, "#FED54F"));
}

// A candidate who is logged in gets a push through the sample server's
// control interface: its alert shows, "查看" opens the message and the read
// report reaches the server; then a banner's in-app command, sent through
// the facade as the home screen's banner sends it, opens its article.
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens' snapshots there.
TEST_F(AppExecutableTest, APushShowsItsAlertOpensItsMessageAndABannerCommandOpensItsScreen) {
    SampleServer server;
    AppRun app(home(), server);
    fs::path shots = app.snapshotFolder();
    const std::string script =
        scriptFile("common/log-in") + scriptFile("push/alert-message-and-banner-command", {{"shots", shots.string()}});
    ASSERT_GT(app.start(script), 0);
    // The push goes out once the candidate is in, as the product's server sends one.
    ASSERT_TRUE(eventually([&] { return server.requests("up5/user/login").count() > 0; }, 60)) << app.logText();
    fnd::Value message(fnd::Dictionary{{"type", 2},
                                       {"id", 7},
                                       {"title", "课程纠错已回复"},
                                       {"content", "您提交的课程纠错已有老师回复，点击查看"},
                                       {"isRead", false}});
    server.control("POST", "push", fnd::Value(fnd::Dictionary{{"message", message}}));
    ASSERT_EQ(app.waitForExit(180), 0) << app.logText();

    fnd::Value reads = server.requests("sysmsg/editRead");
    ASSERT_EQ(reads.count(), 1u) << app.logText();
    EXPECT_EQ(reads.at(0)["data"]["id"].integerValue(), 7);
    EXPECT_EQ(server.state()["handlers"]["sysmsg"]["reads"].at(0)["userId"].stringValue(), "10001");
    EXPECT_EQ(server.control("GET", "push")["sent"].count(), 1u);
    EXPECT_NE(app.logText().find("push channel open"), std::string::npos);
}

// A logged-in candidate opens the settings, sees what the cache holds,
// clears it, and binds a new phone number in the account security with the
// code the server sent (read between two runs, as a person reads a
// message); the menu then shows the number, and the server holds it.
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens' snapshots there.
TEST_F(AppExecutableTest, ClearsTheCacheInTheSettingsAndBindsAPhoneNumber) {
    SampleServer server;
    // A feed without pictures, so that the home tab adds nothing to the
    // picture cache whose size the settings show.
    fnd::Value noUpdate(
        fnd::Dictionary{{"body", fnd::Dictionary{{"respCode", "201"}, {"respDesc", "当前已是最新版本"}}}});
    fnd::Value emptyFeed(fnd::Dictionary{
        {"body", fnd::Dictionary{{"respCode", "000"}, {"respDesc", "成功"}, {"data", fnd::Dictionary{}}}}});
    AppRun app(home(), server);
    server.setScenario(
        fnd::Dictionary{{"replies", fnd::Dictionary{{"version/update", noUpdate}, {"index/newIndex", emptyFeed}}}});
    const std::string phone = "18612345678";
    fs::path shots = app.snapshotFolder();
    fnd::Value info = fnd::json::parse(fnd::readFile(fs::path(QD_SOURCE_DIR) / "resources/Info.json").value_or(""));
    const std::string version = "QuorexDurel v" + info["CFBundleShortVersionString"].stringValue();
    std::map<std::string, std::string> values{{"shots", shots.string()}, {"phone", phone}, {"version", version}};
    auto run = [&](const std::string& steps) { return app.runScript(steps, 180); };
    // One and a half megabytes of pictures.
    writePictureCacheEntry(app.appHome() / "Library/Caches/images", "a", "http://127.0.0.1/a.png", 1024 * 1024);
    writePictureCacheEntry(app.appHome() / "Library/Caches/images", "b", "http://127.0.0.1/b.png", 512 * 1024);

    ASSERT_EQ(run(scriptFile("common/log-in") + scriptFile("settings/clear-cache-ask-bind-code", values)), 0)
        << app.logText();
    fnd::Value issued = server.state()["handlers"]["accounts"]["codes"]["3:" + phone]["code"];
    ASSERT_TRUE(issued.isText()) << app.logText();
    EXPECT_TRUE(fs::is_empty(app.appHome() / "Library/Caches/images"));

    values["code"] = issued.text();
    ASSERT_EQ(run(scriptFile("settings/bind-phone", values)), 0) << app.logText();
    fnd::Value binds = server.requests("user/bind");
    ASSERT_EQ(binds.count(), 1u);
    EXPECT_EQ(binds.at(0)["data"]["uName"].text(), phone);
    EXPECT_EQ(server.requests("up5/user/login").count(), 1u) << "the second run kept the session";
    EXPECT_EQ(app.logText().find(issued.text() + "\""), std::string::npos) << "the typed code never reaches the log";
}

// A candidate opens the profile, renames themself and takes a new avatar from
// the sample pictures; once the server holds both, the next start opens the
// profile: both changes come back from the server. QD_RENDER_SNAPSHOTS=<folder>
// keeps the screens' snapshots there.
TEST_F(AppExecutableTest, ChangesTheNicknameAndTheAvatarAndSeesThemFromTheServer) {
    SampleServer server;
    AppRun app(home(), server);
    std::map<std::string, std::string> values{{"shots", app.snapshotFolder().string()}};
    ASSERT_GT(app.start(scriptFile("common/log-in") + scriptFile("profile/rename-and-new-avatar", values)), 0);
    // The upload goes out a second after the pick; the profile read again then
    // carries the new avatar's address, and the screen fetches the picture.
    auto newAvatarServed = [&] {
        const fnd::Value fetches = server.requests("user/picture");
        for (const auto& fetch : fetches.array())
            if (fetch["fields"]["name"].stringValue() == "10001-icon-1") return true;
        return false;
    };
    ASSERT_TRUE(eventually(newAvatarServed, 120)) << app.logText();
    ASSERT_EQ(app.terminate(30), 0) << app.logText();

    fnd::Value edits = server.requests("user/editInfo");
    ASSERT_EQ(edits.count(), 1u);
    EXPECT_EQ(edits.at(0)["data"]["nickname"].text(), "上岸达人");
    fnd::Value uploads = server.requests("user/uploadUserIcon");
    ASSERT_EQ(uploads.count(), 1u) << app.logText();
    EXPECT_EQ(uploads.at(0)["fields"]["type"].text(), "1");
    EXPECT_EQ(uploads.at(0)["files"].at(0)["filename"].text(), "123.jpg");

    ASSERT_EQ(app.runScript(scriptFile("profile/open-again", values), 180), 0) << app.logText();
    EXPECT_GE(server.requests("user/info").count(), 4u) << "each showing of the profile read it again";
    // The avatar is the picked photo: the flower's yellow heart in the middle of the round picture.
    EXPECT_TRUE(showsColourAt(app.snapshotFolder() / "profile-again.png", 45, 240, "#FFC300"));
}

// The home tab after a login: the feed of the sample server with its banner,
// feature tiles, column buttons, news rows and video rows; a column button
// opens the news screen on that column and a video its detail screen, and
// both lead back to the feed. QD_RENDER_SNAPSHOTS=<folder> keeps the
// screens' snapshots there.
TEST_F(AppExecutableTest, LoggedInTheHomeTabShowsTheFeedAndItsWaysOut) {
    SampleServer server;
    AppRun app(home(), server);
    fs::path shots = app.snapshotFolder();
    const std::string script =
        scriptFile("common/log-in") + scriptFile("home/feed-and-ways-out", {{"shots", shots.string()}});
    ASSERT_EQ(app.runScript(script, 120), 0) << app.logText();

    EXPECT_EQ(server.requests("index/newIndex").count(), 1u) << "one refresh at load, none on coming back";
    EXPECT_GE(server.requests("home/picture/banner-1").count(), 1u);
    EXPECT_GE(server.requests("home/picture/video-1").count(), 1u);
}

// 首页's first reading is slow; meanwhile the candidate logs out from 个人中心
// and logs in again. That reading, landing after its session ended, is
// dropped: the home tab reads its feed again for the new session, its
// header rests and a pull still asks the server.
TEST_F(AppExecutableTest, TheHomeFeedOutAsTheCandidateLogsOutAndInIsReadAgain) {
    SampleServer server;
    AppRun app(home(), server);
    qd::test::holdNextReplies(server, "index/newIndex", {qd::test::SampleReply::slow(0)});
    const std::string steps = scriptFile("common/log-in") +
                              "expect \"个人中心\" 10\n"
                              "tap \"个人中心\"\n"
                              "tap \"退出登录\"\n"
                              // The login screen offers the account just used, its password kept.
                              "expect #loginButton 10\n"
                              "tap #loginButton\n"
                              "expect \"首页\" 10\n"
                              "tap \"首页\"\n"
                              "expect \"时政热点\" 10\n"
                              "expect-idle 15\n"
                              "expect-not \"正在刷新数据中...\" 5\n" +
                              app.snapshotStep("home-after-logging-in-again") +
                              "drag 160,200 160,420 0.5\n"
                              "expect-idle 15\n"
                              "expect \"时政热点\" 5\n"
                              "quit\n";
    ASSERT_EQ(qd::test::runReleasing(app, server, steps, "index/newIndex", {"expect-idle 15"}), 0) << app.logText();

    EXPECT_EQ(server.requests("index/newIndex").count(), 3u) << "the held reading, the new session's and the pull's";
}

// A candidate logs in, opens the practice tree from the home screen, unfolds
// 言语理解与表达 down to the leaf 实词辨析 and practises: the first question
// answered right (its option turns green and the analysis opens), the second
// answered wrong (the pick red, the right option green). QD_RENDER_SNAPSHOTS=<folder>
// keeps the screens there.
TEST_F(AppExecutableTest, PractisesALeafOfThePracticeTreeAnsweringRightAndWrong) {
    SampleServer server;
    AppRun app(home(), server);
    fs::path shots = app.snapshotFolder();
    auto shot = [&](const char* name) { return shots / (std::string("practice-") + name + ".png"); };
    std::map<std::string, std::string> values{{"shots", shots.string()}, {"prefix", "practice"}};
    const std::string script = scriptFile("common/log-in") + scriptFile("practice/open-leaf-of-the-tree", values) +
                               scriptFile("practice/answer-right-and-wrong", values);
    ASSERT_EQ(app.runScript(script, 180), 0) << app.logText();

    EXPECT_EQ(server.requests("question/practice").count(), 1u)
        << fnd::json::write(server.requests("question/practice")).value_or("");
    fnd::Value asked = server.requests("question/practice").at(0)["data"];
    EXPECT_EQ(asked["categoryIds"].count(), 1u);
    EXPECT_EQ(asked["categoryIds"].at(0).integerValue(), 1011);
    // Green (#1DC784) marks the right answers, red (#F5617A) the wrong pick.
    const double green[] = {0x1D / 255.0, 0xC7 / 255.0, 0x84 / 255.0};
    const double red[] = {0xF5 / 255.0, 0x61 / 255.0, 0x7A / 255.0};
    EXPECT_EQ(colourShare(shot("question"), red[0], red[1], red[2]), 0);
    EXPECT_GT(colourShare(shot("right"), green[0], green[1], green[2]), 0.0005);
    EXPECT_EQ(colourShare(shot("right"), red[0], red[1], red[2]), 0);
    EXPECT_GT(colourShare(shot("wrong"), green[0], green[1], green[2]), 0.0005);
    EXPECT_GT(colourShare(shot("wrong"), red[0], red[1], red[2]), 0.0005);
}

// A candidate logs in, opens the test tree from the desktop and starts the
// timed test of the leaf 实词辨析: picks on the first questions move the test
// on by themselves, the time goes on after a trip to the background, the
// answer card shows what is answered and hands the test in, and the score
// report opens with the server's figures. QD_RENDER_SNAPSHOTS=<folder> keeps
// the screens there.
TEST_F(AppExecutableTest, SitsATimedTestFromTheTreeAndHandsItInFromTheCard) {
    SampleServer server;
    AppRun app(home(), server);
    std::map<std::string, std::string> values{{"shots", app.snapshotFolder().string()}};
    const std::string script = scriptFile("common/log-in") + scriptFile("timed/open-leaf-test", values) +
                               scriptFile("timed/pick-background-hand-in", values);
    ASSERT_EQ(app.runScript(script, 240), 0) << app.logText();

    ASSERT_EQ(server.requests("question/testing").count(), 1u);
    fnd::Value handIns = server.requests("do/testing");
    ASSERT_EQ(handIns.count(), 1u);
    fnd::Value sent = handIns.at(0)["data"];
    EXPECT_EQ(sent["doQuestionDetails"].count(), 2u) << "the two picks, and nothing else";
    EXPECT_EQ(sent["doQuestion"]["moduleId"].stringValue(), "2");
    EXPECT_EQ(sent["doQuestion"]["doCount"].integerValue(), 2);
    // The clock shown before the background and three seconds after coming
    // back: it ran on after the background (two seconds at least), and the
    // two seconds in the background were no time of the test.
    std::vector<int> shown = remainingTimesDumped(app.logText());
    ASSERT_GE(shown.size(), 2u) << app.logText();
    EXPECT_GE(shown[0] - shown[1], 2) << shown[0] << " then " << shown[1];
    EXPECT_LE(shown[0] - shown[1], 4) << shown[0] << " then " << shown[1];
    EXPECT_GE(sent["doQuestion"]["doTime"].integerValue(), 900 - shown[1]) << "the time used, as the clock showed it";
}

// An attempt cut short by SIGKILL at a random instant: every pick the
// candidate made before the kill is on disk, the next start offers the
// attempt back ("自动保存"), and "恢复" then hands in exactly those picks.
TEST_F(AppExecutableTest, APickMadeBeforeAKillIsOfferedBackAndHandedIn) {
    SampleServer server;
    AppRun app(home(), server);
    // Each pick (the second option) moves the single-choice test on by itself;
    // two of the five questions stay open, so the hand-in asks about them.
    // The pauses between picks are time on purpose: they spread the picks
    // out for the kill to fall between them; the run then idles until killed.
    std::string picks;
    for (int page = 2; page <= 4; ++page)
        picks += "tap #option2\nexpect #timedPage" + std::to_string(page) + " 5\nwait 0.3\n";
    std::map<std::string, std::string> values{{"shots", app.snapshotFolder().string()}};
    const std::string openTheTest = scriptFile("timed/open-leaf-test", values);
    std::string steps = scriptFile("common/log-in") + openTheTest + picks + "stay\n";
    // Where each pick's step stands in the script: the step after it starting means the pick is done.
    std::vector<int> pickLines;
    {
        int line = 0;
        std::istringstream lines(steps);
        for (std::string text; std::getline(lines, text);) {
            ++line;
            if (text == "tap #option2") pickLines.push_back(line);
        }
    }
    ASSERT_EQ(pickLines.size(), 3u);
    pid_t pid = app.start(steps);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(app.logShows(fnd::format("script line %d:", pickLines.front() + 1), 120)) << app.logText();
    std::mt19937 random(std::random_device{}());
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 1500)(random)));
    kill(pid, SIGKILL);
    EXPECT_EQ(app.waitForExit(30), -1) << "killed, not ended";
    std::size_t done = 0;
    for (int line : pickLines)
        if (app.logText().find(fnd::format("script line %d:", line + 1)) != std::string::npos) ++done;
    ASSERT_GE(done, 1u);

    // The same home again: the offer, "恢复", and the hand-in from the card.
    const std::string again = openTheTest + scriptFile("timed/restore-and-hand-in");
    ASSERT_EQ(app.runScript(again, 180), 0) << app.logText();
    fnd::Value handIns = server.requests("do/testing");
    ASSERT_EQ(handIns.count(), 1u);
    fnd::Value details = handIns.at(0)["data"]["doQuestionDetails"];
    // A pick under way at the kill may have reached the disk too, never more.
    EXPECT_GE(details.count(), done);
    EXPECT_LE(details.count(), std::min<std::size_t>(done + 1, pickLines.size()));
    for (const auto& entry : details.array())
        EXPECT_EQ(entry["userChoice"].stringValue(), "1") << fnd::json::write(entry).value_or("");
}

// A timed test killed within its first seconds, before the first time was
// saved: the next start shows the allowed time under the "自动保存" offer,
// and "恢复" goes on from the allowed time less the time since the saved
// start (at most one saving interval) with the clock running.
TEST_F(AppExecutableTest, ATestKilledInItsFirstSecondsIsRestoredWithItsClockRunning) {
    SampleServer server;
    AppRun app(home(), server);
    std::map<std::string, std::string> values{{"shots", app.snapshotFolder().string()}};
    const std::string openTheTest = scriptFile("timed/open-leaf-test", values);
    std::string steps = scriptFile("common/log-in") + openTheTest + "tap #option2\nexpect #timedPage2 5\nstay\n";
    const auto lines = std::count(steps.begin(), steps.end(), '\n');
    pid_t pid = app.start(steps);
    ASSERT_GT(pid, 0);
    // The pick is done once the last step starts.
    ASSERT_TRUE(app.logShows(fnd::format("script line %ld:", static_cast<long>(lines)), 120)) << app.logText();
    kill(pid, SIGKILL);
    EXPECT_EQ(app.waitForExit(30), -1) << "killed, not ended";

    const std::string again = openTheTest +
                              "expect \"自动保存\" 10\ndump\ntap \"恢复\"\nexpect-not \"自动保存\" 5\ndump\n"
                              "expect \"14:50\" 20\ndump\nquit\n";
    ASSERT_EQ(app.runScript(again, 180), 0) << app.logText();
    std::vector<int> shown = remainingTimesDumped(app.logText());
    ASSERT_EQ(shown.size(), 3u) << app.logText();
    EXPECT_EQ(shown[0], 900) << "the allowed time under the offer, not \"0:00\"";
    EXPECT_GE(shown[1], 895) << "at most one saving interval counted";
    EXPECT_LE(shown[1], 900);
    EXPECT_LE(shown[2], 890) << "the clock runs after \"恢复\"";
}

// A candidate on the older desktop logs in, opens the paper list from its
// exam tile, scrolls down until the second page of real papers loads and
// opens one of them in the timed paper screen; there pauses and resumes the
// clock from the toolbar, shares the question to WeChat, goes by the answer
// card to a figure question and opens its picture full screen and back.
// QD_RENDER_SNAPSHOTS=<folder> keeps the screens there.
TEST_F(AppExecutableTest, PagesThroughThePaperListAndOpensAPaper) {
    SampleServer server;
    AppRun app(home(), server);
    app.openOnDesktop(true);
    fs::path shots = app.snapshotFolder();
    const std::string script =
        scriptFile("common/log-in") + scriptFile("papers/page-through-and-open", {{"shots", shots.string()}});
    ASSERT_EQ(app.runScript(script, 180), 0) << app.logText();

    fnd::Value lists = server.requests("subject/list");
    ASSERT_GE(lists.count(), 2u);
    EXPECT_EQ(lists.at(0)["data"]["questionType"].integerValue(), 11);
    EXPECT_EQ(lists.at(1)["data"]["page"].integerValue(), 2);
    // The paper opened is the fourteenth real paper, with its own parts and questions.
    ASSERT_EQ(server.requests("subject/part").count(), 1u);
    EXPECT_EQ(server.requests("subject/part").at(0)["data"]["id"].stringValue(), "31014");
    ASSERT_EQ(server.requests("question/exam").count(), 1u);
    EXPECT_EQ(server.requests("question/exam").at(0)["data"]["subjectId"].stringValue(), "31014");
    const std::string log = app.logText();
    const auto stop = log.find("eventId = Exam_stop");
    ASSERT_NE(stop, std::string::npos) << "the pause went to the analytics service";
    EXPECT_NE(log.find("eventId = Exam_restart", stop), std::string::npos) << "and so did the resume";
    EXPECT_NE(log.find("share service: postSNS"), std::string::npos);
    // The figure full screen: the picture fit to the width and centred (white inside its last
    // tile), on black above and below it.
    const fs::path picture = shots / "papers-picture.png";
    EXPECT_TRUE(showsColourAt(picture, 160, 100, "#000000"));
    EXPECT_TRUE(showsColourAt(picture, 275, 262, "#FFFFFF"));
    EXPECT_TRUE(showsColourAt(picture, 160, 450, "#000000"));
}

// A candidate practises 言语理解与表达 (21 questions) for twelve questions,
// swiping on after each answer, and leaves by the back button; coming back,
// the run opens at the twelfth question, answered and so shown read-only,
// and the server has every answer exactly once.
TEST_F(AppExecutableTest, PractisesTwelveQuestionsLeavesAndResumesWhereItStopped) {
    SampleServer server;
    AppRun app(home(), server);
    fs::path shots = app.snapshotFolder();
    auto shot = [&](const std::string& name) { return (shots / ("resume-" + name + ".png")).string(); };
    const std::string script =
        scriptFile("common/log-in") + scriptFile("practice/leave-and-resume", {{"shots", shots.string()}});
    ASSERT_EQ(app.runScript(script, 300), 0) << app.logText();

    // Every answer reached the server once, in batches of at most five and the rest on leaving.
    std::map<std::string, int> received;
    fnd::Value posts = server.requests("do/practice");
    for (const auto& post : posts.array())
        for (const auto& detail : post["data"]["doQuestionDetails"].array())
            ++received[detail["questionId"].stringValue()];
    EXPECT_EQ(received.size(), 12u);
    for (const auto& [questionId, times] : received) EXPECT_EQ(times, 1) << questionId;
    EXPECT_EQ(posts.count(), 3u);
    // The position saved on leaving is the twelfth question, and the second visit asked for its page.
    fnd::Value saves = server.requests("ph/updatePracticeIndex");
    ASSERT_GE(saves.count(), 1u);
    EXPECT_EQ(saves.at(0)["data"]["index"], fnd::Value(11));
    fnd::Value pages = server.requests("question/practice");
    ASSERT_GE(pages.count(), 3u);
    EXPECT_EQ(pages.at(pages.count() - 1)["data"]["page"], fnd::Value(2));
    // The twelfth question comes back answered, so marked and read-only: the
    // pick (B) with the red mark of a wrong answer, the right option (C) with the green one.
    EXPECT_TRUE(showsColourAt(shot("back"), 24, 384, "#E6162D"));
    EXPECT_TRUE(showsColourAt(shot("back"), 24, 450, "#3CB371"));
}

// A candidate practises the five questions of the leaf 实词辨析 to the end:
// the last answer sends the run at once and offers the way back or the
// analysis; "查看解析" opens the run's questions in the analysis pager, with
// the leaf's name as its title, one question at a time.
TEST_F(AppExecutableTest, PractisesALeafToItsLastQuestionAndReadsTheRunsAnalysis) {
    SampleServer server;
    AppRun app(home(), server);
    fs::path shots = app.snapshotFolder();
    std::map<std::string, std::string> values{{"shots", shots.string()}, {"prefix", "analysis"}};
    const std::string script = scriptFile("common/log-in") + scriptFile("practice/open-leaf-of-the-tree", values) +
                               scriptFile("practice/last-question-and-analysis", values) + "quit\n";
    ASSERT_EQ(app.runScript(script, 240), 0) << app.logText();

    // One post: the fifth answer was both a full batch and the last question.
    fnd::Value posts = server.requests("do/practice");
    ASSERT_EQ(posts.count(), 1u);
    EXPECT_EQ(posts.at(0)["data"]["doQuestion"]["doCount"], fnd::Value(5));
    fnd::Value history = server.requests("question/getHistory");
    ASSERT_EQ(history.count(), 1u);
    EXPECT_EQ(history.at(0)["data"]["moduleId"], fnd::Value("1"));
    EXPECT_FALSE(history.at(0)["data"]["id"].stringValue().empty());
}

// A candidate on the older desktop opens the newest real paper from the
// paper list, answers its first questions, leaves the application for a
// moment, opens the answer card (questions grouped by part), hands the paper
// in from there, reads the score the server gave and goes back to the list
// by the report's own back button. QD_RENDER_SNAPSHOTS=<folder> keeps the
// screens there.
TEST_F(AppExecutableTest, SitsARealPaperFromTheListAndHandsItInFromTheCard) {
    SampleServer server;
    AppRun app(home(), server);
    app.openOnDesktop(true);
    fs::path shots = app.snapshotFolder();
    const std::string script =
        scriptFile("common/log-in") + scriptFile("papers/sit-first-paper-hand-in", {{"shots", shots.string()}});
    ASSERT_EQ(app.runScript(script, 240), 0) << app.logText();

    ASSERT_EQ(server.requests("subject/part").count() >= 1, true);
    ASSERT_EQ(server.requests("question/exam").count(), 1u);
    fnd::Value handIns = server.requests("do/exam");
    ASSERT_EQ(handIns.count(), 1u);
    fnd::Value sent = handIns.at(0)["data"];
    EXPECT_EQ(sent["doQuestion"]["moduleId"].stringValue(), "3");
    EXPECT_GE(sent["doQuestionDetails"].count(), 1u);
    EXPECT_EQ(sent["doQuestion"]["doCount"].integerValue(), static_cast<long long>(sent["doQuestionDetails"].count()));
}

// A candidate practises 实词辨析: answers the first question, writes a note
// on it and reports an error in it from the toolbar; with folder choice off
// files it in the default folder and takes it out again; then turns folder
// choice on in the settings, and back on the question files it through the
// chooser in a folder made there. The server holds the note, the report and
// the favourite in that folder.
TEST_F(AppExecutableTest, WritesANoteReportsAnErrorAndFilesAFavouriteInANewFolderFromThePracticeToolbar) {
    SampleServer server;
    AppRun app(home(), server);
    // The candidate chose earlier not to choose a folder: the switch starts off, whatever a screen may ask first.
    app.storeDefault("ISEnableChooseCollectField", "0");
    const std::string note = "注意转折词“但是”后面才是重点";
    const std::string report = "选项C的解析与材料不符";
    std::map<std::string, std::string> values{
        {"shots", app.snapshotFolder().string()}, {"prefix", "study"}, {"note", note}, {"report", report}};
    const std::string script =
        scriptFile("common/log-in") + scriptFile("practice/open-leaf-of-the-tree", values) +
        scriptFile("study/note-favourite-report", values) + scriptFile("study/choose-folder-setting", values) +
        scriptFile("practice/open-leaf-of-the-tree", values) + scriptFile("study/favourite-in-new-folder", values);
    ASSERT_EQ(app.runScript(script, 240), 0) << app.logText();

    EXPECT_EQ(app.storedDefault("ISEnableChooseCollectField"), fnd::Value("1")) << "the choice made in the settings";
    fnd::Value records = server.state()["handlers"]["studyrecords"];
    fnd::Value user = records["users"]["10001"];
    // The demo account comes with notes of its own; the one written here is the newest record.
    fnd::Value saved;
    for (const auto& [key, entry] : user["notes"].dictionary()) {
        if (saved.isNil() || entry["id"].integerValue() > saved["id"].integerValue()) saved = entry;
    }
    ASSERT_FALSE(saved.isNil()) << fnd::json::write(records).value_or("");
    const std::string questionId = saved["questionId"].stringValue();
    EXPECT_EQ(saved["note"].stringValue(), note);
    EXPECT_EQ(saved["userChoice"].stringValue(), "0") << "the first option, as the answers are sent";
    ASSERT_EQ(records["corrections"].count(), 1u);
    EXPECT_EQ(records["corrections"].at(0)["correct"].stringValue(), report);
    EXPECT_EQ(records["corrections"].at(0)["questionId"].stringValue(), questionId);
    std::string folderId;
    for (const auto& folder : user["folders"].array()) {
        if (folder["name"].stringValue() == "言语理解易错题") folderId = folder["id"].stringValue();
    }
    ASSERT_FALSE(folderId.empty()) << fnd::json::write(user["folders"]).value_or("");
    fnd::Value favourite = user["favourites"][questionId];
    ASSERT_FALSE(favourite.isNil());
    EXPECT_EQ(favourite["favoriteId"].stringValue(), folderId) << "filed in the new folder, not the default";
    EXPECT_EQ(favourite["moduleId"].stringValue(), "1");
}

}  // namespace
}  // namespace qd::test
