// The shortcut bars under real touches: what a tap, a cancelled touch and a
// lift outside do to a button's look and what they post through the facade;
// the hall's pause item's state and the resume; status notifications; the
// row of the analysis screens with the hall's looks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/EasyMediator.h"
#include "core/WQClient.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/bars/QXAnalysisShortCuts.h"
#include "mocks/bars/QXHallShortCuts.h"
#include "mocks/bars/QXShortCutLook.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/TouchDispatcher.h"
#include "tests/mocks/page/FacadeRecorder.h"
#include "tests/support/TestEnvironment.h"

namespace qd::test {
namespace {

// The five notifications the hall's footer can post; the recorder hears only these and the row's,
// so a post of any other name is never recorded.
const std::vector<std::string> kFooterNames = {
    kMocksShowDraftPaperNotification, kMocksShowSolutionCardNotification, kMocksPlayAndPauseActionNotification,
    kMocksUserAssignmentContentNotification, kMocksMoreShortCutMenuControlNotification};
// The row's four notifications, in the order of the keys built by kRowKeys.
const std::vector<std::string> kRowNames = {kMocksUserCollectionContentNotification,
                                            kMocksUserSharedContentNotification, kMocksUserErrorCorrectionNotification,
                                            kMocksUserDoneContentNoteNotification};

// The hall's looks for a row of the analysis screens.
std::vector<QXAnalysisShortCuts::Key> kRowKeys() {
    // Each key gives its caption, its normal icon, its pressed icon and the notification it posts;
    // its place in this list is the index a status notification names, so 0 is 收藏 and 3 is 笔记.
    return {{"收藏", "footer_收藏.png", "footer_收藏_pressed.png", kMocksUserCollectionContentNotification},
            {"分享", "footer_分享.png", "footer_分享_pressed.png", kMocksUserSharedContentNotification},
            {"纠错", "footer_纠错.png", "footer_纠错_pressed.png", kMocksUserErrorCorrectionNotification},
            {"笔记", "footer_笔记.png", "footer_笔记_pressed.png", kMocksUserDoneContentNoteNotification}};
}

// The members are public so that the lambdas in the step tables, which take the fixture by
// reference, can touch buttons and read the footer.
class QXShortCutBarsTest : public PlatformTest {
public:  // the steps' tables act on the fixture
    void SetUp() override {
        PlatformTest::SetUp();
        // The hall's shortcuts are built from two frames: the footer at y 518 fills the bottom 50
        // points of the 568-point root, and the second frame lies just above it at y 468.
        shortCuts = QXHallShortCuts::make({0, 518, 320, 50}, {0, 468, 320, 50});
        footer = shortCuts->footer();
        // The footer goes under root, because every touch is dispatched at root coordinates.
        root->addSubview(footer);
        // While the hall is active its keys post and its rows follow status notifications; later
        // tests turn this off to check both.
        shortCuts->setActive(true);
        // A row of the analysis screens with the hall's looks, following status only while it is
        // on screen.
        row = QXAnalysisShortCuts::make({0, 468, 320, 50}, kRowKeys(), kMocksMoreSingleButtonStatusChangeNotification,
                                        QXAnalysisShortCuts::Status::WhileOnScreen);
        root->addSubview(row->bar());
        row->setOnScreen(true);
    }
    void TearDown() override {
        // Releases the recorder and the bars before PlatformTest::TearDown runs.
        recorder.reset();
        shortCuts.reset();
        footer.reset();
        row.reset();
        PlatformTest::TearDown();
    }

    // Tap lifts at the centre, Cancel cancels without moving, and Outside drags 300 points up and
    // lifts there.
    enum class Ending { Tap, Cancel, Outside };
    void touch(const YVButtonBar& bar, const char* key, Ending ending) { touch(*bar.buttonFor(key), ending); }
    void touch(const ui::View& button, Ending ending) {
        // The centre is taken in the button's superview, so it is converted into root's space
        // first: for a footer key the y is about 543.
        ui::Point centre = button.superview()->convertPointToView(button.center(), root);
        auto finger = dispatcher.touchDown(root, centre);
        // A cancelled touch ends here, with no move and no lift.
        if (ending == Ending::Cancel) return dispatcher.touchCancelled(finger);
        // For a footer key at y 543 the lift lands near y 243, well off the 50-point bar, so it is
        // not a tap.
        ui::Point end = ending == Ending::Tap ? centre : ui::Point{centre.x, centre.y - 300};
        dispatcher.touchMoved(finger, end);
        dispatcher.touchUp(finger, end);
    }
    // For status notifications the body is the button's index and the type is "1" to light it or
    // "0" to put it out.
    static void send(const std::string& name, fnd::Value body = {}, std::string type = {}) {
        WQClient::getInstance()->sendNotification(name, std::move(body), std::move(type));
    }

    std::shared_ptr<ui::View> root = std::make_shared<ui::View>(ui::Rect{0, 0, 320, 568});
    ui::TouchDispatcher dispatcher;
    std::shared_ptr<QXHallShortCuts> shortCuts;
    std::shared_ptr<YVButtonBar> footer;
    std::shared_ptr<QXAnalysisShortCuts> row;
    // The lambda runs at once and joins the two lists, so one recorder hears the footer and the
    // row alike.
    std::shared_ptr<FacadeRecorder> recorder = FacadeRecorder::listening([] {
        auto all = kFooterNames;
        all.insert(all.end(), kRowNames.begin(), kRowNames.end());
        return all;
    }());
};

TEST_F(QXShortCutBarsTest, ThePauseButtonKeepsItsStateAcrossTapsAndATouchThatIsNoTapChangesNothing) {
    const std::string pause = kMocksPlayAndPauseActionNotification;
    struct Step {
        const char* name;
        std::function<void(QXShortCutBarsTest&)> act;
        const char* caption;
        bool paused;
        std::vector<std::string> posted;
    } steps[] = {
        {"tap", [](auto& t) { t.touch(*t.footer, "暂停", Ending::Tap); }, "开始", true, {pause}},
        {"cancelled while 开始", [](auto& t) { t.touch(*t.footer, "暂停", Ending::Cancel); }, "开始", true, {}},
        {"tap again", [](auto& t) { t.touch(*t.footer, "暂停", Ending::Tap); }, "暂停", false, {pause}},
        {"cancelled while 暂停", [](auto& t) { t.touch(*t.footer, "暂停", Ending::Cancel); }, "暂停", false, {}},
        {"lifted outside", [](auto& t) { t.touch(*t.footer, "暂停", Ending::Outside); }, "暂停", false, {}},
        {"resume while 暂停", [](auto&) { send(kMocksExamTimerResumeNotification); }, "暂停", false, {}},
        {"tap", [](auto& t) { t.touch(*t.footer, "暂停", Ending::Tap); }, "开始", true, {pause}},
        {"the countdown resumes", [](auto&) { send(kMocksExamTimerResumeNotification); }, "暂停", false, {}},
        {"status 1 does not pause",
         [](auto&) { send(kMocksBaseSingleButtonStatusChangeNotification, 2, "1"); },
         "开始",
         false,
         {}},
        {"status 0", [](auto&) { send(kMocksBaseSingleButtonStatusChangeNotification, 2, "0"); }, "暂停", false, {}},
    };
    // Each step starts from the state the step before left. isPaused is checked apart from the
    // look, because a status notification with type "1" shows 开始 while isPaused stays false.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Cleared so that each step's expected list holds only what that step posted.
        recorder->sent.clear();
        step.act(*this);
        EXPECT_EQ(footer->captionFor("暂停")->text(), step.caption);
        // The icon and the caption colour follow from the caption alone: 开始 means the start icon
        // and the selected colour.
        const bool showsStart = std::string(step.caption) == "开始";
        EXPECT_EQ(footer->iconFor("暂停")->accessibilityIdentifier, showsStart ? "footer_开始.png" : "footer_暂停.png");
        EXPECT_EQ(footer->captionFor("暂停")->textColor(),
                  showsStart ? QXShortCutLook::selectedColour() : QXShortCutLook::normalColour());
        EXPECT_EQ(shortCuts->isPaused(), step.paused);
        EXPECT_EQ(recorder->names(), step.posted);
    }
}

TEST_F(QXShortCutBarsTest, ATapPostsItsButtonsNameOnlyWhileTheOwnerListsIt) {
    struct Case {
        const char* name;
        YVButtonBar* bar;  // the row; nothing: the hall's footer
        const char* key;
        long index;  // the row's key's place
        Ending ending;
        bool cleared;
        std::vector<std::string> posted;
    } cases[] = {
        {"answer sheet", nullptr, "答题卡", 1, Ending::Tap, false, {kMocksShowSolutionCardNotification}},
        {"hand in", nullptr, "交卷", 3, Ending::Tap, false, {kMocksUserAssignmentContentNotification}},
        {"hand in lifted outside", nullptr, "交卷", 3, Ending::Outside, false, {}},
        {"draft paper cancelled", nullptr, "草稿纸", 0, Ending::Cancel, false, {}},
        {"share", row->bar().get(), "分享", 1, Ending::Tap, false, {kMocksUserSharedContentNotification}},
        {"note", row->bar().get(), "笔记", 3, Ending::Tap, false, {kMocksUserDoneContentNoteNotification}},
        {"answer sheet after the list is cleared", nullptr, "答题卡", 1, Ending::Tap, true, {}},
        {"favourite after the list is cleared", row->bar().get(), "收藏", 0, Ending::Tap, true, {}},
    };
    // Each case runs on the state the case before left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Once cleared, the hall stays inactive and the row stays off screen, which is why the
        // cleared cases come last in the table.
        if (c.cleared) {
            shortCuts->setActive(false);
            row->setOnScreen(false);
        }
        recorder->sent.clear();
        // A null bar in the case means the hall's footer.
        touch(c.bar ? *c.bar : *footer, c.key, c.ending);
        EXPECT_EQ(recorder->names(), c.posted);
        // The row is checked by its lit state at the key's index; the footer is checked only by
        // the caption colour.
        if (c.bar) {
            EXPECT_FALSE(c.bar->isLitAt(c.index)) << "every ending leaves the pressed look";
            EXPECT_EQ(c.bar->captionFor(c.key)->textColor(), QXShortCutLook::normalColour());
        } else {
            EXPECT_FALSE(footer->captionFor(c.key)->textColor() == QXShortCutLook::selectedColour())
                << "every ending leaves the pressed look";
            EXPECT_EQ(footer->captionFor(c.key)->textColor(), QXShortCutLook::normalColour());
        }
    }
}

TEST_F(QXShortCutBarsTest, TheRowShowsStatusOnlyWhileItListensAndAFailedTouchPutsItBack) {
    const auto& bar = *row->bar();
    ASSERT_EQ(bar.captions().size(), 4u);
    // The four keys share the 320-point width, 80 each, so key 3 starts at x 240.
    EXPECT_EQ(bar.buttonAt(0)->frame(), (ui::Rect{0, 0, 80, 50}));
    EXPECT_EQ(bar.buttonAt(3)->frame(), (ui::Rect{240, 0, 80, 50}));
    EXPECT_EQ(bar.captionFor("笔记")->frame(), (ui::Rect{240, 33, 80, 12})) << "a caption as wide as its key";

    // Index 0 lit: 收藏 takes its pressed icon and the selected colour but keeps its normal caption
    // text.
    send(kMocksMoreSingleButtonStatusChangeNotification, 0, "1");
    EXPECT_EQ(bar.iconFor("收藏")->accessibilityIdentifier, "footer_收藏_pressed.png");
    EXPECT_EQ(bar.captionFor("收藏")->text(), "收藏") << "no lit captions: the normal ones serve";
    EXPECT_EQ(bar.captionFor("收藏")->textColor(), QXShortCutLook::selectedColour());

    // A cancelled touch ends the pressed look, and the key shows lit again, as the status left it.
    touch(bar, "收藏", Ending::Cancel);
    EXPECT_TRUE(bar.isLitAt(0)) << "a cancelled touch puts back the favourite's look";
    // Index 9 is past the four keys and changes nothing; the "0" that follows puts key 0 out.
    send(kMocksMoreSingleButtonStatusChangeNotification, 9, "1");  // no such button
    send(kMocksMoreSingleButtonStatusChangeNotification, 0, "0");
    EXPECT_FALSE(bar.isLitAt(0));

    // While off screen, a row built WhileOnScreen ignores status; the same notification lights key
    // 1 once it is back on screen.
    row->setOnScreen(false);
    send(kMocksMoreSingleButtonStatusChangeNotification, 1, "1");
    EXPECT_FALSE(bar.isLitAt(1));
    row->setOnScreen(true);
    send(kMocksMoreSingleButtonStatusChangeNotification, 1, "1");
    EXPECT_TRUE(bar.isLitAt(1));

    // The footer's five keys sit at indices 0 to 4, so index 5 lights none of them.
    footer->setLitAt(5, true);
    for (const char* key : {"草稿纸", "答题卡", "暂停", "交卷", "更多"}) EXPECT_FALSE(footer->isLit(key));

    // An empty key list gives a bar with no captions, where buttonAt(0) returns null.
    auto empty = QXAnalysisShortCuts::make({0, 0, 320, 50}, {}, kMocksMoreSingleButtonStatusChangeNotification,
                                           QXAnalysisShortCuts::Status::WhileOnScreen);
    EXPECT_TRUE(empty->bar()->captions().empty());
    EXPECT_EQ(empty->bar()->buttonAt(0), nullptr);
}

// The row keeps no state of its own: a tap leaves a lit key unlit before it
// posts, so that the status its post brings at once (the analyses' toggle)
// is what the key shows.
TEST_F(QXShortCutBarsTest, ATapOnTheRowLeavesTheKeyUnlitUnlessItsPostLightsIt) {
    const auto& bar = *row->bar();
    // The key is lit before the tap, so the checks below show that the tap itself leaves it unlit
    // and shows the normal icon.
    send(kMocksMoreSingleButtonStatusChangeNotification, 0, "1");
    touch(bar, "收藏", Ending::Tap);
    EXPECT_FALSE(bar.isLitAt(0));
    EXPECT_EQ(bar.iconFor("收藏")->accessibilityIdentifier, "footer_收藏.png");
    EXPECT_EQ(recorder->names(), std::vector<std::string>{kMocksUserCollectionContentNotification});

    // A listener that lights the key as soon as it hears the post, as the analyses' toggle does.
    auto lighter = std::make_shared<EasyMediator>("lighter");
    // Bound to lighter, so the callback is tied to that mediator; it answers the correction post
    // with a status that lights index 2, which is 纠错.
    lighter->startUpListen(
        fnd::bindToOwner<const mvc::Notification&>(
            lighter, [](const mvc::Notification&) { send(kMocksMoreSingleButtonStatusChangeNotification, 2, "1"); }),
        {kMocksUserErrorCorrectionNotification});
    touch(bar, "纠错", Ending::Tap);
    // Stopped straight after the touch, so no later send reaches it.
    lighter->shutDown();
    // The unlit step comes before the post, so the status sent from inside the post is what stays.
    EXPECT_TRUE(bar.isLitAt(2)) << "the status the post brought stays";
    EXPECT_EQ(bar.iconFor("纠错")->accessibilityIdentifier, "footer_纠错_pressed.png");
}

// The lesson's row hears its status from its first showing on, also while a
// screen over it (the note editor, the folder chooser) is on show; its keys
// post only while the lesson is on show.
TEST_F(QXShortCutBarsTest, ARowHeardFromTheFirstShowingOnFollowsItsStatusOffScreen) {
    // A lesson row built FromFirstShowing, at the top of root.
    auto lesson = QXAnalysisShortCuts::make({0, 0, 320, 50}, kRowKeys(), kMocksMoreSingleButtonStatusChangeNotification,
                                            QXAnalysisShortCuts::Status::FromFirstShowing);
    // The fixture's row goes off screen so that it ignores the statuses sent below.
    row->setOnScreen(false);
    root->addSubview(lesson->bar());
    // Before any showing, the lesson row does not hear status either.
    send(kMocksMoreSingleButtonStatusChangeNotification, 3, "1");
    EXPECT_FALSE(lesson->bar()->isLitAt(3)) << "not heard before the first showing";

    // One showing is enough: it keeps listening after it leaves the screen.
    lesson->setOnScreen(true);
    lesson->setOnScreen(false);
    EXPECT_TRUE(lesson->isListening());
    send(kMocksMoreSingleButtonStatusChangeNotification, 3, "1");
    EXPECT_TRUE(lesson->bar()->isLitAt(3));
    recorder->sent.clear();
    // Off screen, it hears status but its keys post nothing.
    touch(*lesson->bar(), "分享", Ending::Tap);
    EXPECT_TRUE(recorder->names().empty());
    lesson->setOnScreen(true);
    touch(*lesson->bar(), "分享", Ending::Tap);
    EXPECT_EQ(recorder->names(), std::vector<std::string>{kMocksUserSharedContentNotification});
}

TEST_F(QXShortCutBarsTest, TheHallsRowSharesTheWidthAndShowsItsStatusOnlyWhileTheHallActs) {
    // The hall's second row, unhidden so that touches reach it.
    auto hallRow = shortCuts->extraRow();
    root->addSubview(hallRow);
    hallRow->setHidden(false);
    // Like the analysis row, its four keys split the 320 points into 80 each.
    EXPECT_EQ(hallRow->buttonFor("收藏")->frame(), (ui::Rect{0, 0, 80, 50}));
    EXPECT_EQ(hallRow->buttonFor("笔记")->frame(), (ui::Rect{240, 0, 80, 50}));

    send(kMocksMoreSingleButtonStatusChangeNotification, 0, "1");
    EXPECT_EQ(hallRow->iconFor("收藏")->accessibilityIdentifier, "footer_收藏_pressed.png");
    EXPECT_EQ(hallRow->captionFor("收藏")->text(), "收藏");
    EXPECT_EQ(hallRow->captionFor("收藏")->textColor(), QXShortCutLook::selectedColour());
    touch(*hallRow, "收藏", Ending::Cancel);
    EXPECT_TRUE(hallRow->isLit("收藏")) << "a cancelled touch puts back the favourite's look";
    EXPECT_EQ(hallRow->captionFor("收藏")->textColor(), QXShortCutLook::selectedColour());
    send(kMocksMoreSingleButtonStatusChangeNotification, 0, "0");
    EXPECT_FALSE(hallRow->isLit("收藏"));

    // Inactive, the hall row ignores status; once the hall is active again, the same notification
    // lights 分享.
    shortCuts->setActive(false);
    send(kMocksMoreSingleButtonStatusChangeNotification, 1, "1");
    EXPECT_FALSE(hallRow->isLit("分享"));
    shortCuts->setActive(true);
    send(kMocksMoreSingleButtonStatusChangeNotification, 1, "1");
    EXPECT_TRUE(hallRow->isLit("分享"));
}

}  // namespace
}  // namespace qd::test
