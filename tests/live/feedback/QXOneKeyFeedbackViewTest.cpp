// The lesson complaint: the one-key panel's two layouts, its slides and
// taps, the reasons sent through the facade, the free-text form from its
// nib (return sends, cancel does not, the placeholder is never sent, the
// keyboard lifts it), and the lesson number rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/WQClient.h"
#include "live/feedback/QXEditFeedbackContentView.h"
#include "live/feedback/QXLessonComplaint.h"
#include "live/feedback/QXOneKeyFeedbackView.h"
#include "live/player/PlayerBgView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/mvc/Mediator.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Stands where the system monitor mediator listens: the bodies it would get.
class ComplaintSink : public mvc::Mediator {
public:
    // Each body posted under the one interest is kept in order, so the number of bodies is the
    // number of complaints sent.
    std::vector<fnd::Value> bodies;
    std::vector<std::string> listNotificationInterests() override { return {"kCollectionSystemInfoToServer"}; }
    void handleNotification(const mvc::Notification& notification) override { bodies.push_back(notification.body()); }
};

class Room : public fnd::Object, public PlayerBgViewDelegate {
public:
    int turns = 0;
    // Counts presses of the full-screen button, which the landscape panel uses to turn the room
    // back.
    void didPressFullStreenButton() override { ++turns; }
};

class QXOneKeyFeedbackViewTest : public qd::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        window = std::make_shared<ui::Window>();
        window->makeKeyAndVisible();
        sink = mvc::Mediator::withMediatorName<ComplaintSink>("QXSystemMonitorsMediator");
        // TearDown removes the sink by the same name, so no test sees an earlier test's sink.
        WQClient::getInstance()->registerMediator(sink);
        room = std::make_shared<Room>();
    }
    void TearDown() override {
        WQClient::getInstance()->removeMediator("QXSystemMonitorsMediator");
        if (panel) panel->removeFromSuperview();
        // The free-text form is added to the window, not to the panel, so it is removed on its
        // own.
        for (auto& form : driver.viewsOfClass<QXEditFeedbackContentView>()) form->removeFromSuperview();
        window->setHidden(true);
        PlatformTest::TearDown();
    }
    // The panel over the whole screen, shown in the layout asked.
    void show(bool landscape, const std::string& lesson = "12") {
        // The panel starts hidden even after its layout is chosen; 0.4 s on the clock lets the
        // slide in finish, and layoutIfNeeded settles the frames the tests read.
        panel = QXOneKeyFeedbackView::create(window->bounds());
        panel->setDelegate(room);
        window->addSubview(panel);
        panel->setWhetherLandscape(landscape);
        EXPECT_TRUE(panel->isHidden());
        panel->setLessonId(lesson);
        panel->setVisiable(true);
        advance(0.4);
        window->layoutIfNeeded();
    }
    fnd::Value sent(const std::string& lesson, const std::string& content) {
        // Expected bodies are built by the same lessonComplaintBody, so the tests compare whole
        // bodies.
        return lessonComplaintBody(lesson, content);
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ComplaintSink> sink;
    std::shared_ptr<Room> room;
    std::shared_ptr<QXOneKeyFeedbackView> panel;
    ui::Driver driver;
};

TEST_F(QXOneKeyFeedbackViewTest, NumbersTheLessonOrSendsMinusOne) {
    // Only a positive whole number is sent as itself ("0123" → 123); "0", empty text, a negative
    // and letters all give -1.
    const std::pair<const char*, long long> cases[] = {{"12", 12}, {"1", 1},   {"0123", 123}, {"0", -1},
                                                       {"", -1},   {"-4", -1}, {"abc", -1}};
    for (auto [lesson, number] : cases) {
        fnd::Value body = lessonComplaintBody(lesson, "画面黑屏");
        EXPECT_EQ(body["lessonId"].integerValue(), number) << lesson;
        EXPECT_EQ(body["content"].stringValue(), "画面黑屏");
    }
}

TEST_F(QXOneKeyFeedbackViewTest, PortraitListsSixReasonsAtTheBottomAndSendsOne) {
    show(false);
    // On the 320 × 568 window the list sits at y 208 with height 360, so it ends at the bottom
    // edge.
    EXPECT_EQ(panel->_mpContentListView->frame(), (ui::Rect{0, 208, 320, 360}));
    ASSERT_TRUE(driver.tapText("画面黑屏"));
    ASSERT_EQ(sink->bodies.size(), 1u);
    EXPECT_EQ(sink->bodies[0], sent("12", "画面黑屏"));
    advance(0.4);
    EXPECT_TRUE(panel->isHidden());
    // Sending hides the panel by sliding it to y 568, just below the window.
    EXPECT_DOUBLE_EQ(panel->frame().origin.y, 568) << "slid down";

    panel->setVisiable(true);
    advance(0.4);
    // A tap on the dimmed area above the list closes the panel.
    ASSERT_TRUE(driver.tapPoint({160, 100}));  // above the list
    advance(0.4);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(sink->bodies.size(), 1u) << "a tap outside sends nothing";
}

TEST_F(QXOneKeyFeedbackViewTest, LandscapeColumnTurnsTheRoomBackBeforeTheFreeTextForm) {
    show(true, "0");
    // The landscape column is 204 wide at x 116, so it is flush with the right edge and full
    // height.
    EXPECT_EQ(panel->_mpContentListView->frame(), (ui::Rect{116, 0, 204, 568}));
    ASSERT_TRUE(panel->_mpContentListView->tableHeaderView());
    EXPECT_EQ(panel->_mpContentListView->tableHeaderView()->frame().size, (ui::Size{204, 35}));
    EXPECT_DOUBLE_EQ(panel->_mpContentListView->rowHeight, 45);
    // In landscape, the free-text reason first asks the room to turn back and sends nothing
    // itself.
    ASSERT_TRUE(driver.tapText("其他吧"));
    EXPECT_EQ(room->turns, 1);
    EXPECT_TRUE(sink->bodies.empty()) << "nothing sent before the text";
    auto forms = driver.viewsOfClass<QXEditFeedbackContentView>();
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0]->superview(), window);
    // The form keeps the lesson as the text "0"; it becomes -1 only when the body is built.
    EXPECT_EQ(forms[0]->lessonId, "0");
}

TEST_F(QXOneKeyFeedbackViewTest, TheFormSendsOnReturnCancelsQuietlyAndNeverSendsItsPlaceholder) {
    struct Case {
        const char* name;
        std::function<void(ui::Driver&, QXEditFeedbackContentView&)> act;
        std::vector<fnd::Value> bodies;
    };
    const Case cases[] = {
        {"return sends the text",
         [](ui::Driver& d, QXEditFeedbackContentView& form) {
             ASSERT_TRUE(d.tap(form._mpTextView));
             ASSERT_TRUE(d.typeText("老师声音太小"));
             ASSERT_TRUE(d.typeText("\n"));
         },
         {lessonComplaintBody("12", "老师声音太小")}},
        {"cancel sends nothing",
         [](ui::Driver& d, QXEditFeedbackContentView&) { ASSERT_TRUE(d.tapIdentifier("feedbackCancel")); },
         {}},
        {"an untouched form sends no placeholder",
         [](ui::Driver& d, QXEditFeedbackContentView&) { ASSERT_TRUE(d.tapIdentifier("feedbackReport")); },
         {lessonComplaintBody("12", "")}},
    };
    // Each case opens a fresh portrait panel and removes it afterwards. In all three cases the
    // form removes itself, and reporting an untouched form sends empty content rather than the
    // placeholder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink->bodies.clear();
        show(false);
        ASSERT_TRUE(driver.tapText("其他吧"));
        auto forms = driver.viewsOfClass<QXEditFeedbackContentView>();
        ASSERT_EQ(forms.size(), 1u);
        c.act(driver, *forms[0]);
        EXPECT_EQ(sink->bodies, c.bodies);
        EXPECT_TRUE(driver.viewsOfClass<QXEditFeedbackContentView>().empty()) << "the form is gone";
        panel->removeFromSuperview();
    }
}

TEST_F(QXOneKeyFeedbackViewTest, TheKeyboardLiftsTheDialogUnlessItHasNoHeight) {
    show(false);
    ASSERT_TRUE(driver.tapText("其他吧"));
    auto form = driver.viewsOfClass<QXEditFeedbackContentView>().at(0);
    double nib = form->_mpMainView->frame().origin.y;
    auto& center = fnd::NotificationCenter::defaultCenter();
    // Posts the keyboard's end frame at the bottom of the 568-high screen, then lets 0.4 s of
    // animation run before layout.
    auto keyboard = [&](const char* name, double height) {
        center.post(name, nullptr,
                    fnd::Dictionary{{ui::Keyboard::kFrameEndUserInfoKey,
                                     ui::Keyboard::valueFromRect({0, 568 - height, 320, height})}});
        advance(0.4);
        window->layoutIfNeeded();
    };
    // A keyboard 0 high leaves the dialog where the nib put it. A keyboard 216 high puts it at 568
    // − 216 − 220 − 65 = 67, and hiding the keyboard returns it to the nib's y.
    keyboard(ui::Keyboard::kWillShowNotification, 0);
    EXPECT_DOUBLE_EQ(form->_mpMainView->frame().origin.y, nib);
    keyboard(ui::Keyboard::kWillShowNotification, 216);
    EXPECT_DOUBLE_EQ(form->_mpMainView->frame().origin.y, 568 - 216 - 220 - 65);
    keyboard(ui::Keyboard::kWillHideNotification, 216);
    EXPECT_DOUBLE_EQ(form->_mpMainView->frame().origin.y, nib);
}

}  // namespace
