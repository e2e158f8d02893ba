// What the two score reports share. A report is opened with the score
// dictionary of an attempt, the attempt's id and module (and a paper's
// subject), either straight after the hand-in or from the answer history;
// it loads the attempt's questions with "question/getHistory" {"id",
// "moduleId"} under "成绩单加载中..." and shows them as answer grids whose
// tiles open the analysis pager at that question (through the scene's
// segue). Its table is its subclass's. Kept under the login that 重新登录
// opens, it reads again for the next login session once it shows; a reading
// dropped with its session ends its wait and says nothing.
//
// Opened after a hand-in, the report puts its own back button ("back",
// #reportBack) on the navigation bar and turns the edge swipe off: the way
// back never leads into the handed-in attempt. That button first asks for a
// rating (YVRatingPrompt) when the attempt had enough right answers, and
// otherwise leaves for the screen its subclass names.
//
// "分享" (#reportShare) lays the share picker over the window; the chosen
// platform gets the report's text and link (YVScoreReportShare).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ServerAnswer.h"
#include "core/SessionReader.h"
#include "exam/reports/YVScoreReportGridCell.h"
#include "exam/reports/YVScoreReportLayout.h"
#include "exam/reports/YVScoreReportShare.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "questions/records/YVXingCeDetail.h"
#include "questions/YVScoreReportPage.h"
#include "shell/YVShareView.h"

namespace services {
struct ServiceResponse;
}

class YVScoreReportViewController : public ui::ViewController,
                                    public YVScoreReportPage,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public ui::AlertViewDelegate,
                                    public YVShareViewDelegate {
public:
    void setChengJiDic(const fnd::Value& scores) override { chengJiDic = scores; }
    void setId1(const std::string& id) override { id1 = id; }
    void setModuleId(const std::string& value) override { moduleId = value; }
    void setSubjectId(const std::string& value) override { subjectId = value; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // A tile: the analysis pager at the tile's question (its number less 1).
    void choose(const fnd::ObjectPtr& sender);
    void prepareForSegue(const std::shared_ptr<ui::StoryboardSegue>& segue, const fnd::ObjectPtr& sender) override;

    // The report's own back button.
    void back();
    // Where leaving leads; nothing when the report is not on a stack.
    virtual std::shared_ptr<ui::ViewController> wayBack() const = 0;
    void alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alert, long buttonIndex) override;

    void share();
    void shareWithType(long type) override;
    void shareClose() override;

    void tableView_didSelectRowAtIndexPath(const Table& tableView, const ui::IndexPath& indexPath) override;

    fnd::Value chengJiDic;
    std::string id1;
    std::string moduleId;
    std::string subjectId;
    // The attempt's questions in number order, from "question/getHistory".
    std::vector<YVXingCeDetailPtr> data;
    bool loading = false;
    std::shared_ptr<ui::TableView> table;
    std::shared_ptr<ui::Button> backBtn;
    std::shared_ptr<YVShareView> shareView;
    // The rating prompt while it is shown.
    std::shared_ptr<ui::AlertView> ratingAlert;

protected:
    // Opened straight after a hand-in.
    virtual bool openedAfterHandIn() const = 0;
    virtual std::string screenTitle() const = 0;
    // Right answers from which leaving asks for a rating.
    virtual long long ratingThreshold() const = 0;
    virtual YVScoreReportShare::Report shareKind() const = 0;
    virtual const char* pagerSegue() const = 0;
    // The pager of a paper (true) or a test.
    virtual bool pagerIsKaoShi() const = 0;
    // "以后再说": where the report goes then (by default where back goes).
    virtual void leaveAfterLater() { leave(); }
    // What a failed history says.
    virtual const char* historyFailure() const = 0;
    // Starts the report's loading (by default the history).
    virtual void load() { loadHistory(); }
    // The table's frame within the view.
    virtual ui::Rect tableFrame() const;

    void loadHistory();
    void historyArrived(const ServerAnswer& answer);
    // Whether the answer to the reading `reading` was dropped because its
    // login session ended, and the report has read again since: the
    // "成绩单加载中..." up now is the newer reading's, not this one's to end.
    bool readAgainSince(unsigned reading, const ServerAnswer& answer) const;
    // The reading under way (counted from 1).
    unsigned reading_ = 0;
    // Pops to the way back, animated; nothing when there is none.
    void leave();
    // The screen the attempt was opened from: the one under the attempt's
    // screen, which is under the report; nothing when the stack is shorter.
    std::shared_ptr<ui::ViewController> screenBelowTheAttempt() const;
    // Width of the main screen.
    static double screenWidth();
    // A grid cell holding the tiles (reuse identifier "cellIdentifier").
    std::shared_ptr<YVScoreReportGridCell> gridCell(const std::shared_ptr<ui::TableView>& tableView,
                                                    const std::vector<YVScoreReportLayout::Tile>& tiles,
                                                    bool isTestGrid);
    // The advice row's height.
    double adviceRowHeight() const;
    ui::TableViewCellPtr adviceCell();
    std::string advice() const;

    YVScoreReportLayout layout;

private:
    // The report's reading under "成绩单加载中...": at first, and again for
    // the next login session (kept under the login that 重新登录 opens).
    void read();
    void shareEnded(const services::ServiceResponse& response);

    // The navigation controller's edge swipe while the report keeps it off.
    std::weak_ptr<ui::GestureRecognizer> swipeTurnedOff_;
    std::shared_ptr<SessionReader> sessionReads_;
};
