// The exam-point lesson tree against the sample server's "category/resolve":
// what it keeps of the flat list, the rows, icons and connector lines it
// draws, unfolding by any id, the ids "查看" hands the lesson pager, the
// scroll inset, and a reply used whatever its code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/StatusHUD.h"
#include "records/YVJieXiView.h"
#include "records/YVKaoDianJiangJieDetailViewController.h"
#include "records/YVKaoDianJiangJieViewController.h"
#include "tests/account/LoginFlowTest.h"
#include "tests/records/JieXiRows.h"

namespace {

using qd::test::SampleReply;
using Tree = std::vector<YVXingCeCategoryPtr>;

// The flat list of a JSON text of [id, pid, name] triples.
Tree flatList(const char* triples) {
    // Each triple is copied into a dictionary with its values kept as they are in the JSON, so a
    // string id such as "10" or " 101" reaches withDict as a string; the case on integer values
    // depends on this.
    Tree flat;
    const fnd::Value parsed = fnd::json::parse(triples);
    for (const auto& triple : parsed.array()) {
        flat.push_back(YVXingCeCategory::withDict(
            fnd::Value(fnd::Dictionary{{"id", triple.at(0)}, {"pid", triple.at(1)}, {"name", triple.at(2)}})));
    }
    return flat;
}

// A tree as text: "name(child(grandchild,…),…),…".
std::string shape(const Tree& nodes) {
    std::string out;
    for (const auto& node : nodes) {
        if (!out.empty()) out += ",";
        out += node->name.stringValue();
        // Only nodes with children get brackets, so a leaf prints bare and "()" never appears. For
        // example, 言语 with one child 逻辑填空 gives "言语(逻辑填空)", and an empty tree gives "".
        if (node->hasChildren()) out += "(" + shape(node->childArray) + ")";
    }
    return out;
}

// Builds with Kind::Lessons, the same kind of tree the screen draws, so the shapes here match what
// the screen keeps.
Tree buildTree(const char* triples) { return YVCategoryTree::build(flatList(triples), YVCategoryTree::Kind::Lessons); }

// A tree of ids the bank's data never reaches: beyond 999 and negative.
constexpr const char* kWideIds = R"([[1011,1,"言语"],[5022,1011,"片段阅读"],[-7,5022,"主旨概括"],[-8,5022,"意图判断"],
    [77,1011,"语句表达"],[0,1,"常识"],[2000000,0,"法律"]])";

// In these cases only nodes whose pid is 1 become top-level sections, nodes deeper than three
// levels are dropped, and input order is kept at every level.
TEST(LessonTreeTest, KeepsThreeLevelsUnderTheTopLevelOfParentOne) {
    struct Case {
        const char* name;
        const char* flat;
        const char* tree;
    } cases[] = {
        {"no parent 1", R"([[10,0,"言语"],[101,10,"逻辑填空"]])", ""},
        {"an orphan", R"([[10,1,"言语"],[101,10,"逻辑填空"],[7001,700,"公文写作"]])", "言语(逻辑填空)"},
        {"a fourth level", R"([[10,1,"言语"],[101,10,"片段"],[1011,101,"主旨"],[10111,1011,"四级"]])",
         "言语(片段(主旨))"},
        {"mixed leaves, list order", R"([[20,1,"数量"],[10,1,"言语"],[103,10,"语句"],[102,10,"片段"],
            [1021,102,"主旨"],[1022,102,"意图"],[60,1,"申论"]])",
         "数量,言语(语句,片段(主旨,意图)),申论"},
        {"ids read by their integer value", R"([["10",1,"言语"],[101,"10","逻辑填空"],[1011," 101","实词"]])",
         "言语(逻辑填空(实词))"},
    };
    // By case: with no pid 1 the result is "". The orphan 7001, whose parent 700 is absent, is
    // dropped. 10111 is dropped as a fourth level. 数量 stays before 言语, and 语句 stays before 片段. "
    // 101" joins under 101 because ids are compared by integer value.
    for (const auto& c : cases) EXPECT_EQ(shape(buildTree(c.flat)), c.tree) << c.name;
}

TEST(LessonTreeTest, ViewIdsFollowTheLevelOfTheTappedNode) {
    // The id 103 appears twice, once as a leaf under 10 and once under 40. The top level 60 has no
    // children.
    const Tree tree = buildTree(R"([[10,1,"言语"],[101,10,"逻辑填空"],[1011,101,"实词"],[1012,101,"成语"],
        [102,10,"片段"],[1021,102,"主旨"],[103,10,"语句"],[30,1,"判断"],[301,30,"图形"],[3011,301,"位置"],
        [3012,301,"数量"],[60,1,"申论"],[40,1,"资料"],[103,40,"重名"]])");
    // The tapped node carries only an id, so lessonCategoryIds has to find the node in the tree by
    // that id and cannot use the node's own children.
    auto node = [](fnd::Value id) {
        return YVXingCeCategory::withDict(fnd::Value(fnd::Dictionary{{"id", std::move(id)}}));
    };
    struct Case {
        const char* name;
        fnd::Value id;
        const char* ids;
    } cases[] = {
        {"top level, mixed leaves and branches", 10, "[1011,1012,1021,103]"},
        {"top level, every child a branch", 30, "[3011,3012]"},
        {"top level without children", 60, "[]"},
        {"second-level branch", 101, "[1011,1012]"},
        {"second-level leaf, first match under each top level", 103, "[103,103]"},
        {"third level: the id as a number", "3012", "[3012]"},
        {"an id nowhere in the tree", "-5", "[-5]"},
    };
    // 10 gives the third-level leaves of its branches, then its second-level leaf 103 itself, in
    // tree order. 103 matches once under 10 and once under 40, giving [103,103]. An unknown id
    // "-5" comes back as itself. The string "3012" is written as a number.
    for (const auto& c : cases) {
        const fnd::Value ids = YVKaoDianJiangJieViewController::lessonCategoryIds(tree, *node(c.id));
        EXPECT_EQ(fnd::json::write(ids), std::string(c.ids)) << c.name;
    }
}

class LessonTreeScreenTest : public qd::test::LoginFlowTest {
protected:
    // Waits until the default six top-level sections from the sample server are in bigArray and
    // the network is idle. If the storyboard gives some other controller, the test fails and
    // nullptr is returned.
    std::shared_ptr<YVKaoDianJiangJieViewController> pushTree(std::size_t sections = 6) {
        auto screen = std::dynamic_pointer_cast<YVKaoDianJiangJieViewController>(
            ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "YVKaoDianJiangJieViewController"));
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        navigation()->pushViewController(screen, false);
        EXPECT_TRUE(runUntil([&] { return screen->bigArray.size() == sections && networkIdle(); }));
        return screen;
    }

    // A fresh JieXiRows is built on the driver for each call. tap unfolds a row by its name, and
    // tapView opens the pager for it, as the tests below rely on.
    std::shared_ptr<YVJieXiView> rowNamed(const std::string& name) { return qd::test::JieXiRows(driver).named(name); }
    void tapRow(const std::string& name) { qd::test::JieXiRows(driver).tap(name); }
    void tapView(const std::string& name) { qd::test::JieXiRows(driver).tapView(name); }

    // Leaves a PNG to look at when QD_RENDER_SNAPSHOTS names a folder.
    static void snapshot(const std::string& name) {
        // Without the variable this does nothing, so snapshots never affect a normal run.
        if (const char* folder = std::getenv("QD_RENDER_SNAPSHOTS")) {
            render::Snapshot::writeScreen(std::filesystem::path(folder) / (name + ".png"));
        }
    }
};

TEST_F(LessonTreeScreenTest, ShowsTheBanksSectionsFoldedWithoutTheOrphan) {
    auto screen = pushTree();
    ASSERT_TRUE(screen);
    std::vector<std::string> sections;
    for (const auto& top : screen->bigArray) sections.push_back(top->name.stringValue());
    EXPECT_EQ(sections,
              (std::vector<std::string>{"言语理解与表达", "数量关系", "判断推理", "资料分析", "常识判断", "申论"}));
    // 公文写作 is the sample server's orphan, so it must not appear anywhere in the kept tree.
    EXPECT_EQ(shape(screen->bigArray).find("公文写作"), std::string::npos);
    auto table = screen->table.lock();
    // Every section starts folded, with 0 rows.
    for (long section = 0; section < 6; ++section) EXPECT_EQ(table->numberOfRowsInSection(section), 0);
    EXPECT_DOUBLE_EQ(screen->tableView_heightForHeaderInSection(table, 0), 56);
    EXPECT_FALSE(ui::StatusHUD::isVisible()) << "the loading text goes once the tree is there";
    // The analytics page counts as open only while the tree is on screen, and the pop below must
    // close it again.
    EXPECT_EQ(services::AnalyticsService::shared().openPages().count("Resolution_List"), 1u);
    EXPECT_FALSE(navigation()->interactivePopGestureRecognizer()->isEnabled()) << "no swipe back on the tree";
    snapshot("lesson-tree-folded");

    navigation()->popViewControllerAnimated(false);
    // One step lets the pop finish before the swipe-back gesture and the analytics page are
    // checked.
    driver.step(1);
    EXPECT_TRUE(navigation()->interactivePopGestureRecognizer()->isEnabled());
    EXPECT_EQ(services::AnalyticsService::shared().openPages().count("Resolution_List"), 0u);
}

TEST_F(LessonTreeScreenTest, ViewOnALeafOpensThePagerOverItsIdTitledWithItsNameInModuleFive) {
    auto screen = pushTree();
    ASSERT_TRUE(screen);
    tapRow("言语理解与表达");
    tapRow("片段阅读");
    auto table = screen->table.lock();
    // Row 1 of section 0 is 片段阅读. Unfolded, it draws its own 56-point line plus one 56-point line
    // for each of its two leaves: 3 × 56 = 168.
    EXPECT_DOUBLE_EQ(screen->tableView_heightForRowAtIndexPath(table, ui::IndexPath(1, 0)), 3 * 56.0);
    snapshot("lesson-tree-unfolded");
    tapView("主旨概括");
    auto pager = std::dynamic_pointer_cast<YVKaoDianJiangJieDetailViewController>(top());
    ASSERT_TRUE(pager);
    EXPECT_EQ(fnd::json::write(pager->categoryIds), "[1021]");
    // The tree keeps ids as integers. A string here would be written as "1021" and not as 1021.
    EXPECT_TRUE(pager->categoryIds.at(0).isInteger()) << "a third-level id goes as a number";
    EXPECT_EQ(pager->titleName, "主旨概括");
    EXPECT_EQ(pager->moduleId, "5");
    EXPECT_FALSE(pager->isfromLianxi) << "the pager keeps its way into practice";
    ASSERT_TRUE(runUntil([&] { return networkIdle(); }));
}

TEST_F(LessonTreeScreenTest, ViewOnASectionCoversEveryLeafBelowIt) {
    auto screen = pushTree();
    ASSERT_TRUE(screen);
    tapView("言语理解与表达");
    auto pager = std::dynamic_pointer_cast<YVKaoDianJiangJieDetailViewController>(top());
    ASSERT_TRUE(pager);
    // The list is the third-level leaves of 逻辑填空 (1011, 1012) and 片段阅读 (1021, 1022), followed by
    // the second-level leaf 语句表达 (103) itself, in tree order.
    EXPECT_EQ(fnd::json::write(pager->categoryIds), "[1011,1012,1021,1022,103]");
    EXPECT_EQ(pager->titleName, "言语理解与表达");
    ASSERT_TRUE(runUntil([&] { return networkIdle(); }));
}

TEST_F(LessonTreeScreenTest, IconsAndConnectorLinesFollowTheLevelAndFold) {
    auto screen = pushTree();
    ASSERT_TRUE(screen);
    auto table = screen->table.lock();
    // Frames with negative width are skipped by the width > 0 checks further down, so only the
    // listed frames are compared.
    const ui::Rect kept{-1, -1, -1, -1};  // a frame the nib keeps
    struct Case {
        const char* name;
        std::vector<long long> open;
        long section;
        long row;    // -1: the header
        long stack;  // -1: the row's own view; else the i-th third-level line
        const char* icon;
        bool shang, xia, bottom;
        ui::Rect shangFrame, xiaFrame;
    } cases[] = {
        {"header folded", {}, 0, -1, -1, "content_分级一级关.png", false, false, true, kept, kept},
        {"header unfolded", {10}, 0, -1, -1, "content_分级一级开.png", false, true, false, kept, {18, 36, 1, 20}},
        {"childless header", {}, 5, -1, -1, "content_分级一级关.png", false, false, true, kept, kept},
        {"branch folded", {10}, 0, 0, -1, "content_分级二级关.png", true, true, false, kept, kept},
        {"branch unfolded", {10, 101}, 0, 0, -1, "content_分级二级开.png", true, true, false, kept, kept},
        {"leaf row, last of its section",
         {10},
         0,
         2,
         -1,
         "content_分级三级.png",
         true,
         false,
         true,
         {18, 0, 1, 25},
         {18, 37, 1, 19}},
        {"branch folded, last of its section", {40}, 3, 0, -1, "content_分级二级关.png", true, false, true, kept, kept},
        {"third-level line",
         {10, 101},
         0,
         0,
         0,
         "content_分级三级.png",
         true,
         true,
         false,
         {18, 0, 1, 25},
         {18, 32, 1, 24}},
        {"last line of the section's last row",
         {40, 401},
         3,
         0,
         2,
         "content_分级三级.png",
         true,
         false,
         true,
         {18, 0, 1, 25},
         {18, 32, 1, 24}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fold state is cleared and set again before each case. Views are built directly
        // through the data source, so each build reads the current open set.
        screen->open = {};
        for (long long id : c.open) screen->open.flip(id);
        std::shared_ptr<YVJieXiView> view;
        if (c.row < 0) {
            view = std::dynamic_pointer_cast<YVJieXiView>(screen->tableView_viewForHeaderInSection(table, c.section));
        } else {
            auto cell = screen->tableView_cellForRowAtIndexPath(table, ui::IndexPath(c.row, c.section));
            std::vector<std::shared_ptr<YVJieXiView>> views;
            for (const auto& sub : cell->contentView()->subviews()) {
                if (auto row = std::dynamic_pointer_cast<YVJieXiView>(sub)) views.push_back(row);
            }
            // In a cell, view 0 is the row's own line and view i+1 is its i-th third-level line,
            // so stack -1 maps to index 0.
            const auto index = static_cast<std::size_t>(c.stack + 1);
            ASSERT_LT(index, views.size());
            view = views.at(index);
            if (c.stack >= 0) {
                // The third-level lines stack 56 apart below the row's own line. For example,
                // stack 0 starts at y 56 and stack 2 at y 168.
                EXPECT_DOUBLE_EQ(view->frame().origin.y, 56.0 * static_cast<double>(c.stack + 1));
            }
        }
        ASSERT_TRUE(view);
        EXPECT_EQ(view->img.lock()->image(), ui::Image::imageNamed(c.icon));
        EXPECT_EQ(!view->shang.lock()->isHidden(), c.shang);
        EXPECT_EQ(!view->xia.lock()->isHidden(), c.xia);
        EXPECT_EQ(!view->bottom.lock()->isHidden(), c.bottom);
        if (c.shangFrame.size.width > 0) {
            EXPECT_EQ(view->shang.lock()->frame(), c.shangFrame);
        }
        if (c.xiaFrame.size.width > 0) {
            EXPECT_EQ(view->xia.lock()->frame(), c.xiaFrame);
        }
        EXPECT_DOUBLE_EQ(view->frame().size.height, 56);
    }
}

TEST_F(LessonTreeScreenTest, AnyIdOpensAndClosesAloneAndASectionClosesItsRows) {
    auto screen = pushTree();
    ASSERT_TRUE(screen);
    // The ids here go beyond 999 and include 0, negatives and 2000000. This checks that the fold
    // state works for any integer id, not only for ids in the bank's range.
    screen->bigArray = buildTree(kWideIds);
    auto table = screen->table.lock();
    table->reloadData();
    auto header = [&](long section) { return screen->tableView_viewForHeaderInSection(table, section); };
    auto rowView = [&](long row) {
        auto cell = screen->tableView_cellForRowAtIndexPath(table, ui::IndexPath(row, 0));
        // Takes the last subview of the content view as the row's view for cateCellRowClick.
        return cell->contentView()->subviews().back();
    };

    screen->sectionClick(header(0));
    EXPECT_TRUE(screen->open.isOpen(1011));
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
    // Section 1 is 常识 with id 0. Opening 1011 must not also open it.
    EXPECT_EQ(table->numberOfRowsInSection(1), 0) << "id 0 stays folded";
    screen->cateCellRowClick(rowView(0));
    EXPECT_TRUE(screen->open.isOpen(5022));
    // 5022 has two children, -7 and -8, so the row becomes three lines tall: 3 × 56.
    EXPECT_DOUBLE_EQ(screen->tableView_heightForRowAtIndexPath(table, ui::IndexPath(0, 0)), 3 * 56.0);
    screen->open.flip(-7);
    EXPECT_TRUE(screen->open.isOpen(-7));
    EXPECT_FALSE(screen->open.isOpen(-8));
    EXPECT_FALSE(screen->open.isOpen(2000000));

    // Row 0 was left open. Reopening the section below must show it folded again.
    screen->sectionClick(header(0));  // closes the section and its rows
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    screen->sectionClick(header(0));
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
    EXPECT_FALSE(screen->open.isOpen(5022)) << "a section opens with its rows folded";
    EXPECT_DOUBLE_EQ(screen->tableView_heightForRowAtIndexPath(table, ui::IndexPath(0, 0)), 56.0);
}

TEST_F(LessonTreeScreenTest, TheTopInsetFollowsTheOffsetUpTo44) {
    auto screen = pushTree();
    ASSERT_TRUE(screen);
    auto table = screen->table.lock();
    struct Case {
        double offset, top;
    } cases[] = {{30, -30}, {100, -44}, {44, -44}, {0, 0}, {-20, 0}};  // a pull-down leaves it as it was
    for (const auto& c : cases) {
        table->setContentOffset({0, c.offset});
        // The top inset is minus the offset, capped at -44. For example, 30 gives -30 and 100
        // gives -44.
        screen->scrollViewDidScroll(table);
        EXPECT_DOUBLE_EQ(table->contentInset().top, c.top) << c.offset;
    }
}

// The cases share one screen and run in order. "no reply" expects 0 sections because it keeps the
// empty tree left by "no list".
TEST_F(LessonTreeScreenTest, AnyReplyRebuildsTheTreeAndNoReplyKeepsIt) {
    auto screen = pushTree();
    ASSERT_TRUE(screen);
    struct Case {
        const char* name;
        SampleReply reply;
        std::size_t sections;
        const char* error;
    } cases[] = {
        {"refused with a list",
         SampleReply::withBody(
             fnd::json::parse(R"({"respCode":"2009","respDesc":"维护中","data":[{"id":10,"pid":1,"name":"言语"}]})")),
         1, nullptr},
        {"no list", SampleReply::withBody(fnd::json::parse(R"({"respCode":"000"})")), 0, nullptr},
        {"no reply", serverDown(), 0, "网络异常,请检查网络"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server().setNextReply("category/resolve", c.reply);
        // The count is taken before loadTree, so the wait below sees this case's own request and
        // not an earlier one.
        const std::size_t asked = requestCount("category/resolve");
        screen->loadTree();
        // The loading text shows as soon as loadTree is called, before any reply.
        EXPECT_EQ(ui::StatusHUD::currentStatus(), "加载中...");
        ASSERT_TRUE(runUntil([&] { return requestCount("category/resolve") > asked && networkIdle(); }));
        // Drains the main queue so the reply's handling has run before the tree and the HUD are
        // checked.
        drainMainQueue();
        EXPECT_EQ(screen->bigArray.size(), c.sections);
        if (c.error) {
            EXPECT_EQ(ui::StatusHUD::currentStatus(), c.error);
        } else {
            EXPECT_FALSE(ui::StatusHUD::isVisible());
        }
    }
}

}  // namespace
