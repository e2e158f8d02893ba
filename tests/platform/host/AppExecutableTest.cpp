// The application executable itself, run headless as scripts and end-to-end
// tests run it: a script drives it, and it leaves its snapshot and exits 0.
#include <gtest/gtest.h>

#include <cairo.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/FileUtil.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/SampleServer.h"
#include "tests/support/TestEnvironment.h"

extern char** environ;

namespace qd::test {
namespace {

namespace fs = std::filesystem;

// The number of distinct colours in a PNG file (0 when it does not decode).
std::size_t colourCount(const fs::path& png) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    std::set<std::uint32_t> colours;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        int width = cairo_image_surface_get_width(surface);
        int height = cairo_image_surface_get_height(surface);
        int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < height; y += 2) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < width; x += 2) colours.insert(row[x]);
        }
    }
    cairo_surface_destroy(surface);
    return colours.size();
}

class AppExecutableTest : public PlatformTest {
protected:
    // Where the application's requests go; nothing answers there by default.
    std::string apiBase = "http://127.0.0.1:9/qxapp_server/";
    // The application's home folder under the test's home.
    std::string appHome = "app";
    // Whether the application starts as a first run (with the guide over
    // the window); by default the guide counts as seen.
    bool firstRun = false;
    // Starts the application headless (no display in its environment) with
    // its log in a file; the process id.
    pid_t start(std::vector<std::string> arguments) {
        if (!firstRun) markGuideSeen();
        arguments.insert(arguments.begin(), {QD_APP_EXECUTABLE, "--headless", "--home", (home() / appHome).string(),
                                             "--api-base", apiBase});
        std::vector<char*> argv;
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0)
                environment.push_back(entry);
        }
        std::vector<char*> envp;
        for (auto& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, QD_APP_EXECUTABLE, &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }
    // The exit code, or -1 when it ended otherwise or did not end within the time.
    int wait(pid_t pid, double seconds) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool logContains(const std::string& text, double seconds) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (fnd::readFile(log()).value_or("").find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    std::string logText() { return fnd::readFile(log()).value_or(""); }
    // What leaving the first-run guide stores, in the application's own user defaults.
    void markGuideSeen() {
        fs::path folder = home() / appHome / "Library" / "Preferences";
        fs::create_directories(folder);
        fnd::UserDefaults defaults(folder / "com.quorexdurel.app.defaults");
        defaults.setObject(fnd::Value(fnd::Dictionary{{"11", "11"}}), "isFirst");
        defaults.setObject("1", "guideSeen");
        ASSERT_TRUE(defaults.synchronize());
    }
    fs::path log() { return home() / "app.log"; }
    fs::path writeScript(const std::string& text) {
        fs::path path = home() / "steps.txt";
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(AppExecutableTest, RunsAScriptHeadlessAndWritesItsSnapshots) {
    fs::path during = home() / "during.png";
    fs::path atExit = home() / "exit.png";
    auto script = writeScript("wait 0.3\nsnapshot " + during.string() + "\nbackground\nforeground\ndump\nquit\n");
    pid_t pid = start({"--script", script.string(), "--snapshot", atExit.string()});
    ASSERT_EQ(wait(pid, 120), 0) << logText();
    for (const auto& png : {during, atExit}) {
        ASSERT_TRUE(fs::exists(png)) << png;
        EXPECT_GT(colourCount(png), 3u) << png << " is blank";
    }
    std::string log = logText();
    EXPECT_NE(log.find("****** QuorexDurel begin ******"), std::string::npos);
    EXPECT_NE(log.find("****** QuorexDurel end   ******"), std::string::npos);
    EXPECT_NE(log.find("Window"), std::string::npos) << "the dump of the view tree";
}

TEST_F(AppExecutableTest, RefusesBadScriptsAndOptions) {
    EXPECT_EQ(wait(start({"--script", writeScript("tap nothing\n").string()}), 60), 2) << logText();
    EXPECT_NE(logText().find("line 1: tap expects a quoted text"), std::string::npos) << logText();
    EXPECT_EQ(wait(start({"--bogus"}), 60), 2);
    EXPECT_EQ(wait(start({"--script", writeScript("wait 0.2\ntap \"没有这个按钮\"\nquit\n").string()}), 120), 1)
        << logText();
    // The failure explains itself: the step, what the screen showed, and a picture next to the script.
    EXPECT_NE(logText().find("script line 2 failed: tap \"没有这个按钮\""), std::string::npos) << logText();
    EXPECT_NE(logText().find("visible texts: \""), std::string::npos) << logText();
    EXPECT_GT(colourCount(home() / "steps.txt.line-2.png"), 3u);
}

TEST_F(AppExecutableTest, EndsCleanlyOnSigterm) {
    fs::path atExit = home() / "exit.png";
    pid_t pid = start({"--script", writeScript("wait 600\n").string(), "--snapshot", atExit.string()});
    ASSERT_TRUE(logContains("script line 1: wait 600", 120)) << logText();
    kill(pid, SIGTERM);
    EXPECT_EQ(wait(pid, 60), 0) << logText();
    EXPECT_TRUE(fs::exists(atExit));
}

TEST_F(AppExecutableTest, LogsInThroughTheLoginScreenShowsTheTabShellAndLogsOut) {
    SampleServer server;
    server.loadScenario("no-update");  // no update alert over the login screen
    apiBase = server.baseUrl();
    fs::path shell = home() / "shell.png";
    fs::path afterLogout = home() / "after-logout.png";
    // A person mistypes both fields and corrects them: the name replaced
    // whole, the password's last digit taken back.
    auto script = writeScript(
        "expect #loginButton 10\n"
        "tap #nameTF\ntype \"13800138OOO\"\n"
        "key selectall\ntype \"13800138000\"\n"
        "tap #passwordTF\ntype \"1234567\"\nkey backspace\n"
        "tap #loginButton\nexpect \"个人中心\" 10\n"
        "snapshot " +
        shell.string() +
        "\n"
        "tap \"个人中心\"\nexpect \"退出登录\"\n"
        "tap \"退出登录\"\nexpect #loginButton\nexpect-not \"退出登录\" 0\n"
        "snapshot " +
        afterLogout.string() +
        "\n"
        "dump\nquit\n");
    ASSERT_EQ(wait(start({"--script", script.string()}), 120), 0) << logText();

    fnd::Value logins = server.requests("up5/user/login");
    ASSERT_EQ(logins.count(), 1u);
    EXPECT_EQ(logins.at(0)["data"]["uName"].text(), "13800138000");
    EXPECT_EQ(logins.at(0)["data"]["password"].text(), "123456") << "the corrected password";
    fnd::Value logouts = server.requests("up5/user/logout");
    ASSERT_EQ(logouts.count(), 1u);
    EXPECT_NE(logouts.at(0)["headers"]["usertoken"].stringValue().find("token"), std::string::npos)
        << "the logout carries the session's token";
    EXPECT_GT(colourCount(shell), 4u);
    EXPECT_GT(colourCount(afterLogout), 4u);
    EXPECT_NE(logText().find("#nameTF"), std::string::npos) << "the login screen is back on top after the logout";
    EXPECT_EQ(logText().find("\"123456\""), std::string::npos) << "typed text (the password) never reaches the log";
    EXPECT_NE(logText().find("type (7 characters)"), std::string::npos) << "the step is logged by its length";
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
    server.loadScenario("no-update");
    apiBase = server.baseUrl();
    const std::string phone = "17712345678";
    const char* kept = std::getenv("QD_RENDER_SNAPSHOTS");
    fs::path shots = kept && *kept ? fs::path(kept) : home();
    auto shot = [&](const char* name) {
        return "snapshot " + (shots / (std::string("accounts-") + name + ".png")).string() + "\n";
    };
    // "" while there is none ("(null)", a missing value's text, is six characters too).
    auto code = [&](const char* func) {
        fnd::Value issued = server.state()["handlers"]["accounts"]["codes"][std::string(func) + ":" + phone]["code"];
        return issued.isText() ? issued.text() : std::string();
    };
    auto run = [&](const std::string& steps) {
        return wait(start({"--script", writeScript("wait 1\n" + steps + "dump\nquit\n").string()}), 180);
    };

    ASSERT_EQ(run("tap #zhuceLabel\nwait 1\n" + shot("register-empty") + "tap #nameTF\ntype \"" + phone +
                  "\"\ntap #codeBtn\nwait 1.5\n" + shot("register-code")),
              0)
        << logText();
    ASSERT_EQ(code("1").size(), 6u) << logText();

    ASSERT_EQ(run("tap #zhuceLabel\nwait 1\ntap #nameTF\ntype \"" + phone +
                  "\"\n"
                  "tap #codeTF\ntype \"" +
                  code("1") +
                  "\"\ntap #passTF\ntype \"first1\"\n"
                  "tap #pass2TF\ntype \"first1\"\n" +
                  shot("register-filled") + "tap #registButton\nwait 2\n" + shot("after-register") +
                  "tap #nameTF\ntype \"" + phone +
                  "\"\ntap #passwordTF\ntype \"first1\"\n"
                  "tap #loginButton\nwait 2\n" +
                  shot("region") + "tap #back\nwait 1\ntap \"个人中心\"\nwait 1.5\n" + shot("user-centre") +
                  "tap \"系统设置\"\nwait 1\n" + shot("settings") + "tap \"账号安全\"\nwait 1\n" + shot("security") +
                  "tap \"修改密码\"\nwait 1\ntap #oldPassTF\ntype \"first1\"\ntap #newPassTF\ntype \"second2\"\n"
                  "tap #againTF\ntype \"second2\"\n" +
                  shot("revise") + "tap #submitButton\nwait 2\n" + shot("after-revise")),
              0)
        << logText();
    fnd::Value logins = server.requests("up5/user/login");
    ASSERT_EQ(logins.count(), 1u);
    ASSERT_EQ(server.requests("user/editPass").count(), 1u);

    ASSERT_EQ(run("tap \"个人中心\"\nwait 1\ntap \"退出登录\"\nwait 1.5\n" + shot("after-logout") +
                  "tap #wangji\nwait 1\ntap #nameTF\ntype \"" + phone + "\"\ntap #codeBtn\nwait 1.5\n" +
                  shot("recover-code")),
              0)
        << logText();
    ASSERT_EQ(server.requests("up5/user/logout").count(), 1u);
    ASSERT_EQ(code("2").size(), 6u) << logText();

    const std::string recoveryCode = code("2");
    appHome = "app-again";
    ASSERT_EQ(run("tap #wangji\nwait 1\ntap #nameTF\ntype \"" + phone + "\"\ntap #codeTF\ntype \"" + recoveryCode +
                  "\"\ntap #nextButton\nwait 2\ntap #newPassTF\ntype \"third3\"\ntap #againTF\ntype \"third3\"\n" +
                  shot("recover-new-password") + "tap #confirmButton\nwait 2\n" + shot("after-recover") +
                  "tap #nameTF\ntype \"" + phone +
                  "\"\ntap #passwordTF\ntype \"third3\"\n"
                  "tap #loginButton\nwait 2\n" +
                  shot("region") + "tap #back\nwait 1\ntap \"个人中心\"\nwait 1.5\n" + shot("logged-in-again")),
              0)
        << logText();
    logins = server.requests("up5/user/login");
    ASSERT_EQ(logins.count(), 2u);
    EXPECT_EQ(logins.at(1)["data"]["password"].text(), "third3");
    EXPECT_EQ(server.requests("user/backPass").at(0)["data"]["code"].text(), recoveryCode)
        << "the reset carries the code the server checked";
    EXPECT_EQ(server.state()["sessions"].count(), 1u) << "the last login opened a session";
    EXPECT_NE(logText().find("退出登录"), std::string::npos) << "the user centre shows after the last login";
}

// The older tile desktop as the first screen (a settings file names it): a
// first run shows the guide, whose login button leads to the login screen
// and, logged in, to the desktop; that run fetched the start data, so the
// next run opens with the welcome advertisement counting its seconds down
// on the skip button before the desktop shows. QD_RENDER_SNAPSHOTS=<folder>
// keeps the screens' snapshots there.
TEST_F(AppExecutableTest, TheDesktopsFirstRunShowsTheGuideAndTheNextTheWelcomeAdvertisement) {
    SampleServer server;
    server.loadScenario("no-update");
    apiBase = server.baseUrl();
    fs::path settings = home() / "desktop-settings.json";
    std::ofstream(settings) << R"({"app": {"firstScreen": "YVRootViewController"}})";
    ::setenv("QD_SETTINGS", settings.c_str(), 1);
    const char* kept = std::getenv("QD_RENDER_SNAPSHOTS");
    fs::path shots = kept && *kept ? fs::path(kept) : home();
    auto shot = [&](const char* name) {
        return "snapshot " + (shots / (std::string("launch-") + name + ".png")).string() + "\n";
    };
    firstRun = true;
    ASSERT_EQ(wait(start({"--script", writeScript("expect #guideLogin 10\n" + shot("guide") +
                                                  "drag 160,400 160,80 1\nwait 1\n" + shot("guide-pages") +
                                                  "tap #guideLogin\nexpect #loginButton 10\n" + shot("login") +
                                                  "tap #nameTF\ntype \"13800138000\"\n"
                                                  "tap #passwordTF\ntype \"123456\"\n"
                                                  "tap #loginButton\nexpect #tileFuXi 10\nwait 2\n" +
                                                  shot("desktop") + "quit\n")
                                          .string()}),
                   120),
              0)
        << logText();
    EXPECT_EQ(server.requests("system/startData").count(), 1u);
    EXPECT_EQ(server.requests("ad/picture").count(), 1u) << "the picture for the next start";

    firstRun = false;
    ASSERT_EQ(wait(start({"--script",
                          writeScript("expect #welcomeSeconds 10\n" + shot("welcome") + "expect \"3\" 4\n" +
                                      shot("welcome-counting") + "expect-not #welcomeSeconds 8\nexpect #tileFuXi\n" +
                                      shot("after-welcome") + "quit\n")
                              .string()}),
                   120),
              0)
        << logText();
    ::unsetenv("QD_SETTINGS");
    EXPECT_EQ(server.requests("system/startData").count(), 2u);
    EXPECT_EQ(server.requests("ad/picture").count(), 1u) << "the cached picture is not fetched again";
    EXPECT_GT(colourCount(shots / "launch-welcome.png"), 4u);
    EXPECT_GT(colourCount(shots / "launch-desktop.png"), 4u);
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

// A candidate logs in, opens the practice tree from the home screen, unfolds
// 言语理解与表达 down to the leaf 实词辨析 and practises: the first question
// answered right (its option turns green and the analysis opens), the second
// answered wrong (the pick red, the right option green). QD_RENDER_SNAPSHOTS=<folder>
// keeps the screens there.
TEST_F(AppExecutableTest, PractisesALeafOfThePracticeTreeAnsweringRightAndWrong) {
    SampleServer server;
    server.loadScenario("no-update");
    apiBase = server.baseUrl();
    const char* kept = std::getenv("QD_RENDER_SNAPSHOTS");
    fs::path shots = kept && *kept ? fs::path(kept) : home();
    auto shot = [&](const char* name) { return shots / (std::string("practice-") + name + ".png"); };
    auto script = writeScript(
        "expect #loginButton 10\n"
        "tap #nameTF\ntype \"13800138000\"\ntap #passwordTF\ntype \"123456\"\ntap #loginButton\n"
        "expect #tilePractice 10\ntap #tilePractice\n"
        "expect \"言语理解与表达\" 10\nsnapshot " +
        shot("tree").string() +
        // The tiles are 105 points tall below the 64-point bars: the section
        // 言语理解与表达, its row 逻辑填空, then the leaf 实词辨析 with its
        // button "练习" at the right.
        "\ntap 100,116\nexpect \"逻辑填空\" 5\n"
        "tap 100,221\nexpect \"实词辨析\" 5\nsnapshot " +
        shot("tree-unfolded").string() +
        "\ntap 272,323\n"
        "expect #questionPage1 10\nexpect \"缓解\" 5\nexpect-not \"题目解析\" 0\nsnapshot " +
        shot("question").string() + "\ntap #option1\nexpect \"题目解析\" 5\nsnapshot " + shot("right").string() +
        "\ntap #nextQuestion\nexpect #questionPage2 5\nexpect-not \"题目解析\" 0\n"
        "tap #option3\nexpect \"题目解析\" 5\nsnapshot " +
        shot("wrong").string() + "\ndump\nquit\n");
    ASSERT_EQ(wait(start({"--script", script.string()}), 180), 0) << logText();

    EXPECT_EQ(server.requests("question/practice").count(), 1u);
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

}  // namespace
}  // namespace qd::test
