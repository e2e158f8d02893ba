// The exam-point lesson pager (storyboard "Main", scene
// "YVKaoDianJiangJieDetailViewController"): the lessons of a list of
// categories ("resolve/list", once), one page each on a sideways pager
// (`YVQuestionPager`), each page a `YVKaoDianJiangJieView` with the
// candidate's note above the lesson. The shared bottom bar acts on the lesson
// on screen (note, favourite, share, error report) and the practise control
// in the navigation bar starts a practice run over its category.
//
// The opener sets the categories, the title, the module id ("5", "6" from a
// test report) and whether it came from a practice run (the practise
// control is then hidden). One lesson in the reply titles the screen with
// its name. Until the list has arrived the practise control is disabled;
// an empty list shows "内容为空", and an empty category list sends nothing
// and shows "内容为空" at once.
//
// What the server's answer to a lesson's favourite or note left is the
// lesson's at once (`studyRecordChanged`, from the bar, the note editor or
// the folder chooser); the lesson is then read again (`loadOneQuestion`),
// which updates only the note and favourite of the lesson in the list with
// its id (one not in the list changes nothing), unless a newer change of
// that lesson was answered, or a newer reading of it taken, after it was
// sent. A favourite request in flight is never sent a second time; the next
// goes once its answer has come, while the lesson is read again. Where an
// answer did not say (a refusal, no reply),
// the lesson's favourite or note may be stale: the next tap reads the lesson
// first (by its id, request type "3") and acts on what it says. Kept under a
// login (重新登录) into another session, the pager reads its list again
// once it shows: the notes and favourites it shows were the session before's.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ReadingOrder.h"
#include "core/ServerAnswer.h"
#include "core/SessionReader.h"
#include "core/YVOneLessonLoader.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Control.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "questions/pages/YVQuestionPager.h"
#include "questions/toolbar/YVLessonsPage.h"
#include "questions/toolbar/YVQuestionActions.h"
#include "records/YVLessonList.h"
#include "records/YVRecordBar.h"
#include "records/YVRecordShare.h"
#include "shell/YVKongView.h"

class YVKaoDianJiangJieDetailViewController : public ui::ViewController,
                                              public YVLessonsPage,
                                              public YVOneLessonLoader,
                                              public YVQuestionPagerOwner,
                                              public YVRecordBarDelegate {
public:
    static constexpr double kBarHeight = 50;
    // A pan that ends this soon after it began is a flick: one page on.
    static constexpr double kFlickDuration = 0.15;

    void setCategoryIds(const fnd::Value& ids) override { categoryIds = ids; }
    void setTitleName(const std::string& value) override { titleName = value; }
    void setIsfromLianxi(bool value) override { isfromLianxi = value; }
    void setModuleId(const std::string& value) override { moduleId = value; }

    void viewDidLoad() override;

    // Reads one lesson again ("resolve/get") and takes over its note and favourite.
    void loadOneQuestion(const std::string& reqId, const std::string& reqType) override;
    // What the server's answer to a lesson's favourite or note left, shown at once.
    void studyRecordChanged(const std::string& lessonId, const YVStudyRecordChange& change) override;
    // The footer's icons and captions for the lesson at the index.
    void tubiaoShowWithIndex(long index);
    // The page on screen from the pager's offset, then the footer for it.
    void requestData();
    // Pages by itself when a pan drives it: a flick moves one lesson.
    void handleGesture(const std::shared_ptr<ui::PanGestureRecognizer>& pan);
    // The practise control: a practice run over the lesson's category.
    void lianxi(const fnd::ObjectPtr& sender = nullptr);

    // --- pager
    long numberOfPagesInQuestionPager(YVQuestionPager& pager) override;
    void questionPager_fillPage(YVQuestionPager& pager, long index,
                                const std::shared_ptr<ui::ScrollView>& scrollView) override;
    void questionPager_didSettleOnPage(YVQuestionPager& pager, long index) override;

    // --- bottom bar
    bool recordBarHasItem(const YVRecordBar& bar) override;
    void recordBar_didChooseAction(YVRecordBar& bar, Action action) override;

    fnd::Value categoryIds;
    std::string titleName;
    std::string moduleId;
    bool isfromLianxi = false;

    std::vector<YVLessonList::Lesson> data;
    long currentIndex = 0;
    ui::Rect rect;
    std::shared_ptr<YVKongView> kongView;
    float y = 0;
    double moveStartDate = 0;

    const std::shared_ptr<YVQuestionPager>& pager() const { return pager_; }
    const std::shared_ptr<YVRecordBar>& bottomView() const { return bottomView_; }
    const std::shared_ptr<ui::Control>& lianxiControl() const { return lianxiControl_; }
    const std::shared_ptr<YVRecordShare>& share() const { return share_; }
    const YVQuestionActions& actions() const { return *actions_; }

private:
    void buildPager();
    void buildBar();
    void buildPractiseControl();
    void setPractiseEnabled(bool enabled);
    void loadData();
    void showEmpty();
    void listArrived(const ServerAnswer& answer);
    // `readBack` is called once the lesson's answer has been handled: true
    // when a lesson of the list was read.
    void loadOneQuestion(const std::string& reqId, const std::string& reqType, std::function<void(bool read)> readBack);
    bool lessonArrived(const ServerAnswer& answer, const ReadingOrder::Ticket& sent);
    // A lesson's name among the readings.
    static std::string lessonKey(const fnd::Value& lessonId);
    // Reads the lesson on screen first, then runs `then` if it was read and
    // is still on screen; else says `notRead`.
    void readLessonFirst(const YVLessonList::Lesson& lesson, const char* notRead, std::function<void()> then);
    void favouriteAnswered(const ServerAnswer& answer, bool cancel, const std::string& lessonId);
    YVLessonList::Lesson lessonOnScreen() const;
    YVQuestionActions::Item itemOf(const YVLessonList::Lesson& lesson) const;
    YVQuestionActions::Comeback comeback();
    void openEditor(const YVLessonList::Lesson& lesson, bool isCorr);
    void favouriteTapped(const YVLessonList::Lesson& lesson);
    void showLessonAgain(long index);

    std::shared_ptr<YVQuestionPager> pager_;
    std::shared_ptr<YVRecordBar> bottomView_;
    std::shared_ptr<ui::Control> lianxiControl_;
    std::shared_ptr<YVRecordShare> share_;
    std::shared_ptr<YVQuestionActions> actions_ = YVQuestionActions::forItems();
    // Readings of a lesson sent before a newer change of it was answered are dropped.
    ReadingOrder readings_;
    std::shared_ptr<SessionReader> rereads_;
};
