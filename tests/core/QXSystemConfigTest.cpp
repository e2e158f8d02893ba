// The base URLs from the settings and the client version; the launch checks
// (platform status, version update) against the sample server; the version record.
#include <gtest/gtest.h>

#include "core/QXSystemConfig.h"
#include "core/QXSysytemParameters.h"
#include "core/YVAppInfo.h"
#include "core/YVVersion.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkActivityIndicator.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "tests/support/ServerAccessTest.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ValueDict.h"

namespace {

class QXSystemConfigTest : public qd::test::PlatformTest {};

TEST_F(QXSystemConfigTest, BaseUrlsComeFromSchemeHostAndPathSettings) {
    // A nullptr field means that setting is left unset for the row, so its default applies.
    struct Row {
        const char* scheme;
        const char* host;
        const char* apiPath;
        const char* api;
        const char* home;
    } rows[] = {
        {nullptr, "www.example.cn", nullptr, "https://www.example.cn/qxapp_server/", "https://www.example.cn/"},
        {"http", "127.0.0.1:8080", nullptr, "http://127.0.0.1:8080/qxapp_server/", "http://127.0.0.1:8080/"},
        {"", "h.cn/", "/api/v2", "https://h.cn/api/v2/", "https://h.cn/"},
    };
    // Fetched once before the loop, so the expectations show both URLs follow the settings at each
    // call rather than being fixed when the shared object was made.
    auto config = QXSystemConfig::sharedQXSystemConfig();
    for (const auto& row : rows) {
        auto& settings = fnd::Settings::shared();
        // Reloading first drops what the previous row set, so each row starts from the stored
        // settings and a key it leaves unset cannot carry over a value from the row before.
        settings.reload();
        if (row.scheme) settings.set("server.scheme", row.scheme);
        settings.set("server.host", row.host);
        if (row.apiPath) settings.set("server.apiPath", row.apiPath);
        EXPECT_EQ(config->APIUrl(), row.api);
        EXPECT_EQ(config->HomeUrl(), row.home);
    }
    // The accessor must hand back the same object on every call; the launch tests below call it
    // again and expect the state it holds.
    EXPECT_EQ(QXSystemConfig::sharedQXSystemConfig(), config);
}

TEST_F(QXSystemConfigTest, ClientVersionIsTheBundlesShortVersion) {
    // This "2.8" is sent as "version" in the platform status request and, with the dot dropped, as
    // versionNo "28" in the update request below.
    EXPECT_EQ(QXSysytemParameters::curClientVersion(), "2.8");
}

}  // namespace

// ---- the launch checks against the sample server ------------------------------

namespace {

using qd::test::SampleReply;

using qd::test::dict;

// Wraps a reply body for the sample server; the rows pass the dictionaries the checks read, such
// as respCode, status or data.
SampleReply envelope(fnd::Value body) { return SampleReply::withBody(std::move(body)); }

// Runs the launch checks for real against the sample server and counts each "kReloadQQWXLogin"
// notification in reloads.
class LaunchChecksTest : public qd::test::ServerAccessTest {
protected:
    void SetUp() override {
        ServerAccessTest::SetUp();
        // After a fatal failure in the base setup there is no server to talk to, so the observer
        // is not registered.
        if (HasFatalFailure()) return;
        // The error road hands replies back, as its real handler does.
        errorRoad->handBack = true;
        // The observer object owns the registration and lives as long as the fixture; its block
        // adds one to reloads per notification.
        observer = std::make_shared<fnd::Object>();
        fnd::NotificationCenter::defaultCenter().addObserver(observer, "kReloadQQWXLogin",
                                                             [this](const fnd::Notification&) { ++reloads; });
    }

    std::shared_ptr<QXSystemConfig> config() { return QXSystemConfig::sharedQXSystemConfig(); }

    // Runs a check until its request was answered and the reply handled.
    void runCheck(void (QXSystemConfig::*check)(), const std::string& path) {
        // Counting from the current total lets a loop call the same check again and still see
        // exactly one request per call.
        std::size_t before = server().requests(path).count();
        (config().get()->*check)();
        auto& inFlight = net::NetworkActivityIndicator::shared();
        // An ASSERT in this void helper only leaves the helper; the calling test goes on, so its
        // later expectations can fail as well.
        ASSERT_TRUE(waitFor([&] { return inFlight.activityCount() == 0; }));
        EXPECT_EQ(server().requests(path).count(), before + 1);
        // The reply's way back after the transfer: the main queue, twice on the error road.
        drainMainQueue();
        drainMainQueue();
    }

    std::vector<std::shared_ptr<ui::AlertView>> alerts() const { return driver.viewsOfClass<ui::AlertView>(); }
    // Titles come in button index order, so the two-button rows list the cancel title before the
    // update title.
    static std::vector<std::string> buttonsOf(const ui::AlertView& alert) {
        std::vector<std::string> titles;
        for (long i = 0; i < alert.numberOfButtons(); ++i) titles.push_back(alert.buttonTitleAtIndex(i));
        return titles;
    }
    // The list grows over the whole test, which is why the tests compare its size after each tap.
    static const std::vector<std::string>& opened() { return ui::Application::sharedApplication()->openedURLs(); }

    std::shared_ptr<fnd::Object> observer;
    // The table test sets it back to zero per row; the stored switch it is checked against is not
    // reset.
    int reloads = 0;
    ui::Driver driver;
};

// With the default reply the body carries platform "2" and the client version, the platform also
// goes as a header, and the switch becomes "0" with exactly one reload notification.
TEST_F(LaunchChecksTest, PlatformStatusIsAnOldStyleRequestThatStoresTheSwitchAndTellsTheLoginScreen) {
    runCheck(&QXSystemConfig::checkPlatformStatus, "version/checkPlatformStatus");
    fnd::Value request = lastRequest("version/checkPlatformStatus");
    EXPECT_EQ(request["data"], dict({{"platform", "2"}, {"version", "2.8"}}));
    EXPECT_EQ(request["headers"]["platform"].stringValue(), "2");
    EXPECT_EQ(YVAppInfo::appInfo()->status(), fnd::Value("0"));
    EXPECT_EQ(reloads, 1);
    // Kept on disk at once.
    fnd::UserDefaults::resetStandard();
    EXPECT_EQ(fnd::UserDefaults::standard().objectForKey("ISEnableQQWX"), fnd::Value("0"));
}

// The text "000" and the number 0 both count as code zero; a code of "5" or a dead server changes
// nothing and sends no reload.
TEST_F(LaunchChecksTest, PlatformStatusRepliesOnlyChangeTheSwitchWithCodeZero) {
    struct Row {
        const char* name;
        SampleReply reply;
        fnd::Value status;
        int reloads;
    } rows[] = {
        {"switched off", envelope(dict({{"status", "0"}})), fnd::Value("0"), 1},
        {"code as the text 000", envelope(dict({{"respCode", "000"}, {"status", "1"}})), fnd::Value("1"), 1},
        {"code as the number 0", envelope(dict({{"respCode", 0}, {"status", "0"}})), fnd::Value("0"), 1},
        {"another code", envelope(dict({{"respCode", "5"}, {"status", "1"}})), fnd::Value("0"), 0},
        {"server down", serverDown(), fnd::Value("0"), 0},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Rows share one app info, so a row that must not change the switch expects what the row
        // before left: "code as the number 0" stores "0", then "another code" sends "1" and the
        // switch still reads "0".
        reloads = 0;
        server().setNextReply("version/checkPlatformStatus", row.reply);
        runCheck(&QXSystemConfig::checkPlatformStatus, "version/checkPlatformStatus");
        EXPECT_EQ(YVAppInfo::appInfo()->status(), row.status);
        EXPECT_EQ(reloads, row.reloads);
    }
}

// The whole body text is compared, so the keys must be written in exactly this order with every
// value a string, the version "2.8" becoming "28".
TEST_F(LaunchChecksTest, VersionCheckSendsItsParametersInOrder) {
    runCheck(&QXSystemConfig::checkVersionUpdate, "version/update");
    EXPECT_EQ(lastRequest("version/update")["dataText"].stringValue(),
              R"({"versionNo":"28","platform":"2","channelNo":"100"})");
}

// Only an isImportant of 2, as text or as number, gives the forced tag and the single update
// button; "1", "0" and a missing key give the optional tag with cancel before update.
TEST_F(LaunchChecksTest, AnImportantUpdateHasOneButtonOtherwiseTwo) {
    struct Row {
        const char* name;
        fnd::Value isImportant;
        long tag;
        std::vector<std::string> buttons;
    } rows[] = {
        {"text 2", fnd::Value("2"), QXSystemConfig::kForcedUpdateAlertTag, {"立即更新"}},
        {"number 2", fnd::Value(2), QXSystemConfig::kForcedUpdateAlertTag, {"立即更新"}},
        {"text 1", fnd::Value("1"), QXSystemConfig::kOptionalUpdateAlertTag, {"取消", "立即更新"}},
        {"text 0", fnd::Value("0"), QXSystemConfig::kOptionalUpdateAlertTag, {"取消", "立即更新"}},
        {"missing", fnd::Value(), QXSystemConfig::kOptionalUpdateAlertTag, {"取消", "立即更新"}},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.name);
        // appName becomes the alert's title and versionDesc its message, as the checks below show.
        fnd::Dictionary data{
            {"versionDesc", "修复已知问题"}, {"downloadPath", "https://dl.example/app"}, {"appName", "QuorexDurel"}};
        // The missing row leaves the key out altogether instead of storing a nil value.
        if (!row.isImportant.isNil()) data.set("isImportant", row.isImportant);
        server().setNextReply("version/update", envelope(dict({{"data", fnd::Value(data)}})));
        runCheck(&QXSystemConfig::checkVersionUpdate, "version/update");
        auto shown = alerts();
        // Exactly one alert also proves the previous row's alert was removed by the dismissal
        // below.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->tag, row.tag);
        EXPECT_EQ(shown[0]->title, "QuorexDurel");
        EXPECT_EQ(shown[0]->message, "修复已知问题");
        EXPECT_EQ(buttonsOf(*shown[0]), row.buttons);
        // Dismissing button 0 without animation and then settling the driver clears the alert
        // before the next row runs.
        shown[0]->dismissWithClickedButtonIndex(0, false);
        driver.settle();
    }
}

// With appName and versionDesc absent, the title and message must be empty strings, not the text
// of a null value.
TEST_F(LaunchChecksTest, AnUpdateWithoutNameOrTextShowsNoNullText) {
    server().setNextReply("version/update",
                          envelope(dict({{"data", fnd::Value(fnd::Dictionary{{"isImportant", "2"}})}})));
    runCheck(&QXSystemConfig::checkVersionUpdate, "version/update");
    auto shown = alerts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->title, "");
    EXPECT_EQ(shown[0]->message, "");
    shown[0]->dismissWithClickedButtonIndex(0, false);
    driver.settle();
}

// The forced alert's update button opens the scenario's download path and leaves no alert; after
// the reset the optional update is shown twice, cancel opening nothing and update opening one more
// URL.
TEST_F(LaunchChecksTest, TheUpdateButtonOpensTheDownloadPathAndCancelDoesNot) {
    server().loadScenario("force-update");
    runCheck(&QXSystemConfig::checkVersionUpdate, "version/update");
    ASSERT_TRUE(driver.tapAlertButton("立即更新"));
    EXPECT_EQ(opened(), (std::vector<std::string>{"http://127.0.0.1/quorexdurel/download"}));
    EXPECT_FALSE(driver.hasAlert());

    server().reset();  // the optional update of the fixture
    runCheck(&QXSystemConfig::checkVersionUpdate, "version/update");
    ASSERT_TRUE(driver.tapAlertButton("取消"));
    // Still one URL: the cancel button opened nothing.
    EXPECT_EQ(opened().size(), 1u);
    runCheck(&QXSystemConfig::checkVersionUpdate, "version/update");
    ASSERT_TRUE(driver.tapAlertButton("立即更新"));
    EXPECT_EQ(opened().size(), 2u);
}

// Both replies are handled before any tap and both alerts open the second path, so the config
// holds a single download path that each reply replaces, not one path per alert.
TEST_F(LaunchChecksTest, TheLastReplysDownloadPathServesEveryAlert) {
    // isImportant "1" makes each alert optional; a nullptr path leaves the downloadPath key out of
    // the reply.
    auto update = [](const char* path) {
        fnd::Dictionary data{{"isImportant", "1"}, {"appName", "QuorexDurel"}};
        if (path) data.set("downloadPath", path);
        return envelope(dict({{"data", fnd::Value(data)}}));
    };
    server().setNextReplies("version/update",
                            {update("https://dl.example/first"), update("https://dl.example/second")});
    runCheck(&QXSystemConfig::checkVersionUpdate, "version/update");
    runCheck(&QXSystemConfig::checkVersionUpdate, "version/update");
    ASSERT_EQ(alerts().size(), 2u);
    ASSERT_TRUE(driver.tapAlertButton("立即更新"));
    ASSERT_TRUE(driver.tapAlertButton("立即更新"));
    EXPECT_EQ(opened(), (std::vector<std::string>{"https://dl.example/second", "https://dl.example/second"}));

    // A reply without a download path still asks, and its button opens nothing.
    server().setNextReply("version/update", update(nullptr));
    runCheck(&QXSystemConfig::checkVersionUpdate, "version/update");
    ASSERT_TRUE(driver.tapAlertButton("立即更新"));
    // Still two: the path kept from the earlier reply is not reused once a reply comes without
    // one.
    EXPECT_EQ(opened().size(), 2u);
}

// Neither the no-update scenario nor a dead server may leave an alert on screen.
TEST_F(LaunchChecksTest, NoUpdateOrAFailedCheckShowsNothing) {
    server().loadScenario("no-update");
    runCheck(&QXSystemConfig::checkVersionUpdate, "version/update");
    EXPECT_FALSE(driver.hasAlert());
    server().setNextReply("version/update", serverDown());
    runCheck(&QXSystemConfig::checkVersionUpdate, "version/update");
    EXPECT_FALSE(driver.hasAlert());
}

// Each field keeps its JSON type, so platform stays the number 2 while the others stay strings,
// and the JSON null of isImportant becomes nil.
TEST(YVVersionTest, TakesEachFieldFromItsKeyNullAsNothing) {
    fnd::Value reply = fnd::json::parse(R"({"versionNo":"28","versionName":"2.8","appName":"QuorexDurel",
        "appSize":"30M","appIcon":"i.png","platform":2,"lowestPlatformVersion":"8.0","versionDesc":"d",
        "createDate":"2016-07-01","isImportant":null,"downloadPath":"https://dl.example/a","channelNo":"100"})");
    YVVersion version(reply);
    EXPECT_EQ(version.versionNo, fnd::Value("28"));
    EXPECT_EQ(version.versionName, fnd::Value("2.8"));
    EXPECT_EQ(version.appName, fnd::Value("QuorexDurel"));
    EXPECT_EQ(version.appSize, fnd::Value("30M"));
    EXPECT_EQ(version.appIcon, fnd::Value("i.png"));
    EXPECT_EQ(version.platform, fnd::Value(2));
    EXPECT_EQ(version.lowestPlatformVersion, fnd::Value("8.0"));
    EXPECT_EQ(version.versionDesc, fnd::Value("d"));
    EXPECT_EQ(version.createDate, fnd::Value("2016-07-01"));
    EXPECT_TRUE(version.isImportant.isNil());
    EXPECT_EQ(version.downloadPath, fnd::Value("https://dl.example/a"));
    EXPECT_EQ(version.channelNo, fnd::Value("100"));
}

}  // namespace
