// The review centre's favourites against the sample server, logged in as
// the demo user (two folders, then eleven entries of every kind): pages of
// ten with the folders first, what each row shows (真题易错(3) with its
// disclosure mark, covers and their placeholder), the top inset, what a tap
// on each kind opens, the three deletions, and the deleted folder's row
// found among the folders only.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/ScreenFactory.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Image.h"
#include "platform/ui/StatusHUD.h"
#include "records/YVFavouriteRow.h"
#include "records/YVFuXiFavouritesTab.h"
#include "records/YVFuXiJiangjieViewController.h"
#include "records/YVFuXiNoteDetailViewController.h"
#include "records/YVFuXiViewController.h"
#include "records/YVShouCangTableViewCell.h"
#include "records/YVShoucangListViewController.h"
#include "shell/YVKongView.h"
#include "tests/records/FavouritesTest.h"
#include "tests/support/HeldReplies.h"

namespace qd::test {
namespace {

using Centre = YVFuXiViewController;
using Kind = ui::StatusHUD::Kind;

// The helpers drive the centre through the same table data-source and delegate calls the table
// would make, always in section 0, and then let any request they start be answered.
class YVFuXiFavouritesTabTest : public FavouritesTest {
protected:
    // The centre as the user centre's "我的收藏" opens it, its first page shown.
    std::shared_ptr<Centre> open() {
        // The centre comes from the Main storyboard under its identifier, as the app creates it.
        auto centre = screens::instantiate<Centre>("Main", "YVFuXiViewController");
        EXPECT_TRUE(centre);
        // Returning null after the failed expectation lets the calling test's ASSERT stop it.
        if (!centre) return nullptr;
        // Type id 2 picks the favourites tab, the same number tabOf looks the tab up by.
        centre->setTypeId(2);
        navigation()->pushViewController(centre, false);
        // The wait ends only when the view is loaded and page 1 of the list has been answered. The
        // short step then lets work queued behind the reply run.
        EXPECT_TRUE(runUntil([&] { return centre->isViewLoaded() && networkIdle(); }));
        driver.step(0.1);
        return centre;
    }
    static std::shared_ptr<YVFuXiFavouritesTab> tabOf(const Centre& centre) {
        return std::dynamic_pointer_cast<YVFuXiFavouritesTab>(centre.tabOf(2));
    }
    static const fnd::Array& rowsOf(const Centre& centre) { return tabOf(centre)->list().rows(); }
    // The row's index whose name is `name`.
    static long rowNamed(const Centre& centre, const std::string& name) {
        // The first row with that name wins. A missing name is recorded as a failure without
        // stopping the test, and -1 is returned.
        const fnd::Array& rows = rowsOf(centre);
        for (std::size_t n = 0; n < rows.size(); ++n) {
            if (rows[n]["name"].stringValue() == name) return static_cast<long>(n);
        }
        ADD_FAILURE() << "no row " << name;
        return -1;
    }
    static long rowOfTyp(const Centre& centre, const char* typ) {
        const fnd::Array& rows = rowsOf(centre);
        for (std::size_t n = 0; n < rows.size(); ++n) {
            // typ is compared through its string value, the first match winning.
            if (rows[n]["typ"].stringValue() == typ) return static_cast<long>(n);
        }
        ADD_FAILURE() << "no row of typ " << typ;
        return -1;
    }
    // The cell of a row as the table asks for it when the row comes into view.
    static std::shared_ptr<YVShouCangTableViewCell> draw(Centre& centre, long row) {
        return std::dynamic_pointer_cast<YVShouCangTableViewCell>(
            centre.tableView_cellForRowAtIndexPath(centre.table.lock(), ui::IndexPath::forRow(row, 0)));
    }
    // A tap on the row, as the table reports it, and what it sent handled.
    void tap(Centre& centre, long row) {
        centre.tableView_didSelectRowAtIndexPath(centre.table.lock(), ui::IndexPath::forRow(row, 0));
        ASSERT_TRUE(runUntil([] { return networkIdle(); }));
    }
    // A confirmed swipe-delete on the row, and what it sent handled.
    void swipeDelete(Centre& centre, long row) {
        centre.tableView_commitEditingStyle_forRowAtIndexPath(
            centre.table.lock(), ui::TableViewCellEditingStyle::Delete, ui::IndexPath::forRow(row, 0));
        ASSERT_TRUE(runUntil([] { return networkIdle(); }));
    }
    void back() {
        // Returning to the centre triggers its list reload, so the pop waits for the network and
        // then steps the driver.
        navigation()->popViewControllerAnimated(false);
        ASSERT_TRUE(runUntil([] { return networkIdle(); }));
        driver.step(0.1);
    }
    std::vector<long> pagesAsked() {
        std::vector<long> pages;
        // Each recorded list request contributes its page number, in the order the server received
        // them.
        const fnd::Value requests = server().requests("up5Remember/list");
        for (const auto& request : requests.array())
            pages.push_back(static_cast<long>(request["data"]["page"].integerValue()));
        return pages;
    }
    static SampleReply listOf(fnd::Array rows) {
        // Wraps rows in the data.rememberList envelope the list reply uses.
        return SampleReply::withBody(fnd::Dictionary{{"data", fnd::Dictionary{{"rememberList", std::move(rows)}}}});
    }
};

TEST_F(YVFuXiFavouritesTabTest, FoldersComeFirstTenAPageAndTheNextPageIsAskedOnce) {
    auto centre = open();
    ASSERT_TRUE(centre);
    auto tab = tabOf(*centre);
    ASSERT_TRUE(tab);
    // The first request asks for page 1 of size 10, with favoriteId "0" sent as a string.
    EXPECT_EQ(lastRequest("up5Remember/list")["data"],
              fnd::Value(fnd::Dictionary{{"page", 1}, {"size", 10}, {"favoriteId", "0"}}))
        << "page and size as numbers";
    // Ten content rows plus one load-more row, since a full page of ten implies there may be more.
    EXPECT_EQ(tab->numberOfRows(0), 11) << "ten rows and the load-more row";
    auto table = centre->table.lock();
    // Content rows are 55 points high and editable, while the load-more row is 30 points high and
    // cannot be swiped.
    EXPECT_EQ(centre->tableView_heightForRowAtIndexPath(table, ui::IndexPath::forRow(0, 0)), 55);
    EXPECT_EQ(centre->tableView_heightForRowAtIndexPath(table, ui::IndexPath::forRow(10, 0)), 30);
    EXPECT_TRUE(centre->tableView_canEditRowAtIndexPath(table, ui::IndexPath::forRow(0, 0)));
    EXPECT_FALSE(centre->tableView_canEditRowAtIndexPath(table, ui::IndexPath::forRow(10, 0)));

    struct Case {
        long row;
        const char* title;
        bool disclosure;
    };
    // The demo user's two folders take rows 0 and 1, both drawn with the folder icon and the
    // disclosure mark.
    for (const Case& c : {Case{0, "真题易错(3)", true}, Case{1, "待整理(0)", true}}) {
        auto cell = draw(*centre, c.row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->name.lock()->text(), c.title);
        EXPECT_EQ(cell->accessoryType(), ui::TableViewCellAccessoryType::DisclosureIndicator);
        EXPECT_EQ(cell->imgView.lock()->image(), ui::Image::imageNamed("content_tab类别-自定义收藏夹"));
    }
    // Rows 2 to 9 are entries, titled by their bare name.
    for (long row = 2; row < 10; ++row) {
        auto cell = draw(*centre, row);
        EXPECT_EQ(cell->accessoryType(), ui::TableViewCellAccessoryType::None) << "an entry leads nowhere further";
        EXPECT_EQ(cell->name.lock()->text(), rowsOf(*centre)[static_cast<std::size_t>(row)]["name"].stringValue());
    }

    // The load-more row asks page 2 once, however often it is drawn.
    centre->tableView_cellForRowAtIndexPath(table, ui::IndexPath::forRow(10, 0));
    // Drawing the load-more row again must not ask for page 2 a second time.
    centre->tableView_cellForRowAtIndexPath(table, ui::IndexPath::forRow(10, 0));
    ASSERT_TRUE(runUntil([] { return networkIdle(); }));
    EXPECT_EQ(pagesAsked(), (std::vector<long>{1, 2})) << "page 1 once as the centre opens, then page 2";
    EXPECT_EQ(lastRequest("up5Remember/list")["data"],
              fnd::Value(fnd::Dictionary{{"page", 2}, {"size", 10}, {"favoriteId", "0"}}));
    // Page 2 brought one row, so the list holds 10 + 1 = 11 content rows and the load-more row is
    // gone.
    EXPECT_EQ(tab->numberOfRows(0), 11) << "eleven rows, no more to load";
    EXPECT_FALSE(tab->list().offersMore());

    // The inset follows the scroll up to 44 points on this tab.
    for (const auto& [y, top] : {std::pair{30.0, -30.0}, std::pair{200.0, -44.0}}) {
        table->setContentOffset({0, y});
        centre->scrollViewDidScroll(table);
        EXPECT_EQ(table->contentInset().top, top) << y;
    }
}

TEST_F(YVFuXiFavouritesTabTest, AVideoOrPictureShowsItsCoverAndOneWithoutShowsThePlaceholder) {
    auto centre = open();
    ASSERT_TRUE(centre);
    // The placeholder image must exist before the video cells are compared against it.
    const ui::ImagePtr placeholder = ui::Image::imageNamed("默认图_视频图");
    ASSERT_TRUE(placeholder);
    auto bare = draw(*centre, rowNamed(*centre, "资料分析：增长率快速计算"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->imgView.lock()->image(), placeholder) << "a video without a cover";
    for (const char* name : {"言语理解：逻辑填空的五种技巧", "申论范文：基层治理的“绣花功夫”"}) {
        SCOPED_TRACE(name);
        auto cell = draw(*centre, rowNamed(*centre, name));
        ASSERT_TRUE(cell);
        auto picture = cell->imgView.lock();
        // Covers load asynchronously, so the wait lasts until the image is set and is something
        // other than the placeholder.
        EXPECT_TRUE(runUntil([&] { return picture->image() && picture->image() != placeholder; }))
            << "its cover arrives";
    }
}

TEST_F(YVFuXiFavouritesTabTest, ATapOpensWhatItsKindOpens) {
    auto centre = open();
    ASSERT_TRUE(centre);
    // The stack depth is remembered to show later that failed or inert taps push nothing.
    const std::size_t stack = navigation()->viewControllers().size();

    // A folder: its list, by the segue, given the folder's id.
    const std::string folder = rowsOf(*centre)[0]["id"].stringValue();
    tap(*centre, 0);
    auto list = pushedPage<YVShoucangListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->id1, folder);
    const std::size_t pages = pagesAsked().size();
    back();
    // Coming back asks the list again, from page 1, exactly once.
    EXPECT_EQ(pagesAsked().size(), pages + 1) << "coming back reloads the favourites";
    EXPECT_EQ(pagesAsked().back(), 1);

    // A picture entry: nothing.
    tap(*centre, rowOfTyp(*centre, "4"));
    // A full second gives any push time to happen, and the stack is still unchanged.
    driver.step(1);
    EXPECT_EQ(navigation()->viewControllers().size(), stack);

    // A lesson: read by its record, then its page.
    const std::string lessonRecord =
        rowsOf(*centre)[static_cast<std::size_t>(rowOfTyp(*centre, "1"))]["id"].stringValue();
    // The delayed reply keeps the loading status visible long enough to be checked before the page
    // opens.
    server().setNextReply("resolve/get", SampleReply::slow(1));
    centre->tableView_didSelectRowAtIndexPath(centre->table.lock(), ui::IndexPath::forRow(rowOfTyp(*centre, "1"), 0));
    EXPECT_EQ(ui::StatusHUD::currentKind(), Kind::Status);
    EXPECT_EQ(ui::StatusHUD::currentStatus(), "加载中");
    ASSERT_TRUE(runUntil([] { return networkIdle(); }));
    // The lesson is read from resolve/get with the row's id as reqId and reqType "1".
    EXPECT_EQ(lastRequest("resolve/get")["data"],
              fnd::Value(fnd::Dictionary{{"reqId", lessonRecord}, {"reqType", "1"}}));
    auto lesson = pushedPage<YVFuXiJiangjieViewController>();
    ASSERT_TRUE(lesson);
    EXPECT_EQ(lesson->resolveId, lessonRecord);
    EXPECT_EQ(lesson->reqType, "1");
    ASSERT_TRUE(lesson->detail);
    // The page's title is taken from the name in the fetched detail.
    EXPECT_EQ(lesson->titleName, lesson->detail->name.stringValue());
    EXPECT_FALSE(ui::StatusHUD::isVisible()) << "the progress goes with the page";
    back();

    // A question of a mock exam (and any question): read by its record, then the question page.
    const std::string mockRecord =
        rowsOf(*centre)[static_cast<std::size_t>(rowOfTyp(*centre, "2"))]["id"].stringValue();
    // A typ 2 entry is read from question/getQByROrN with the same reqId and reqType pair as a
    // lesson.
    tap(*centre, rowOfTyp(*centre, "2"));
    EXPECT_EQ(lastRequest("question/getQByROrN")["data"],
              fnd::Value(fnd::Dictionary{{"reqId", mockRecord}, {"reqType", "1"}}));
    auto question = pushedPage<YVFuXiNoteDetailViewController>();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->reqType, "1");
    // Question pages opened from favourites are titled 收藏, not by the question.
    EXPECT_EQ(question->titleName, "收藏");
    ASSERT_TRUE(question->detail);
    EXPECT_FALSE(question->detail->questionId.stringValue().empty());
    back();

    // A refused or failed read opens nothing and says why.
    struct Failure {
        SampleReply reply;
        const char* text;
    };
    // A refusal shows the server's respDesc. A missing reply shows 加载异常！ with a full-width
    // exclamation mark, unlike the wrong book's text.
    const Failure failures[] = {
        {SampleReply::withBody(fnd::Dictionary{{"respCode", "2004"}, {"respDesc", "收藏不存在"}}), "收藏不存在"},
        {serverDown(), "加载异常！"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.text);
        server().setNextReply("question/getQByROrN", f.reply);
        tap(*centre, rowOfTyp(*centre, "0"));
        EXPECT_EQ(ui::StatusHUD::currentKind(), Kind::Error);
        EXPECT_EQ(ui::StatusHUD::currentStatus(), f.text);
        // The half-second step lets a late push show up before the stack is checked.
        driver.step(0.5);
        EXPECT_EQ(navigation()->viewControllers().size(), stack);
        // The error HUD is dismissed so the next case starts from a clean status.
        ui::StatusHUD::dismiss();
    }
}

TEST_F(YVFuXiFavouritesTabTest, ALessonWithoutANameOpensUnderAnEmptyTitle) {
    auto centre = open();
    ASSERT_TRUE(centre);
    // The lesson reply carries an id and an empty video list but no name.
    server().setNextReply(
        "resolve/get", SampleReply::withBody(fnd::Dictionary{
                           {"respCode", "000"}, {"data", fnd::Dictionary{{"id", 77}, {"videoList", fnd::Array{}}}}}));
    tap(*centre, rowOfTyp(*centre, "1"));
    auto lesson = pushedPage<YVFuXiJiangjieViewController>();
    ASSERT_TRUE(lesson);
    driver.step(0.5);
    EXPECT_EQ(lesson->titleName, "") << "a missing name is no \"(null)\"";
    EXPECT_EQ(lesson->navigationItem()->title, "");
}

TEST_F(YVFuXiFavouritesTabTest, AnEntryIsCancelledAnEmptyFolderGoesAtOnceAFullOneAfterTheAlert) {
    auto centre = open();
    ASSERT_TRUE(centre);
    auto tab = tabOf(*centre);

    // An entry: the cancel set, then the list again from page 1.
    const fnd::Value entry = rowsOf(*centre)[static_cast<std::size_t>(rowOfTyp(*centre, "0"))];
    std::size_t pages = pagesAsked().size();
    swipeDelete(*centre, rowOfTyp(*centre, "0"));
    // The cancel request carries the entry's typ and id exactly as listed.
    EXPECT_EQ(lastRequest("remember/addOrCancelReme")["data"],
              fnd::Value(fnd::Dictionary{{"typ", entry["typ"]}, {"id", entry["id"]}}));
    // One reload follows, asking page 1.
    ASSERT_EQ(pagesAsked().size(), pages + 1);
    EXPECT_EQ(pagesAsked().back(), 1);
    for (const auto& row : rowsOf(*centre)) EXPECT_NE(row["id"], entry["id"]) << "the entry is gone";

    // The empty folder: deleted at once, its row taken away without a reload.
    pages = pagesAsked().size();
    const std::size_t before = rowsOf(*centre).size();
    // Row 1 is the demo user's empty folder 待整理, whose id the delete must carry.
    const std::string empty = rowsOf(*centre)[1]["id"].stringValue();
    // An empty folder is deleted without asking: no alert appears and the list is not read again.
    swipeDelete(*centre, rowNamed(*centre, "待整理"));
    EXPECT_FALSE(driver.hasAlert());
    EXPECT_EQ(lastRequest("favorite/delFavo")["data"], fnd::Value(fnd::Dictionary{{"id", empty}}));
    EXPECT_EQ(rowsOf(*centre).size(), before - 1);
    EXPECT_EQ(pagesAsked().size(), pages);

    // A folder with entries: asked first; "取消" sends nothing, "确定" deletes it.
    const std::string full = rowsOf(*centre)[0]["id"].stringValue();
    // 取消 runs first, so the folder is still at row 0 when 确定 is tried.
    for (const char* button : {"取消", "确定"}) {
        SCOPED_TRACE(button);
        const std::size_t sent = requestCount("favorite/delFavo");
        swipeDelete(*centre, 0);
        ASSERT_TRUE(driver.hasAlert());
        const auto texts = driver.visibleTexts();
        for (const char* text : {"Durel提醒", "自定义收藏夹不为空，确定删除么？", "取消", "确定"})
            EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
        ASSERT_TRUE(driver.tapAlertButton(std::string(button)));
        ASSERT_TRUE(runUntil([] { return networkIdle(); }));
        // Only 确定 sends a delete request, and exactly one.
        EXPECT_EQ(requestCount("favorite/delFavo"), sent + (std::string(button) == "确定" ? 1 : 0));
    }
    // The tab kept the id of the folder it was asked about, and that id is the one sent.
    EXPECT_EQ(tab->deleteCollectID, full);
    EXPECT_EQ(lastRequest("favorite/delFavo")["data"], fnd::Value(fnd::Dictionary{{"id", full}}));
    EXPECT_NE(rowsOf(*centre)[0]["name"].stringValue(), "真题易错");
    // Rows remain after the deletion, so the empty view stays hidden.
    EXPECT_TRUE(centre->kongView->isHidden());
}

TEST_F(YVFuXiFavouritesTabTest, ADeletedFolderTakesItsOwnRowNeverAnEntryWithItsIdAndTheLastLeavesTheEmptyView) {
    // An entry listed before the folder carries the folder's id.
    const SampleReply clash = listOf({fnd::Dictionary{{"typ", 0}, {"id", 7}, {"name", "近年来，我国数字经济规模持续"}},
                                      fnd::Dictionary{{"id", "7"}, {"name", "真题"}, {"num", "0"}}});
    server().setNextReply("up5Remember/list", clash);
    auto centre = open();
    ASSERT_TRUE(centre);
    ASSERT_EQ(rowsOf(*centre).size(), 2u);
    // An empty body is enough for the delete to be taken as done.
    server().setNextReply("favorite/delFavo", SampleReply::withBody(fnd::Dictionary{}));
    // Row 1 is the folder with num "0", so it is deleted at once, and it is the folder's own row
    // that goes.
    swipeDelete(*centre, 1);
    ASSERT_EQ(rowsOf(*centre).size(), 1u);
    EXPECT_FALSE(YVFavouriteRow(rowsOf(*centre)[0]).isFolder()) << "the entry stays";

    // The last row gone: the empty view, with nothing asked again.
    server().setNextReply("up5Remember/list", listOf({fnd::Dictionary{{"id", "8"}, {"name", "待整理"}, {"num", 0}}}));
    centre->reloadCurrentTab();
    ASSERT_TRUE(runUntil([] { return networkIdle(); }));
    const std::size_t pages = pagesAsked().size();
    server().setNextReply("favorite/delFavo", SampleReply::withBody(fnd::Dictionary{}));
    swipeDelete(*centre, 0);
    EXPECT_TRUE(rowsOf(*centre).empty());
    // Taking the last row away asks for nothing more; it only shows the empty view with its
    // no-favourites text.
    EXPECT_EQ(pagesAsked().size(), pages);
    EXPECT_FALSE(centre->kongView->isHidden());
    EXPECT_EQ(centre->kongView->label.lock()->text(), "无收藏数据");
}

// A folder deleted while the list is being read: that reading, which lists
// the folder still, is not taken; the list is read again and the folder
// stays gone.
TEST_F(YVFuXiFavouritesTabTest, AFolderDeletedWhileTheListIsReadStaysGone) {
    auto centre = open();
    ASSERT_TRUE(centre);
    // The check reads the rows afresh each time it is called.
    const auto listsEmptyFolder = [&] {
        const fnd::Array& rows = rowsOf(*centre);
        return std::any_of(rows.begin(), rows.end(), [](const fnd::Value& row) { return row["name"] == "待整理"; });
    };
    ASSERT_TRUE(listsEmptyFolder());
    const std::size_t pages = pagesAsked().size();
    // The next list reply is held, so the reload's reading stays in flight.
    holdNextReplies(server(), "up5Remember/list", {SampleReply::slow(0)});
    centre->reloadCurrentTab();
    // The hold takes effect only once the server has received that reading's request.
    ASSERT_TRUE(serverReaches([&] { return pagesAsked().size() == pages + 1; }));

    // The empty folder is swipe-deleted while the held reading, which still lists it, is in
    // flight.
    centre->tableView_commitEditingStyle_forRowAtIndexPath(centre->table.lock(), ui::TableViewCellEditingStyle::Delete,
                                                           ui::IndexPath::forRow(rowNamed(*centre, "待整理"), 0));
    // The folder's row leaves the list before the held reply arrives.
    ASSERT_TRUE(runUntil([&] { return !listsEmptyFolder(); }));
    // Releasing the one held reply delivers the stale list containing 待整理.
    ASSERT_EQ(releaseHeld(server(), "up5Remember/list"), 1);
    ASSERT_TRUE(runUntil([] { return networkIdle(); }));
    driver.step(0.1);
    EXPECT_FALSE(listsEmptyFolder());
    const std::vector<long> asked = pagesAsked();
    ASSERT_GE(asked.size(), pages + 2);
    // The request right after the held one asks page 1 again, showing the stale reading was set
    // aside and the list read anew.
    EXPECT_EQ(asked[pages + 1], 1) << "the list read again from page 1";
    EXPECT_EQ(status(), "") << "the reading again settled the list";
}

}  // namespace
}  // namespace qd::test
