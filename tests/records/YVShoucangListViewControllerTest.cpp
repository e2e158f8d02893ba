// One favourite folder against the sample server, logged in as the demo
// user: its entries 50 high with their kind's icon, a removal that shows
// the server's words and reads the folder again (down to an empty table),
// a folder the server does not know, and opening its entries: a question
// and a lesson are read by their favourite record and handed to their
// pages, silently; a refusal pushes nothing and reads the folder again, so
// the gone entry leaves; two quick taps push one page.
// Coming back from an entry's page the folder is read again: an entry
// cancelled there leaves, and the rows stay while it is read or when it is
// not. A removal's reading that lands after a later removal was answered
// is dropped.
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
#include "tests/support/HeldReplies.h"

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
    // Swipes the row and taps "删除".
    void swipe(Screen& screen, long row) {
        auto table = screen.table.lock();
        const ui::Rect frame = table->rectForRowAtIndexPath(ui::IndexPath(row, 0));
        const ui::Rect shown = table->convertRectToView(frame, nullptr);
        const double y = shown.midY();
        ASSERT_TRUE(driver.drag({300, y}, {80, y}));
        driver.step(0.5);
        ASSERT_TRUE(driver.tapText("删除"));
    }
    // The same, and waits for what that sent to be handled.
    void swipeDelete(Screen& screen, long row) {
        swipe(screen, row);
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
    // The row of the first entry of that typ; -1 when none.
    static long rowOfTyp(const Screen& screen, const char* typ) {
        for (std::size_t n = 0; n < screen.collectData.size(); ++n) {
            if (screen.collectData[n]["typ"].stringValue() == typ) return static_cast<long>(n);
        }
        return -1;
    }
    // Whether the table lists the favourite record `id`, as its cells show it.
    bool lists(Screen& screen, const fnd::Value& id) {
        auto table = screen.table.lock();
        for (long row = 0; row < table->numberOfRowsInSection(0); ++row) {
            if (screen.collectData[static_cast<std::size_t>(row)]["id"] == id) return true;
        }
        return false;
    }
    // Pops the page on top and lets the folder come back on screen.
    void back() {
        navigation()->popViewControllerAnimated(false);
        driver.step(0.1);
    }
    // The entries listed, by their favourite record ids.
    static std::vector<std::string> listedIds(const Screen& screen) {
        std::vector<std::string> ids;
        for (const auto& entry : screen.collectData) ids.push_back(entry["id"].stringValue());
        return ids;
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

// An entry opened and its favourite cancelled on its own page (收藏 on the
// question page, on the lesson page): back in the folder, the folder is
// read again and the entry is gone.
TEST_F(YVShoucangListViewControllerTest, AnEntryCancelledOnItsOwnPageIsGoneWhenTheFolderComesBack) {
    const std::string folder = folderId("真题易错");
    fileLesson("10212", folder);
    auto screen = open(folder);
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->collectData.size(), 4u);
    for (const char* typ : {"0", "1"}) {
        SCOPED_TRACE(typ);
        const long row = rowOfTyp(*screen, typ);
        ASSERT_GE(row, 0);
        const fnd::Value id = screen->collectData[static_cast<std::size_t>(row)]["id"];
        const std::size_t listed = screen->collectData.size();
        tapRow(row);
        ASSERT_TRUE(runUntil([&] {
            driver.step(0.05);
            return top() != screen;
        }));
        tapBar("barFavourite");
        EXPECT_EQ(lastRequest("remember/addOrCancelReme")["data"]["id"], id) << "the page cancelled that record";
        EXPECT_TRUE(lists(*screen, id)) << "the folder is not on show meanwhile";

        const std::size_t reads = requestCount("remember/listRemeByFId");
        back();
        EXPECT_TRUE(runUntil([&] { return !lists(*screen, id); })) << "the cancelled entry leaves";
        EXPECT_EQ(requestCount("remember/listRemeByFId"), reads + 1);
        EXPECT_EQ(screen->table.lock()->numberOfRowsInSection(0), static_cast<long>(listed - 1));
        ASSERT_TRUE(runUntil([] { return networkIdle(); }));
    }
}

// Coming back, the rows stay on show while the folder is read again, and
// stay when that read is refused (its words shown) or gets no reply.
TEST_F(YVShoucangListViewControllerTest, ComingBackKeepsTheRowsUntilTheFolderIsReadAndWhenItIsNot) {
    auto screen = open(folderId("真题易错"));
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->collectData.size(), 3u);
    const fnd::Array shown = screen->collectData;
    struct Case {
        const char* what;
        SampleReply reply;
        const char* said;
    };
    const Case cases[] = {
        {"slow", SampleReply::slow(1), ""},
        {"refused", SampleReply::withBody(fnd::Dictionary{{"respCode", "2006"}, {"respDesc", "收藏夹不存在"}}),
         "收藏夹不存在"},
        {"no reply", serverDown(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tapRow(0);
        ASSERT_TRUE(runUntil([&] {
            driver.step(0.05);
            return top() != screen;
        }));
        server().setNextReply("remember/listRemeByFId", c.reply);
        const std::size_t reads = requestCount("remember/listRemeByFId");
        back();
        ASSERT_TRUE(serverReaches([&] { return requestCount("remember/listRemeByFId") == reads + 1; }));
        EXPECT_EQ(screen->table.lock()->numberOfRowsInSection(0), 3) << "the rows stay while it is read";
        ASSERT_TRUE(waitFor(networkIdle));
        EXPECT_EQ(status(), c.said);
        EXPECT_EQ(fnd::Value(screen->collectData), fnd::Value(shown));
        EXPECT_EQ(screen->table.lock()->numberOfRowsInSection(0), 3);
        ui::StatusHUD::dismiss();
    }
}

// An entry whose favourite was cancelled elsewhere, a question and a
// lesson: its tap is refused ("收藏不存在", "考点讲解不存在"), the refusal
// shows, nothing opens, and the folder read again no longer lists it.
TEST_F(YVShoucangListViewControllerTest, ARefusedTapShowsWhyAndTheGoneEntryLeaves) {
    const std::string folder = folderId("真题易错");
    fileLesson("10212", folder);
    auto screen = open(folder);
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->collectData.size(), 4u);
    const auto stack = navigation()->viewControllers().size();
    struct Case {
        const char* typ;
        const char* said;
    };
    for (const Case& c : {Case{"0", "收藏不存在"}, Case{"1", "考点讲解不存在"}}) {
        SCOPED_TRACE(c.typ);
        const long row = rowOfTyp(*screen, c.typ);
        ASSERT_GE(row, 0);
        const fnd::Value gone = screen->collectData[static_cast<std::size_t>(row)];
        const std::size_t listed = screen->collectData.size();
        post("remember/addOrCancelReme", fnd::Dictionary{{"typ", gone["typ"]}, {"id", gone["id"]}});
        const std::size_t reads = requestCount("remember/listRemeByFId");
        tapRow(row);
        EXPECT_EQ(status(), c.said);
        EXPECT_TRUE(runUntil([&] { return !lists(*screen, gone["id"]); })) << "the gone entry leaves";
        EXPECT_EQ(requestCount("remember/listRemeByFId"), reads + 1) << "the refusal read the folder again";
        EXPECT_EQ(screen->table.lock()->numberOfRowsInSection(0), static_cast<long>(listed - 1));
        driver.step(0.5);
        EXPECT_EQ(navigation()->viewControllers().size(), stack) << "nothing opens";
        ui::StatusHUD::dismiss();
    }
}

// A removal's reading that lands late, after a second removal has been
// answered: the folder shows what the second removal left (and what its
// own reading brought when that came first), never the first entry's
// reading listing the second entry again, and the next 删除 goes to an
// entry that is there.
struct LateReadingCase {
    const char* name;
    // Whether the second removal's reading comes (before the late one lands) or fails.
    bool secondReadingComes;
};

void PrintTo(const LateReadingCase& c, std::ostream* os) { *os << c.name; }

class FolderLateReadingTest : public YVShoucangListViewControllerTest,
                              public testing::WithParamInterface<LateReadingCase> {};

TEST_P(FolderLateReadingTest, ALateReadingNeverListsAnEntryRemovedSince) {
    const LateReadingCase& c = GetParam();
    const std::string folder = folderId("真题易错");
    auto screen = open(folder);
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->collectData.size(), 3u);
    const std::vector<std::string> listed = listedIds(*screen);
    const std::size_t reads = requestCount("remember/listRemeByFId");

    // The first removal's reading is held, as the server read the folder then.
    holdNextReplies(server(), "remember/listRemeByFId", {SampleReply::slow(0)});
    if (!c.secondReadingComes) server().setNextReply("remember/listRemeByFId", serverDown());
    swipe(*screen, 0);
    ASSERT_TRUE(serverReaches([&] { return requestCount("remember/listRemeByFId") == reads + 1; }));
    ASSERT_EQ(listedIds(*screen), std::vector<std::string>(listed.begin() + 1, listed.end()))
        << "the removed entry left with the answer";

    // Filed meanwhile: only a reading sent from now on lists it.
    fileLesson("10212", folder);
    swipe(*screen, 0);
    ASSERT_TRUE(serverReaches([&] { return requestCount("remember/listRemeByFId") == reads + 2; }));
    // The second reading handled, the first still held.
    ASSERT_TRUE(waitFor([] { return ServerRequest::inFlight() == 1; }));
    ASSERT_EQ(releaseHeld(server(), "remember/listRemeByFId"), 1);
    ASSERT_TRUE(waitFor(networkIdle));
    driver.step(0.1);

    const std::size_t left = c.secondReadingComes ? 2 : 1;
    ASSERT_EQ(screen->collectData.size(), left);
    EXPECT_EQ(screen->collectData.back()["id"].stringValue(), listed[2]);
    if (c.secondReadingComes) {
        EXPECT_EQ(screen->collectData[0]["typ"].stringValue(), "1") << "the lesson filed";
    }
    EXPECT_EQ(screen->table.lock()->numberOfRowsInSection(0), static_cast<long>(left));
    ui::StatusHUD::dismiss();

    const fnd::Value first = screen->collectData[0];
    swipeDelete(*screen, 0);
    EXPECT_EQ(lastRequest("remember/addOrCancelReme")["data"],
              fnd::Value(fnd::Dictionary{{"typ", first["typ"]}, {"id", first["id"]}}));
    EXPECT_EQ(status(), "取消收藏成功");
}

INSTANTIATE_TEST_SUITE_P(SecondReading, FolderLateReadingTest,
                         testing::Values(LateReadingCase{"comes", true}, LateReadingCase{"fails", false}),
                         [](const auto& info) { return std::string(info.param.name); });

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
    // The refusal read the folder again: two entries are left.
    ASSERT_TRUE(runUntil([&] { return screen->table.lock()->numberOfRowsInSection(0) == 2; }));

    // A slow server: the second tap comes while the first question is read.
    server().setNextReply("question/getQByROrN", SampleReply::slow(1));
    const std::size_t asked = requestCount("question/getQByROrN");
    ASSERT_TRUE(driver.tapIdentifier("folderEntry.0"));
    ASSERT_TRUE(driver.tapIdentifier("folderEntry.1"));
    ASSERT_TRUE(runUntil([&] { return networkIdle(); }));
    ASSERT_TRUE(pushedPage<YVFuXiNoteDetailViewController>());
    driver.step(1);
    EXPECT_EQ(requestCount("question/getQByROrN"), asked + 1) << "the second tap asked nothing";
    EXPECT_EQ(navigation()->viewControllers().size(), stack + 1);
}

}  // namespace
}  // namespace qd::test
