// The exam hall entered as a candidate enters it: the mock module's real
// mediators, clock and exam-hall data over the sample server and QXDS.db,
// on the run loop's manual clock. A paper may be put in the database first
// (the hall then takes it from there), so a test chooses its questions.
#pragma once

#include <memory>
#include <string>

#include "core/CurrentUserInfo.h"
#include "mocks/QXMocksAnalyzeDetailMediator.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/QXMocksReferenceAnalyzeMediator.h"
#include "mocks/QXOnlineMockHallMediator.h"
#include "mocks/QXShortCutKeyMediator.h"
#include "mocks/clock/QXMocksSurplusTime.h"
#include "mocks/clock/QXMocksTimeProxy.h"
#include "mocks/hall/QXOnlineMockExamCell.h"
#include "platform/ui/AlertBoxView.h"
#include "tests/mocks/MockServerTest.h"
#include "tests/mocks/page/MockPaperBuilder.h"

namespace qd::test {

class ExamHallFixture : public MockServerTest {
protected:
    // The quiz the demo account signed up for and that is open now: ten questions.
    static constexpr long long kQuiz = 41019;
    static constexpr const char* kQuizTitle = "随堂小测·行测五大模块速练（5分钟）";
    static constexpr long long kDemoUser = 10086;

    void SetUp() override {
        MockServerTest::SetUp();
        if (HasFatalFailure()) return;
        logIn();
    }

    // Enters the mock whose record gives `length` seconds (0: none), and waits
    // until the hall is on top, without stepping the clock any further.
    void enter(long long subjectId, long long length) {
        auto mock = QXOnlineMockModel::initWithDict(fnd::Value(
            fnd::Dictionary{{"questionSubjectId", subjectId}, {"subjectTitle", kQuizTitle}, {"doTime", length}}));
        WQClient::getInstance()->sendNotification(kMocksEnterTheExaminationRoomVCNotification, fnd::Value(mock));
        ASSERT_TRUE(waitFor([&] { return hallOnTop() != nullptr; }));
    }
    // The quiz entered with five minutes, its page settled; back to the root.
    void enterTheQuiz() {
        enter(kQuiz, 300);
        driver.step(1);
    }
    void leave() {
        navigation()->popToRootViewControllerAnimated(false);
        driver.step(1);
    }
    // Puts the paper in the database, so that entering takes it.
    void keepPaper(const QXOnlineMockExaminationDatasModelPtr& paper) {
        ASSERT_TRUE(hall()->insertDataHolderModelToDB(paper));
    }

    std::shared_ptr<QXOnlineMockHallViewController> hallOnTop() const {
        return std::dynamic_pointer_cast<QXOnlineMockHallViewController>(top());
    }
    // The reference analysis and the lesson of a question, as the module registered them.
    static std::shared_ptr<QXMocksReferenceAnalyzeMediator> analysis() {
        return WQClient::getInstance()->retrieveMediatorAs<QXMocksReferenceAnalyzeMediator>(
            "QXMocksReferenceAnalyzeMediator");
    }
    static std::shared_ptr<QXMocksAnalyzeDetailMediator> lesson() {
        return WQClient::getInstance()->retrieveMediatorAs<QXMocksAnalyzeDetailMediator>(
            "QXMocksAnalyzeDetailMediator");
    }
    static std::shared_ptr<QXOnlineMockHallMediator> hallMediator() {
        return WQClient::getInstance()->retrieveMediatorAs<QXOnlineMockHallMediator>("QXOnlineMockHallMediator");
    }
    static std::shared_ptr<QXShortCutKeyMediator> keys() {
        return WQClient::getInstance()->retrieveMediatorAs<QXShortCutKeyMediator>("QXShortCutKeyMediator");
    }
    static std::shared_ptr<QXMocksTimeProxy> examClock() {
        return WQClient::getInstance()->retrieveProxyAs<QXMocksTimeProxy>("QXMocksTimeProxy");
    }
    static void post(const std::string& name, fnd::Value body = {}, std::string type = {}) {
        WQClient::getInstance()->sendNotification(name, std::move(body), std::move(type));
    }

    std::string label() const {
        auto shown = hallMediator()->timeLabel();
        return shown ? shown->text() : std::string();
    }
    std::optional<long long> storedTime(long long subjectId) const {
        return QXMocksSurplusTime::stored(currentUser(), subjectId);
    }
    static long long currentUser() {
        auto user = CurrentUserInfo::current();
        return user ? user->userId() : 0;
    }
    // The message of the alert on top, "" without one.
    std::string alertMessage() const {
        auto boxes = driver.viewsOfClass<ui::AlertBoxView>();
        return boxes.empty() ? std::string() : boxes.back()->message();
    }

    // Taps option `row` of the page of question `index` (loaded).
    bool pick(long index, long row) {
        auto hall = hallOnTop();
        auto cell = hall ? hall->cellForQuestion(index) : nullptr;
        auto option = cell ? cell->scrollView()->optionsView()->cellForRowAtIndexPath(ui::IndexPath(row, 0)) : nullptr;
        return option && driver.tap(option);
    }
    std::optional<QXMocksAnswerMap> answers(long long subjectId) const {
        return hall()->fetchSelectedAnswerWithId(subjectId);
    }
    long shownPage() const {
        auto hall = hallOnTop();
        return hall ? static_cast<long>(hall->tableView()->contentOffset().y / 320 + 0.5) : -1;
    }
};

}  // namespace qd::test
