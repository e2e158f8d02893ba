// The mock module on the facade (what it registers, in its order,
// and that removal takes it all off again) and the mock mediator: online
// mocks routed by state, and papers opening the one kept timed paper
// screen, filled again and started over for each paper.
#include <gtest/gtest.h>

#include "core/EasyMediator.h"
#include "mocks/QXMocksMediator.h"
#include "mocks/QXMocksNotifications.h"
#include "practice/timed/YVKaoShiDetailViewController.h"
#include "tests/mocks/MockServerTest.h"

namespace {

// A notification as it was heard.
struct Posted {
    std::string name;
    fnd::Value body;
};

class QXMocksMediatorTest : public qd::test::MockServerTest {
protected:
    static void send(const std::string& name, fnd::Value body) {
        // Goes through the facade singleton, so whichever mediators are registered at that moment
        // hear the notification, along with any recorder.
        WQClient::getInstance()->sendNotification(name, std::move(body));
    }
    // Builds the body that kPushExamOrNextVcNotification carries. doTime is a Value so a test can
    // pass text ("5400", "0") or a number (7200); the test below expects both to end up as
    // seconds.
    static fnd::Value paper(const char* subjectId, const char* title, const char* moduleId, fnd::Value doTime) {
        return fnd::Value(fnd::Dictionary{
            {"subjectId", subjectId}, {"questionSubjectTitle", title}, {"moduleId", moduleId}, {"doTime", doTime}});
    }
    // Yields null while the top screen is something else, so the runUntil conditions can call it
    // before the paper screen is pushed.
    std::shared_ptr<YVKaoShiDetailViewController> topPaper() const {
        return std::dynamic_pointer_cast<YVKaoShiDetailViewController>(top());
    }
};

// Checks that the module's name lists match these exact orders and that it registers no commands.
TEST_F(QXMocksMediatorTest, TheModuleRegistersFiveProxiesAndEightMediatorsInOrderAndRemovesThemAll) {
    const std::vector<std::string> proxies{"QXMocksProxy", "QXMocksTimeProxy", "QXMocksExamHallProxy",
                                           "QXOnlineMockExamsResultsProxy", "QXMocksReferenceAnalyzeProxy"};
    const std::vector<std::string> mediators{"QXMocksPayMediator",
                                             "QXShortCutKeyMediator",
                                             "QXMocksMediator",
                                             "QXMocksDetailsMediator",
                                             "QXOnlineMockHallMediator",
                                             "QXOnlineMockExamsResultsMediator",
                                             "QXMocksReferenceAnalyzeMediator",
                                             "QXMocksAnalyzeDetailMediator"};
    EXPECT_EQ(mocksModule->proxyNames(), proxies);
    EXPECT_EQ(mocksModule->mediatorNames(), mediators);
    EXPECT_TRUE(mocksModule->commandNames().empty());
    auto facade = WQClient::getInstance();
    // Every mediator must be retrievable from the facade, and each must report its registered name
    // as its class.
    for (const auto& name : mediators) {
        auto mediator = facade->retrieveMediator(name);
        ASSERT_TRUE(mediator) << name;
        EXPECT_EQ(mediator->className(), name) << "each made of its own class";
    }

    // Removal must take every proxy and mediator off the facade and also empty the module's own
    // name lists.
    mocksModule->onRemove();
    for (const auto& name : proxies) EXPECT_FALSE(facade->retrieveProxy(name)) << name;
    for (const auto& name : mediators) EXPECT_FALSE(facade->retrieveMediator(name)) << name;
    EXPECT_TRUE(mocksModule->proxyNames().empty());
    EXPECT_TRUE(mocksModule->mediatorNames().empty());
    mocksModule.reset();
}

TEST_F(QXMocksMediatorTest, AnOnlineMockGoesToResultsHallOrDetailsByItsState) {
    // Only the routing is under test: the screens' mediators step aside for a recorder.
    auto facade = WQClient::getInstance();
    // With these three removed, a routing notification reaches only the recorder and opens no
    // screen.
    for (const char* name : {"QXMocksDetailsMediator", "QXOnlineMockHallMediator", "QXOnlineMockExamsResultsMediator"})
        facade->removeMediator(name);
    std::vector<Posted> posted;
    auto recorder = std::make_shared<EasyMediator>();
    // The lambda holds posted by reference, so the recorder is shut down at the end of the test
    // while the vector still exists.
    recorder->startUpListen(
        [&](const mvc::Notification& n) {
            posted.push_back({n.name(), n.body()});
        },
        {kPushToOnlineMockExamResultsVCNotification, kMocksEnterTheExaminationRoomVCNotification,
         kPushToOnlineMockDetailVcNotification});
    // Results need the mock bought (buyerStatus 1), started (startStatus 1 or 2) and handed in
    // (doExamStatus 1). The hall needs it bought and started but not handed in, so {2, 1, 0} goes
    // to the hall. If it is unstarted or unbought, the details are chosen whatever doExamStatus
    // says.
    struct Case {
        long long startStatus, buyerStatus, doExamStatus;
        const char* route;
    } cases[] = {
        {1, 1, 1, kPushToOnlineMockExamResultsVCNotification},
        {2, 1, 1, kPushToOnlineMockExamResultsVCNotification},
        {1, 1, 0, kMocksEnterTheExaminationRoomVCNotification},
        {2, 1, 0, kMocksEnterTheExaminationRoomVCNotification},
        {0, 1, 0, kPushToOnlineMockDetailVcNotification},
        {0, 1, 1, kPushToOnlineMockDetailVcNotification},  // whatever the hand-in says
        {1, 0, 0, kPushToOnlineMockDetailVcNotification},
        {1, 0, 1, kPushToOnlineMockDetailVcNotification},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startStatus << "/" << c.buyerStatus << "/" << c.doExamStatus);
        // The id 41020 given here is the number the results route is expected to carry.
        auto mock = QXOnlineMockModel::initWithDict(fnd::Value(fnd::Dictionary{{"questionSubjectId", 41020},
                                                                               {"startStatus", c.startStatus},
                                                                               {"buyerStatus", c.buyerStatus},
                                                                               {"doExamStatus", c.doExamStatus}}));
        // Cleared for each case, so the size check proves that one touch posts exactly one route.
        posted.clear();
        send(kListViewCellTouchEventNOtificatio, fnd::Value(mock));
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].name, c.route);
        if (posted[0].name == kPushToOnlineMockExamResultsVCNotification)
            EXPECT_EQ(posted[0].body, fnd::Value(41020)) << "the results take the subject id as a number";
        else EXPECT_EQ(posted[0].body.objectAs<QXOnlineMockModel>(), mock) << "the others the record itself";
    }
    // The details' other name, which no screen sends, still reaches the details.
    posted.clear();
    // An empty record is enough, because this name reaches the details without looking at any
    // state.
    auto mock = QXOnlineMockModel::initWithDict(fnd::Value());
    send(kPushToOnlineDetailsVCNotification, fnd::Value(mock));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, kPushToOnlineMockDetailVcNotification);
    recorder->shutDown();
}

TEST_F(QXMocksMediatorTest, PapersShareOneTimedPaperScreenFilledAndLoadedAgainForEach) {
    logIn();
    // Makes the first screen the present one, so the paper screen is pushed onto a known stack and
    // the pops below can return to it.
    lists()->setPresentVC(firstScreen());
    send(kPushExamOrNextVcNotification,
         paper("31004", "2024年国家公务员录用考试《行测》真题（地市级）", "3", fnd::Value("5400")));
    // Waits until the questions have arrived, not just until the screen is pushed, because data is
    // compared for the second paper.
    ASSERT_TRUE(runUntil([&] { return topPaper() && !topPaper()->data.empty(); }));
    auto first = topPaper();
    EXPECT_EQ(first->subjectId, "31004");
    EXPECT_EQ(first->moduleId, "3");
    EXPECT_EQ(first->doTime, 5400) << "a text of digits is read as the seconds";
    EXPECT_EQ(first->questionSubjectTitle, "2024年国家公务员录用考试《行测》真题（地市级）");
    // Kept so the reused screen can be shown to hold a different question set after the second
    // paper loads.
    const std::size_t firstCount = first->data.size();

    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(runUntil([&] { return top() == firstScreen(); }));
    send(kPushExamOrNextVcNotification, paper("32011", "2026年江苏省考《行测》预测卷（A类）", "4", fnd::Value(7200)));
    // top() == first proves the same screen object is shown again rather than a new one. A
    // question/exam count of 2 proves it fetched again.
    ASSERT_TRUE(runUntil([&] { return top() == first && requestCount("question/exam") == 2 && !first->data.empty(); }));
    EXPECT_EQ(first->subjectId, "32011");
    EXPECT_EQ(first->moduleId, "4");
    EXPECT_EQ(first->doTime, 7200);
    EXPECT_EQ(first->title, "2026年江苏省考《行测》预测卷（A类）");
    // The second paper's id reaches subject/part as text, as it was given.
    EXPECT_EQ(lastRequest("subject/part")["data"]["id"], fnd::Value("32011"));
    EXPECT_EQ(first->currentIndex, 0) << "the second paper starts at its first question";
    EXPECT_NE(first->data.size(), firstCount) << "the questions are the second paper's (85, not 100)";

    // A paper whose time cannot be used is not opened.
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(runUntil([&] { return top() == firstScreen(); }));
    // A doTime of "0" is refused: the error text shows, nothing is pushed, and the subject/part
    // count stays at 2, so no request went out for this paper.
    send(kPushExamOrNextVcNotification, paper("32012", "2026年江苏省考《行测》预测卷（B类）", "4", fnd::Value("0")));
    EXPECT_TRUE(runUntil([&] { return shows("试卷信息有误"); }));
    EXPECT_EQ(top(), firstScreen());
    EXPECT_EQ(requestCount("subject/part"), 2u);
}

}  // namespace
