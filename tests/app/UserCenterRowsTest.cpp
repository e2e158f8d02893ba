// Where each row of the user centre leads: the screens of the account,
// study-record, video and message folders, by their storyboards and scenes.
#include <gtest/gtest.h>

#include "account/QXUserCenter_RootViewController.h"
#include "records/YVFuXiViewController.h"
#include "tests/account/LoginFlowTest.h"

namespace {

class UserCenterRowsTest : public qd::test::LoginFlowTest {
protected:
    // newThis may return null. The EXPECT records that, and the null return stops the caller's
    // ASSERT_TRUE.
    std::shared_ptr<QXUserCenter_RootViewController> pushCentre() {
        auto screen = QXUserCenter_RootViewController::newThis<QXUserCenter_RootViewController>();
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        navigation()->pushViewController(screen, false);
        driver.step(1);
        return screen;
    }
};

TEST_F(UserCenterRowsTest, EveryRowLeadsWhereItSays) {
    // A UserID is set before any row is tapped.
    defaults().setObject("10001", "UserID");
    struct Row {
        const char* title;
        const char* pushedClass;
        const char* pushedTitle;
        long typeId;  // for the review centre, else 0
    } rows[] = {
        {"个人资料", "YVUserCenterViewController", "个人资料", 0},
        {"系统设置", "YVEditViewController", "系统设置", 0},
        {"系统消息", "QXSystemMsgMainViewController", "系统消息", 0},
        {"我的笔记", "YVFuXiViewController", "我的笔记", 1},
        {"错题本", "YVFuXiViewController", "错题本", 3},
        {"答题历史", "YVFuXiViewController", "答题历史", 4},
        {"我的收藏", "YVFuXiViewController", "我的收藏", 2},
        {"我的点评", "QXVideo_MyCommentViewController", "我的点评", 0},
    };
    // Each row starts from a freshly pushed centre. The title is looked for in every section, and
    // each match is selected.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title);
        auto screen = pushCentre();
        ASSERT_TRUE(screen);
        auto table = screen->tableView();
        for (long section = 0; section < static_cast<long>(screen->titles.size()); ++section) {
            for (long r = 0; r < static_cast<long>(screen->titles[section].size()); ++r) {
                if (screen->titles[section][r] == row.title)
                    screen->tableView_didSelectRowAtIndexPath(table, ui::IndexPath::forRow(r, section));
            }
        }
        driver.step(1);
        auto shown = top();
        // When nothing was pushed, the top is still the centre and the row fails here.
        ASSERT_NE(shown, screen);
        EXPECT_EQ(shown->className(), row.pushedClass);
        EXPECT_EQ(shown->title, row.pushedTitle);
        // Only review-centre rows carry a typeId, compared as an fnd::Value with the pushed
        // YVFuXiViewController's typeId.
        if (row.typeId) {
            EXPECT_EQ(std::dynamic_pointer_cast<YVFuXiViewController>(shown)->typeId, fnd::Value(row.typeId));
        }
        // The stack goes back to its first screen, so the next row starts from the same place.
        navigation()->setViewControllers({firstScreen()}, false);
    }
}

}  // namespace
