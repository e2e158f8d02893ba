// Base of the question actions' and bars' suites: the application's client
// against the sample server with the demo account logged in through the real
// login proxy (so favourites, notes and removals are the server's, per user),
// the network reported reachable, and a screen on a navigation stack in a
// key window: a host of the actions over records of real bank questions, or
// a real question screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/QXUserLoginProxy.h"
#include "core/Module.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/ReachabilityManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/ShareService.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/Window.h"
#include "tests/questions/toolbar/ActionsHostScreen.h"
#include "tests/support/ServerAccessTest.h"

namespace qd::test {

class ToolbarTest : public ServerAccessTest {
protected:
    void SetUp() override {
        ServerAccessTest::SetUp();
        if (HasFatalFailure()) return;
        services::ShareService::shared().reset();
        services::AnalyticsService::shared().reset();
        // Monitoring runs from launch in the application.
        net::ReachabilityManager::sharedManager()->startMonitoring();
        setNetwork(net::ReachabilityStatus::ReachableViaWiFi);
        // The real error-code handler answers refusals, as in the application.
        WQClient::getInstance()->removeMediator("ErrorRoadRecorder");
        module = makeModuleOfClass("QXUserConfigCenterModule");
        ASSERT_TRUE(module);
        module->onRegister();
        logIn();
    }

    void TearDown() override {
        if (module) module->onRemove();
        net::ReachabilityManager::sharedManager()->setOverrideStatus(std::nullopt);
        net::ReachabilityManager::sharedManager()->stopMonitoring();
        ServerAccessTest::TearDown();
    }

    static void setNetwork(net::ReachabilityStatus status) {
        net::ReachabilityManager::sharedManager()->setOverrideStatus(status);
    }

    void logIn() {
        auto proxy =
            std::dynamic_pointer_cast<QXUserLoginProxy>(WQClient::getInstance()->retrieveProxy("QXUserLoginProxy"));
        ASSERT_TRUE(proxy);
        bool done = false;
        proxy->loginWithAccount("13800138000", "123456", [&](const std::shared_ptr<QXHttpObject>&) { done = true; });
        ASSERT_TRUE(waitFor([&] { return done; }));
    }

    // The host screen pushed over a first screen, its view loaded, holding
    // the first `count` questions of a leaf as the server gives them.
    std::shared_ptr<ActionsHostScreen> open(QuestionScreen kind, std::size_t count = 3,
                                            const std::string& paperModuleId = "3") {
        auto host = std::make_shared<ActionsHostScreen>(kind);
        host->moduleId = paperModuleId;
        const fnd::Value questions = bankQuestions(count);
        for (const auto& element : questions.array()) host->records.push_back(YVXingCeDetail::withDict(element));
        show(host);
        return host;
    }

    // The screen pushed over a first screen in a fresh window.
    void show(const std::shared_ptr<ui::ViewController>& screen) {
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        navigation = ui::NavigationController::withRootViewController(std::make_shared<ui::ViewController>());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        navigation->pushViewController(screen, false);
        driver.step(1);
    }

    // The practice screen of the leaf 实词辨析 (its wrong-question book when
    // `wrongBook`, of `count` questions), pushed and started.
    std::shared_ptr<YVXingCeLianXiDetailViewController> openPractice(bool wrongBook = false, long count = 0) {
        auto screen = std::make_shared<YVXingCeLianXiDetailViewController>();
        screen->setCategoryIds(fnd::Value::array({"1011"}));
        screen->setCategoryId("1011");
        screen->setCategoryName("实词辨析");
        screen->setQuestionCount(count);
        screen->setIsFromCuoTiBen(wrongBook);
        show(screen);
        EXPECT_TRUE(runUntil([&] { return screen->slots.isLoaded(screen->currentIndexRow); }));
        return screen;
    }

    // Answers the leaf's first `count` questions wrongly, so that the demo
    // user's wrong-question book holds them.
    void answerWrongly(std::size_t count) {
        fnd::Array details;
        const fnd::Value questions = bankQuestions(count);
        for (const auto& element : questions.array()) {
            auto record = YVXingCeDetail::withDict(element);
            auto options = record->optionParts();
            std::size_t wrong = 0;
            while (wrong < options.size() && options[wrong]->isRight.integerValue() == 1) ++wrong;
            details.push_back(fnd::Dictionary{{"categoryId", "1011"},
                                              {"questionId", record->questionId},
                                              {"userChoice", std::to_string(wrong)},
                                              {"isRight", 0},
                                              {"doTime", 5}});
        }
        auto run = post("do/practice", fnd::Dictionary{{"doQuestion", fnd::Dictionary{{"id", ""}, {"moduleId", "1"}}},
                                                       {"doQuestionDetails", details}});
        EXPECT_EQ(run->reply["respCode"].integerValue(), 0);
    }

    template <class Screen>
    std::shared_ptr<Screen> scene(const std::string& identifier) {
        return std::dynamic_pointer_cast<Screen>(
            ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(identifier));
    }

    // The timed test of 实词辨析 (five questions), pushed and loaded.
    std::shared_ptr<YVXingCeCeShiDetailViewController> openTimedTest() {
        auto test = scene<YVXingCeCeShiDetailViewController>("YVXingCeCeShiDetailViewController");
        EXPECT_TRUE(test);
        if (!test) return nullptr;
        test->setCategoryIds(fnd::Value(fnd::Array{1011LL}));
        test->setModuleId("2");
        test->setQuestionSubjectTitle("实词辨析");
        show(test);
        EXPECT_TRUE(runUntil([&] { return !test->data.empty(); }));
        return test;
    }

    // The first real paper (120 questions), pushed and loaded.
    std::shared_ptr<YVKaoShiDetailViewController> openPaper() {
        auto paper = scene<YVKaoShiDetailViewController>("YVKaoShiDetailViewController");
        EXPECT_TRUE(paper);
        if (!paper) return nullptr;
        paper->setSubjectId("31001");
        paper->setModuleId("3");
        paper->setDoTime(7200);
        paper->setQuestionSubjectTitle("真题");
        show(paper);
        EXPECT_TRUE(runUntil([&] { return !paper->data.empty(); }));
        return paper;
    }
    // One of the timed twins: the paper or the test.
    std::shared_ptr<YVTimedDetailViewController> openTimed(bool paper) {
        if (paper) return openPaper();
        return openTimedTest();
    }

    // Question elements of the leaf 实词辨析, as "question/practice" gives them.
    fnd::Value bankQuestions(std::size_t count) {
        auto reply = post("question/practice",
                          fnd::Dictionary{{"categoryIds", fnd::Value::array({"1011"})}, {"page", 1}, {"size", "10"}});
        fnd::Array elements;
        for (const auto& element : reply->reply["data"].array()) {
            if (elements.size() == count) break;
            elements.push_back(element);
        }
        return fnd::Value(elements);
    }

    // Runs the UI loop until the condition holds, stepping the manual clock along.
    bool runUntil(const std::function<bool()>& condition, double seconds = 10) {
        bool met = waitFor(condition, seconds);
        driver.step(1);
        return met;
    }

    std::shared_ptr<ui::ViewController> top() const { return navigation->topViewController(); }
    static std::string status() { return ui::StatusHUD::isVisible() ? ui::StatusHUD::currentStatus() : std::string(); }
    static ui::StatusHUD::Kind statusKind() { return ui::StatusHUD::currentKind(); }
    std::size_t requestCount(const std::string& path) { return server().requests(path).count(); }
    fnd::Value lastRequestData(const std::string& path) {
        auto requests = server().requests(path);
        return requests.array().empty() ? fnd::Value() : requests.array().back()["data"];
    }
    fnd::Value studyRecords() { return server().state()["handlers"]["studyrecords"]["users"]["10001"]; }

    std::shared_ptr<Module> module;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::NavigationController> navigation;
    ui::Driver driver;
};

}  // namespace qd::test
