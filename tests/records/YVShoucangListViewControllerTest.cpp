// One favourite folder against the sample server, logged in as the demo
// user: its entries 50 high with their kind's icon, a removal that shows
// the server's words and reads the folder again (down to an empty table),
// a folder the server does not know, and opening its entries: a question
// and a lesson are read by their favourite record and handed to their
// pages, silently; a refusal pushes nothing; two quick taps push one page.
#include <gtest/gtest.h>

#include "core/ScreenFactory.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusHUD.h"
#include "records/YVFuXiJiangjieViewController.h"
#include "records/YVFuXiNoteDetailViewController.h"
#include "records/YVShouCangTableViewCell.h"
#include "records/YVShoucangListViewController.h"
#include "tests/records/FavouritesTest.h"

namespace qd::test {
namespace {

using Screen = YVShoucangListViewController;
using Kind = ui::StatusHUD::Kind;

class YVShoucangListViewControllerTest : public FavouritesTest {
protected:
    // The demo's folder of that name, as the favourites list names it.
    std::string folderId(const std::string& name) {
        const fnd::Value rows =
            post("up5Remember/list", fnd::Dictionary{{"page", 1}, {"size", 10}, {"favoriteId", "0"}})
                ->reply["data"]["rememberList"];
        for (std::size_t n = 0; n < rows.count(); ++n) {
            if (rows.at(n)["name"].stringValue() == name) return rows.at(n)["id"].stringValue();
        }
        ADD_FAILURE() << "no folder " << name;
        return {};
    }
    // The folder pushed as the segue pushes it, once its list is shown. The
    // list's answer may land in the push's step: no further second passes
    // before a case looks, or the one and a half seconds of an error it shows
    // would be gone.
    std::shared_ptr<Screen> open(const std::string& id) {
        auto screen = screens::instantiate<Screen>("Main", "YVShoucangListViewController");
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        screen->setId1(id);
        navigation()->pushViewController(screen, false);
        driver.step(1);
        EXPECT_TRUE(waitFor(networkIdle));
        driver.step(0.1);
        return screen;
    }
    std::shared_ptr<YVShouCangTableViewCell> rowCell(Screen& screen, long row) {
        return std::dynamic_pointer_cast<YVShouCangTableViewCell>(
            screen.table.lock()->cellForRowAtIndexPath(ui::IndexPath(row, 0)));
    }
    // Swipes the row and taps "删除"; waits for what that sent to be handled.
    void swipeDelete(Screen& screen, long row) {
        auto table = screen.table.lock();
        const ui::Rect frame = table->rectForRowAtIndexPath(ui::IndexPath(row, 0));
        const ui::Rect shown = table->convertRectToView(frame, nullptr);
        const double y = shown.midY();
        ASSERT_TRUE(driver.drag({300, y}, {80, y}));
        driver.step(0.5);
        ASSERT_TRUE(driver.tapText("删除"));
        ASSERT_TRUE(runUntil([&] { return networkIdle(); }));
        driver.step(0.1);
    }
    // Taps the row and waits until what it sent was handled.
    void tapRow(long row) {
        ASSERT_TRUE(driver.tapIdentifier("folderEntry." + std::to_string(row)));
        ASSERT_TRUE(runUntil([&] { return networkIdle(); }));
    }
    // Files the lesson in the folder, as the folder chooser does.
    void fileLesson(const std::string& lessonId, const std::string& folder) {
        post("remember/addOrCancelReme",
             fnd::Dictionary{{"typ", "1"}, {"resolveId", lessonId}, {"moduleId", "5"}, {"favoriteId", folder}});
    }
};

TEST_F(YVShoucangListViewControllerTest, TheFolderShowsItsEntriesFiftyHighWithTheirIcons) {
    const std::string id = folderId("真题易错");
    auto screen = open(id);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->navigationItem()->title, "收藏");
    EXPECT_EQ(lastRequest("remember/listRemeByFId")["data"], fnd::Value(fnd::Dictionary{{"id", id}}));
    ASSERT_EQ(screen->collectData.size(), 3u);
    auto table = screen->table.lock();
    ASSERT_EQ(table->numberOfRowsInSection(0), 3);
    for (long row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(table->rectForRowAtIndexPath(ui::IndexPath(row, 0)).height(), 50);
        auto cell = rowCell(*screen, row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->name.lock()->text(), screen->collectData[static_cast<std::size_t>(row)]["name"].stringValue());
        EXPECT_FALSE(cell->name.lock()->text().empty());
        EXPECT_EQ(cell->imgView.lock()->image(), ui::Image::imageNamed("content_tab类别-题目"));
    }
}

TEST_F(YVShoucangListViewControllerTest, ARemovalShowsTheServersWordsAndReadsTheFolderAgain) {
    auto screen = open(folderId("真题易错"));
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->collectData.size(), 3u);
    for (std::size_t left = 2;; --left) {
        const fnd::Value first = screen->collectData[0];
        const std::size_t reads = requestCount("remember/listRemeByFId");
        swipeDelete(*screen, 0);
        EXPECT_EQ(lastRequest("remember/addOrCancelReme")["data"],
                  fnd::Value(fnd::Dictionary{{"typ", first["typ"]}, {"id", first["id"]}}));
        EXPECT_EQ(ui::StatusHUD::currentKind(), Kind::Success);
        EXPECT_EQ(ui::StatusHUD::currentStatus(), "取消收藏成功");
        EXPECT_EQ(requestCount("remember/listRemeByFId"), reads + 1) << "the folder is read again";
        ASSERT_EQ(screen->collectData.size(), left);
        EXPECT_EQ(screen->table.lock()->numberOfRowsInSection(0), static_cast<long>(left));
        ui::StatusHUD::dismiss();
        if (left == 0) break;
    }
}

TEST_F(YVShoucangListViewControllerTest, AFolderTheServerDoesNotKnowShowsItsWordsAndAnEmptyTable) {
    auto screen = open("99999");
    ASSERT_TRUE(screen);
    EXPECT_EQ(ui::StatusHUD::currentKind(), Kind::Error);
    EXPECT_EQ(ui::StatusHUD::currentStatus(), "收藏夹不存在");
    EXPECT_EQ(screen->table.lock()->numberOfRowsInSection(0), 0);
}

TEST_F(YVShoucangListViewControllerTest, AQuestionAndALessonAreReadByTheirRecordAndHandedToTheirPages) {
    const std::string folder = folderId("真题易错");
    fileLesson("10212", folder);
    auto screen = open(folder);
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->collectData.size(), 4u);
    ASSERT_EQ(screen->collectData[0]["typ"].stringValue(), "1") << "the lesson filed last comes first";

    const std::string lessonRecord = screen->collectData[0]["id"].stringValue();
    tapRow(0);
    EXPECT_EQ(lastRequest("resolve/get")["data"],
              fnd::Value(fnd::Dictionary{{"reqId", lessonRecord}, {"reqType", "1"}}));
    EXPECT_FALSE(ui::StatusHUD::isVisible()) << "nothing shows while it is read";
    auto lesson = pushedPage<YVFuXiJiangjieViewController>();
    ASSERT_TRUE(lesson);
    EXPECT_EQ(lesson->resolveId, lessonRecord);
    EXPECT_EQ(lesson->reqType, "1");
    ASSERT_TRUE(lesson->detail);
    EXPECT_EQ(lesson->detail->id1.stringValue(), "10212");
    EXPECT_EQ(lesson->titleName, lesson->detail->name.stringValue());
    navigation()->popViewControllerAnimated(false);
    driver.step(1);

    const fnd::Value question = screen->collectData[1];
    tapRow(1);
    EXPECT_EQ(lastRequest("question/getQByROrN")["data"],
              fnd::Value(fnd::Dictionary{{"reqId", question["id"]}, {"reqType", "1"}}));
    auto page = pushedPage<YVFuXiNoteDetailViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->reqType, "1");
    EXPECT_EQ(page->titleName, "收藏");
    ASSERT_TRUE(page->detail);
    ASSERT_TRUE(page->detail->remember);
    EXPECT_EQ(page->detail->remember->id1.stringValue(), question["id"].stringValue()) << "the question of that record";
    EXPECT_EQ(requestCount("question/getOne"), 0u);
}

TEST_F(YVShoucangListViewControllerTest, ARefusedEntryOpensNothingAndTwoQuickTapsOpenOnePage) {
    auto screen = open(folderId("真题易错"));
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->collectData.size(), 3u);
    const auto stack = navigation()->viewControllers().size();

    // Cancelled elsewhere (on the question page, say): the list still shows it.
    const fnd::Value gone = screen->collectData[0];
    post("remember/addOrCancelReme", fnd::Dictionary{{"typ", gone["typ"]}, {"id", gone["id"]}});
    tapRow(0);
    EXPECT_EQ(ui::StatusHUD::currentKind(), Kind::Error);
    EXPECT_EQ(ui::StatusHUD::currentStatus(), "收藏不存在");
    EXPECT_EQ(navigation()->viewControllers().size(), stack);
    ui::StatusHUD::dismiss();

    // A slow server: the second tap comes while the first question is read.
    server().setNextReply("question/getQByROrN", SampleReply::slow(1));
    const std::size_t asked = requestCount("question/getQByROrN");
    ASSERT_TRUE(driver.tapIdentifier("folderEntry.1"));
    ASSERT_TRUE(driver.tapIdentifier("folderEntry.2"));
    ASSERT_TRUE(runUntil([&] { return networkIdle(); }));
    ASSERT_TRUE(pushedPage<YVFuXiNoteDetailViewController>());
    driver.step(1);
    EXPECT_EQ(requestCount("question/getQByROrN"), asked + 1) << "the second tap asked nothing";
    EXPECT_EQ(navigation()->viewControllers().size(), stack + 1);
}

}  // namespace
}  // namespace qd::test
