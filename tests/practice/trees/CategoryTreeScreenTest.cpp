// The practice and test tree screens against the sample server's bank:
// five folded sections, unfolding to the leaves, the run a button opens and
// what it is handed, and refused or unreadable replies shown as errors.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/ServerRequest.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/StatusHUD.h"
#include "practice/timed/YVXingCeCeShiDetailViewController.h"
#include "practice/drill/YVXingCeLianXiDetailViewController.h"
#include "practice/trees/YVCateCellView.h"
#include "practice/trees/YVXingCeCeShiViewController.h"
#include "practice/trees/YVXingCeLianXiViewController.h"
#include "tests/account/LoginFlowTest.h"
#include "tests/support/HeldReplies.h"

namespace {

using qd::test::SampleReply;

// Each case starts logged in through LoginFlowTest and drives the screens through its navigation
// controller, driver and sample server; the helpers below push a tree and find, tap and photograph
// its tiles by their visible names.
class CategoryTreeScreenTest : public qd::test::LoginFlowTest {
protected:
    template <class Screen>
    std::shared_ptr<Screen> pushTree(const std::string& identifier, std::size_t sections = 5) {
        // A wrong identifier, or a storyboard screen of another type, leaves the cast empty.
        auto screen = std::dynamic_pointer_cast<Screen>(
            ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(identifier));
        EXPECT_TRUE(screen);
        // ASSERT_* can only be used in functions returning void, so the failure is recorded with
        // EXPECT and a null screen is returned; every caller asserts on it.
        if (!screen) return nullptr;
        navigation()->pushViewController(screen, false);
        // The screen counts as loaded once bigArray holds the expected number of sections; the
        // error cases pass 0, which an empty bigArray already matches.
        EXPECT_TRUE(runUntil([&] { return screen->bigArray.size() == sections; }));
        return screen;
    }

    // The tile showing the category's name (a header, row or stacked tile).
    std::shared_ptr<YVCategoryTile> tileNamed(const std::string& name) {
        // Hidden views are skipped, so a tile that still carries the name in its label but is not
        // shown never matches.
        return std::dynamic_pointer_cast<YVCategoryTile>(driver.find([&](const ui::View& view) {
            auto tile = dynamic_cast<const YVCategoryTile*>(&view);
            auto label = tile ? tile->nameLabelPart() : nullptr;
            return label && label->text() == name && !view.isHidden();
        }));
    }

    // The name goes into each failure message so a missing or untappable tile can be identified;
    // the step after the tap lets the screen react before the caller checks it.
    void tapTile(const std::string& name) {
        auto tile = tileNamed(name);
        ASSERT_TRUE(tile) << name;
        ASSERT_TRUE(driver.tap(tile)) << name;
        driver.step(1);
    }

    // Taps the tile's run button rather than the tile itself, which opens a run instead of folding
    // or unfolding.
    void tapRunButton(const std::string& name) {
        auto tile = tileNamed(name);
        ASSERT_TRUE(tile) << name;
        ASSERT_TRUE(driver.tap(tile->runButton())) << name;
        driver.step(1);
    }

    // Leaves a PNG to look at when QD_RENDER_SNAPSHOTS names a folder.
    void snapshot(const std::string& name) {
        // Without the environment variable this does nothing, so ordinary runs write no files.
        if (const char* folder = std::getenv("QD_RENDER_SNAPSHOTS")) {
            render::Snapshot::writeScreen(std::filesystem::path(folder) / (name + ".png"));
        }
    }

    // Turns the screen's categoryIds array into plain integers so it can be compared with a vector
    // literal.
    static std::vector<long long> ids(const fnd::Value& values) {
        std::vector<long long> out;
        for (const auto& value : values.array()) out.push_back(value.integerValue());
        return out;
    }
};

TEST_F(CategoryTreeScreenTest, ThePracticeTreeShowsTheFiveSectionsFolded) {
    auto screen = pushTree<YVXingCeLianXiViewController>("YVXingCeLianXiViewController");
    ASSERT_TRUE(screen);
    auto table = screen->table.lock();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->numberOfSections(), 5);
    // Zero rows in every section is what folded means here: only the section headers are shown.
    for (long section = 0; section < 5; ++section) EXPECT_EQ(table->numberOfRowsInSection(section), 0);
    // Four names are checked by label; the fifth section is counted above but not looked up.
    for (const char* name : {"言语理解与表达", "数量关系", "判断推理", "资料分析"}) {
        EXPECT_TRUE(tileNamed(name)) << name;
    }
    auto tile = std::dynamic_pointer_cast<YVCateCellView>(tileNamed("言语理解与表达"));
    ASSERT_TRUE(tile);
    // The first section's tile shows its figures from the sample bank: nothing answered yet, out
    // of 21.
    EXPECT_EQ(tile->baifenbi.lock()->text(), "0%");
    EXPECT_EQ(tile->daduiLabel.lock()->text(), "0/21");
    EXPECT_FALSE(ui::StatusHUD::isVisible()) << "the loading text goes once the tree is there";
    // At least one analytics call is recorded while the tree loads.
    EXPECT_EQ(services::AnalyticsService::shared().calls().size() > 0, true);
    snapshot("practice-tree-folded");
}

TEST_F(CategoryTreeScreenTest, UnfoldingToALeafAndItsRunButtonHandTheLeafToThePracticeScreen) {
    auto screen = pushTree<YVXingCeLianXiViewController>("YVXingCeLianXiViewController");
    ASSERT_TRUE(screen);
    tapTile("言语理解与表达");
    auto table = screen->table.lock();
    // Unfolding the first section gives it three rows.
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    tapTile("逻辑填空");
    // A folded row is 105 high (see the folding case); after unfolding 逻辑填空, the first row of
    // section 0 is 3 × 105 = 315 high.
    EXPECT_DOUBLE_EQ(screen->tableView_heightForRowAtIndexPath(table, ui::IndexPath(0, 0)), 3 * 105.0);
    ASSERT_TRUE(tileNamed("实词辨析"));
    snapshot("practice-tree-unfolded");

    tapRunButton("实词辨析");
    auto practice = std::dynamic_pointer_cast<YVXingCeLianXiDetailViewController>(top());
    ASSERT_TRUE(practice);
    // A leaf's run carries only its own id, as a number in categoryIds and as the string
    // categoryId.
    EXPECT_EQ(ids(practice->categoryIds), (std::vector<long long>{1011}));
    EXPECT_EQ(practice->categoryId, "1011");
    EXPECT_EQ(practice->categoryName, "实词辨析");
    EXPECT_EQ(practice->questionCount, 5);
}

TEST_F(CategoryTreeScreenTest, ASectionsRunCoversEveryLeafBelowIt) {
    auto screen = pushTree<YVXingCeLianXiViewController>("YVXingCeLianXiViewController");
    ASSERT_TRUE(screen);
    tapRunButton("言语理解与表达");
    auto practice = std::dynamic_pointer_cast<YVXingCeLianXiDetailViewController>(top());
    ASSERT_TRUE(practice);
    // A section's run carries every leaf id below it, in this order, together with the section's
    // own name.
    EXPECT_EQ(ids(practice->categoryIds), (std::vector<long long>{1011, 1012, 1021, 1022, 103}));
    EXPECT_EQ(practice->categoryName, "言语理解与表达");
}

TEST_F(CategoryTreeScreenTest, FoldingASectionAgainFoldsItsRowsToo) {
    auto screen = pushTree<YVXingCeLianXiViewController>("YVXingCeLianXiViewController");
    ASSERT_TRUE(screen);
    tapTile("判断推理");
    tapTile("图形推理");
    // 301 is the id whose open state the screen tracks for 图形推理 once it is unfolded.
    EXPECT_TRUE(screen->open.isOpen(301));
    tapTile("判断推理");
    // Folding the section (section 2 here) drops all of its rows.
    EXPECT_EQ(screen->table.lock()->numberOfRowsInSection(2), 0);
    tapTile("判断推理");
    // Unfolding the section again shows 301 closed, so folding the section also closed the rows
    // under it, and its row is back to the folded 105.
    EXPECT_FALSE(screen->open.isOpen(301));
    EXPECT_DOUBLE_EQ(screen->tableView_heightForRowAtIndexPath(screen->table.lock(), ui::IndexPath(2, 0)), 105.0);
}

TEST_F(CategoryTreeScreenTest, ATopLevelCategoryShowsTheTopLevelIconsAndLinesWithOrWithoutChildren) {
    auto screen = pushTree<YVXingCeLianXiViewController>("YVXingCeLianXiViewController");
    ASSERT_TRUE(screen);
    // A section without children beside the bank's first one.
    screen->bigArray.push_back(YVXingCeCategory::withDict(
        fnd::Value(fnd::Dictionary{{"id", 60}, {"pid", 1}, {"name", "申论基础"}, {"questionCount", 4}})));
    // The appended section becomes section 5, after the bank's sections 0 to 4.
    auto table = screen->table.lock();
    struct Case {
        long section;
        bool unfold;
        const char* icon;
        bool lowerShown;
    } cases[] = {
        {0, false, "content_分级一级关.png", false},
        {5, false, "content_分级一级关.png", false},  // not the third level's icon
        {0, true, "content_分级一级开.png", true},
        {5, true, "content_分级一级开.png", true},  // the lower line although nothing hangs below
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "section " << c.section << (c.unfold ? " unfolded" : " folded"));
        // The open state is flipped only when it differs from the case's, so the cases can follow
        // each other on the same screen in any order.
        long long id = screen->bigArray.at(static_cast<std::size_t>(c.section))->id1.integerValue();
        if (screen->open.isOpen(id) != c.unfold) screen->open.flip(id);
        // The header is requested from the screen directly, so it reflects the appended section
        // and the flipped state without the table being reloaded.
        auto tile =
            std::dynamic_pointer_cast<YVCategoryTile>(screen->tableView_viewForHeaderInSection(table, c.section));
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->levelIcon()->image(), ui::Image::imageNamed(c.icon));
        // The upper line is hidden in every case, folded or not.
        EXPECT_TRUE(tile->upperLine()->isHidden());
        EXPECT_EQ(!tile->lowerLine()->isHidden(), c.lowerShown);
        if (!c.unfold) {
            EXPECT_FALSE(tile->bottomImage()->isHidden()) << "the bottom image closes a folded section";
        }
    }
}

TEST_F(CategoryTreeScreenTest, TheTestTreeOpensATimedTestOnTheLeavesWithModuleTwo) {
    auto screen = pushTree<YVXingCeCeShiViewController>("YVXingCeCeShiViewController");
    ASSERT_TRUE(screen);
    // The section's run button opens the timed test screen.
    tapRunButton("数量关系");
    auto test = std::dynamic_pointer_cast<YVXingCeCeShiDetailViewController>(top());
    ASSERT_TRUE(test);
    // The test screen gets the leaf ids, the section's id "20" as cateGoryId, and module "2".
    EXPECT_EQ(ids(test->categoryIds), (std::vector<long long>{2011, 2012, 2013, 2014, 202}));
    EXPECT_EQ(test->cateGoryId, "20");
    EXPECT_EQ(test->moduleId, "2");
    EXPECT_EQ(test->questionSubjectTitle, "数量关系");
    // The section's question count is the string "52", the leaves' counts added together.
    EXPECT_EQ(screen->bigArray[1]->questionCount, "52") << "the test tree adds the leaves' counts";
}

TEST_F(CategoryTreeScreenTest, ARefusedOrUnreadableTreeIsShownAsAnErrorNotAnEmptyList) {
    struct Case {
        fnd::Value body;
        const char* message;
    } cases[] = {
        {fnd::Dictionary{{"respCode", "2009"}, {"respDesc", "题库维护中"}, {"data", fnd::Array{}}}, "题库维护中"},
        {fnd::Dictionary{{"respCode", "000"}, {"data", fnd::Dictionary{{"id", 1}}}}, "数据异常,请稍后再试"},
    };
    // The first reply is refused with code 2009, and its respDesc becomes the message; the second
    // says "000" but its data is a dictionary rather than an array, and it gets the fixed
    // unreadable-data message.
    for (const auto& c : cases) {
        // Set before the push so the screen's first request gets this reply.
        server().setNextReply("category/practice", SampleReply::withBody(c.body));
        auto screen = pushTree<YVXingCeLianXiViewController>("YVXingCeLianXiViewController", 0);
        ASSERT_TRUE(screen);
        // The kind is read when the text is seen: the error display hides
        // itself 1.5 s later, and the screen's push may already step past that.
        auto kindShown = ui::StatusHUD::Kind::None;
        EXPECT_TRUE(runUntil([&] {
            // Returning false until the expected text is up keeps the loop running; the kind is
            // read in the same pass as the text.
            if (ui::StatusHUD::currentStatus() != c.message) return false;
            kindShown = ui::StatusHUD::currentKind();
            return true;
        })) << c.message;
        EXPECT_EQ(kindShown, ui::StatusHUD::Kind::Error);
        // Neither reply leaves any section behind.
        EXPECT_TRUE(screen->bigArray.empty());
        // Popping and stepping before the next case lets that case push a fresh screen with its
        // own reply.
        navigation()->popViewControllerAnimated(false);
        driver.step(3);
    }
}

// Its status lets touches through: a candidate can leave before the tree
// arrives, and the status must not stay on the screens that follow.
// Its own process: after earlier cases of a batch the network never reads
// idle here (it passes alone); until that order dependence is mended.
TEST_F(CategoryTreeScreenTest, LeavingTheTestTreeBeforeItArrivesTakesItsStatusAlongOwnProcess) {
    // The slow reply keeps the request out while the screen is left.
    server().setNextReply("category/testing", SampleReply::slow(1));
    auto screen = std::dynamic_pointer_cast<YVXingCeCeShiViewController>(
        ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
            "YVXingCeCeShiViewController"));
    ASSERT_TRUE(screen);
    navigation()->pushViewController(screen, false);
    // Waiting until the request reaches the server makes sure the loading text belongs to this
    // load.
    ASSERT_TRUE(runUntil([&] { return requestCount("category/testing") > 0; }));
    EXPECT_EQ(ui::StatusHUD::currentStatus(), "加载中...");
    navigation()->popViewControllerAnimated(false);
    driver.step(1);
    // Releasing the screen leaves the reply with no screen to land on; the status must be gone
    // right away.
    screen.reset();
    EXPECT_FALSE(ui::StatusHUD::isVisible());
    // The slow reply then arrives and the main queue is drained, and the status must still not
    // come back.
    ASSERT_TRUE(runUntil([&] { return networkIdle(); }));
    drainMainQueue();
    EXPECT_FALSE(ui::StatusHUD::isVisible());
}

TEST_F(CategoryTreeScreenTest, AFailedReloadKeepsThePreviousTree) {
    auto screen = pushTree<YVXingCeLianXiViewController>("YVXingCeLianXiViewController");
    ASSERT_TRUE(screen);
    // Code 500 without data is the failing reply for the next load only.
    server().setNextReply("category/practice", SampleReply::withBody(fnd::Dictionary{{"respCode", "500"}}));
    // The count taken before the reload proves the reload really asked the server.
    std::size_t asked = requestCount("category/practice");
    screen->loadTree();
    ASSERT_TRUE(runUntil([&] { return ui::StatusHUD::currentKind() == ui::StatusHUD::Kind::Error; }));
    EXPECT_GT(requestCount("category/practice"), asked);
    // The failed load leaves the five sections in place rather than clearing them.
    EXPECT_EQ(screen->bigArray.size(), 5u);
}

// Read on every appearance: a tree asked for before and landing after a
// later one was taken holds the figures from before the run the candidate
// came back from, and is dropped.
TEST_F(CategoryTreeScreenTest, ATreeLandingAfterALaterOneIsDropped) {
    // The first reload's reply is held back: an empty tree that would clear the screen if it were
    // applied.
    auto screen = pushTree<YVXingCeLianXiViewController>("YVXingCeLianXiViewController");
    ASSERT_TRUE(screen);
    const fnd::Value older = fnd::Dictionary{{"respCode", "000"}, {"data", fnd::Array{}}};
    qd::test::holdNextReplies(server(), "category/practice", {SampleReply::withBody(older)});
    const std::size_t asked = requestCount("category/practice");
    screen->loadTree();
    // The second reload is sent only after the server has the first, so the held request is the
    // older one.
    ASSERT_TRUE(serverReaches([&] { return requestCount("category/practice") == asked + 1; }));
    screen->loadTree();
    // One request in flight means the later reload has already been answered and applied, leaving
    // only the held one.
    ASSERT_TRUE(runUntil([&] { return ServerRequest::inFlight() == 1; })) << "the later tree taken";
    ASSERT_EQ(qd::test::releaseHeld(server(), "category/practice"), 1);
    ASSERT_TRUE(runUntil([&] { return networkIdle(); }));
    // Releasing the older, empty tree changes nothing: five sections remain.
    EXPECT_EQ(screen->bigArray.size(), 5u);
}

// A tree kept under the login that 重新登录 opens reads again as it shows
// under the next login, while its reading of the last session is still out.
// That reading, dropped when it lands, shows nothing and leaves the newer
// reading's "加载中..." up until the newer tree has come.
TEST_F(CategoryTreeScreenTest, ATreeDroppedWithItsSessionLeavesTheNewerReadingsWait) {
    const struct {
        const char* name;
        // Both trees are handled through YVCategoryTreeViewController, so one loop covers them,
        // each with its own path.
        std::function<std::shared_ptr<YVCategoryTreeViewController>()> push;
        const char* path;
    } rows[] = {
        {"the practice tree", [&] { return pushTree<YVXingCeLianXiViewController>("YVXingCeLianXiViewController"); },
         "category/practice"},
        {"the test tree", [&] { return pushTree<YVXingCeCeShiViewController>("YVXingCeCeShiViewController"); },
         "category/testing"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        logIn();
        auto screen = row.push();
        ASSERT_TRUE(screen);
        // The next reply on the path is held, so the reload below stays out under the first login.
        qd::test::holdNextReplies(server(), row.path, {SampleReply::slow(0)});
        const std::size_t asked = requestCount(row.path);
        screen->loadTree();
        ASSERT_TRUE(serverReaches([&] { return requestCount(row.path) == asked + 1; }));
        // Opening the login screen and logging in again starts a new session while that request is
        // still held.
        pushLoginScreen();
        logIn();
        // The newer reading gets a slow reply, so its loading text is still up when the held reply
        // is released.
        server().setNextReply(row.path, SampleReply::slow(2));
        navigation()->popViewControllerAnimated(false);
        driver.step(0.1);
        // Coming back to the tree sends a second request without loadTree being called.
        ASSERT_TRUE(serverReaches([&] { return requestCount(row.path) == asked + 2; })) << "read on appearing";
        ASSERT_EQ(ui::StatusHUD::currentStatus(), "加载中...");

        ASSERT_EQ(qd::test::releaseHeld(server(), row.path), 1);
        // Once only the newer request is in flight, the held one has landed.
        ASSERT_TRUE(waitFor([] { return ServerRequest::inFlight() == 1; })) << "the dropped tree never answered";
        drainMainQueue();
        // Draining the queue runs whatever the dropped reply triggered; the loading status and the
        // tree must be unchanged.
        EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::Status);
        EXPECT_EQ(ui::StatusHUD::currentStatus(), "加载中...") << "the newer reading's wait was taken down";
        EXPECT_EQ(screen->bigArray.size(), 5u);

        ASSERT_TRUE(runUntil([] { return ServerRequest::inFlight() == 0; }));
        // After the newer reply lands, the status is gone, no alert is shown, and the tree holds
        // five sections.
        EXPECT_EQ(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::None) << ui::StatusHUD::currentStatus();
        EXPECT_FALSE(driver.hasAlert());
        EXPECT_EQ(screen->bigArray.size(), 5u);
        // Popping back lets the next row log in and push its own tree.
        navigation()->popViewControllerAnimated(false);
        driver.step(1);
    }
}

}  // namespace
