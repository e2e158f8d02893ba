// The lessons of one live course, made by plain creation and opened with the
// course's id and title (and, from a course web page, the web-page flag).
// A strip of tabs for the groups that have lessons ("直播中", "回放",
// "未开始"; one group: a label "  回放（3节）" instead), the selected
// group's lessons below, each its own 70-point block. Every appearance
// fetches the lessons again and selects the first tab.
//
// Taps: a live lesson asks to enter its room and opens the live room with
// the stream's address; a recording asks for its playback record and opens
// the room with the recording's address ("播放地址不存在" without one); a
// lesson not begun says "该课程未开始".
//
// On purpose:
// - an enter-room reply with `allow` 0 opens no room: the alert
//   "系统提示" / "当前不允许进入直播房间" / "好的", as system messages show it;
// - while an enter-room or playback request is out, another tap sends nothing.
//
// Lessons that do not come say why (the server's text, else "网络不给力啊!"):
// over the lessons shown for two seconds, or in their place with "重新加载".
//
// Opened from a web page, the list puts the user's courses in place of the
// first web page below it, so going back leads there.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/LiveLessonListPage.h"
#include "core/ServerAnswer.h"
#include "live/QXLiveLessonListModel.h"
#include "live/QXLiveSegmentView.h"
#include "platform/ui/TableView.h"
#include "shell/ListSource.h"
#include "shell/PagedList.h"
#include "shell/QXNavigationBarLook.h"
#include "shell/QXUViewController.h"

class QXLive_LessonListViewController : public QXUViewController,
                                        public LiveLessonListPage,
                                        public QXLiveSegmentTarget,
                                        public QXRotationHooks,
                                        public ListSource<> {
public:
    static constexpr double kStripHeight = 44;

    void setCourseId(const std::string& value) override { courseId = value; }
    void setTitle(const std::string& value) override { title = value; }
    void setIsFromWebView(bool value) override { isFromWebView = value; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void currentTableHeadView(const QXLiveLessonListModelPtr& lessons);
    void qxLiveSegmentSelectWithIndex(long kind) override;
    ui::TableViewPtr tableView();

    // The navigation controller asks these of its top screen: the list may
    // turn to either landscape; the platform's own hooks say portrait.
    bool qx_shouldAutorotate() override { return true; }
    ui::InterfaceOrientationMask::Mask qx_supportedInterfaceOrientations() override {
        return ui::InterfaceOrientationMask::AllButUpsideDown;
    }
    bool shouldAutorotate() override { return true; }
    ui::InterfaceOrientationMask::Mask supportedInterfaceOrientations() override {
        return ui::InterfaceOrientationMask::Portrait;
    }

    static constexpr const char* kLoadFailed = "网络不给力啊!";

    std::string courseId;
    bool isFromWebView = false;
    std::weak_ptr<ui::View> headSegView;
    long tabSelectType = 0;
    std::vector<QXLiveLessonModelPtr> currentArray;
    QXLiveLessonListModelPtr model;
    // The lessons: one page, reloaded by the pull header.
    std::shared_ptr<PagedRows<QXLiveLessonListModelPtr>> list;
    // An enter-room or playback request is out.
    bool roomRequestInFlight = false;

protected:
    // One card a lesson of the selected group.
    long rowCount() override { return static_cast<long>(currentArray.size()); }
    ui::TableViewCellPtr cellAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;
    double heightAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;
    void tappedAt(const ui::TableViewPtr& table, const ui::IndexPath& at) override;

private:
    void lessonsSettled();
    void enterLiveRoom(const QXLiveLessonModelPtr& lesson);
    void openPlayback(const QXLiveLessonModelPtr& lesson);
    // The answers to a tap: the room or the recording opens, or the screen says why not.
    void roomArrived(const ServerAnswer& answer);
    void playbackArrived(const ServerAnswer& answer);
    void replaceWebPageInStack();

    std::weak_ptr<ui::TableView> tableView_;
};
