// Opens and drives the exam-point lesson of the question on show in the
// reference analyses, registered on the facade as
// "QXMocksAnalyzeDetailMediator".
//
// kMocksAnalyzeEnterIntoDetailVcNotification (the category id, a number)
// fetches the category's lessons ("resolve/list", under the loading box
// "加载中") and shows the first on the one kept lesson screen, titled with
// the lesson's title (else its name): pushed, gone back to when it is in
// the stack already, or refilled where it stands on top, never pushed
// twice. No lesson, or no answer: the toast "拉取模考解析详情数据失败".
//
// The bar: the note and error report open the note editor, the favourite
// cancels, asks for the folder (when the settings say so) or files it, all
// as a lesson (`type`/`typ` "1", module "8"); the share posts the lesson's
// link ("resolve/<id>" on the web home) to the share sheet. The server's
// answer to a favourite or a note decides the lesson's record at once: an
// accepted add makes it a favourite ("remember/add" names no record: the
// cancel names the lesson), an accepted cancel drops it, an accepted note
// is the text sent, and the button takes that state. The lesson is then
// fetched again with "resolve/list" for what else it holds, also after a
// refusal, which may show the record was stale (a session refusal fetches
// nothing); a failed fetch says "参考解析更新自己的题目失败" and leaves the
// lesson as the answer said. Where the answer did not say (a refusal whose
// fetch failed, no reply, a new note without its id) the record may be
// stale: the next 收藏 or 笔记 fetches the lesson first and acts on what it
// says. A lesson's favourite is sent once at a time, until its answer has
// been handled (its pass of `favouritesOnTheirWay_` rides with the
// request); the fetch after it holds no button, and a fetch that lands
// after a newer change of the lesson was answered, or after a newer fetch
// was taken, is dropped (`readings_`). Of two changes of the lesson's
// favourite or note out at once (a note editor left with its save out,
// opened and saved again), the newer stands: the older one's answer,
// landing after it, is dropped (`changes_`). After a login (whichever
// account) the lesson on show is fetched again: at once when its screen
// shows, else when it next does.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/OnTheirWay.h"
#include "core/ReadingOrder.h"
#include "core/SessionReader.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/analysis/QXMocksAnalyzeDetailViewController.h"
#include "platform/mvc/Mediator.h"
#include "platform/mvc/NotificationTable.h"
#include "questions/toolbar/YVQuestionActions.h"

class QXMocksAnalyzeDetailMediator : public mvc::Mediator {
public:
    static constexpr const char* kLessonsPath = "resolve/list";
    static constexpr const char* kLoading = "加载中";
    static constexpr const char* kFetchFailed = "拉取模考解析详情数据失败";
    static constexpr const char* kRefreshFailed = "参考解析更新自己的题目失败";
    static constexpr long kNoteButton = 0;
    static constexpr long kFavouriteButton = 1;

    using LessonCallback = std::function<void(const QXOnlineMockAnalyzeDetailModelPtr& lesson)>;

    std::vector<std::string> listNotificationInterests() override;
    void handleNotification(const mvc::Notification& notification) override;

    // Fetches the category's first lesson; the callback runs only when there is one.
    void requestDataWithCategoryId(long long categoryId, LessonCallback callback);
    // The one lesson screen, made the first time, holding the lesson.
    std::shared_ptr<QXMocksAnalyzeDetailViewController> fetchAnalyzeDetailVcWithModel(
        const QXOnlineMockAnalyzeDetailModelPtr& lesson);
    // The kept screen (nothing before the first lesson).
    const std::shared_ptr<QXMocksAnalyzeDetailViewController>& detailScreen() const { return screen_; }

    void userNote();
    void collectionFavorite();
    void userShare();
    void correctMistake();
    void checkNoteStatus();
    void checkCollectionFavoriteStatus();
    // Fetches the lesson again and shows the button's state as the server has
    // it now, unless a newer change or fetch of it came first; `readingFirst`
    // (a tap's fetch first) lands before `read` is told whether the lesson
    // was read (a fetch dropped as older than what the lesson holds counts
    // as read).
    void updateShortCutKeyBtnWithQuestionid(long long lessonId, long buttonIndex,
                                            OnTheirWay<long long>::PassPtr readingFirst = nullptr,
                                            std::function<void(bool read)> read = nullptr);

private:
    // Each notification heard and what it does.
    static const mvc::NotificationTable<QXMocksAnalyzeDetailMediator>& notifications();
    void lessonArrived(const QXOnlineMockAnalyzeDetailModelPtr& lesson);
    void screenAppearing();
    // The lesson on show fetched again (its category's first lesson), refilled where it stands.
    void readAgain();
    QXOnlineMockAnalyzeDetailModelPtr lessonOnShow() const;
    // The lesson as the note editor, the folder chooser and the favourites name it.
    static YVQuestionActions::Item itemOf(const QXOnlineMockAnalyzeDetailModel& lesson);
    // How the note editor and the folder chooser tell what their answer left.
    YVQuestionActions::Comeback comeback(long long lessonId, long buttonIndex);
    // What an answer left of the lesson's favourite or note, and its button;
    // nothing when a newer change of the same (`sent` later) was answered first.
    void takeChange(long long lessonId, const YVStudyRecordChange& change, const ReadingOrder::Ticket& sent);
    // 收藏 and 笔记 on the lesson on show: a record that may be stale is
    // fetched first, and then acted on as it stands.
    void favouriteOnShow();
    void noteOnShow();
    void favouriteAnswered(long long lessonId, bool cancel, const ServerAnswer& answer,
                           const OnTheirWay<long long>::PassPtr& pass, const ReadingOrder::Ticket& sent);

    std::shared_ptr<QXMocksAnalyzeDetailViewController> screen_;
    std::shared_ptr<YVQuestionActions> actions_ = YVQuestionActions::forItems();
    // The lessons whose favourite is on its way, until its answer has been handled.
    OnTheirWay<long long> favouritesOnTheirWay_;
    // The lessons fetched before their favourite is acted on, or their note editor opens.
    OnTheirWay<long long> favouritesReadFirst_;
    OnTheirWay<long long> notesReadFirst_;
    // Which fetches of a lesson are still news, by lesson id.
    ReadingOrder readings_;
    // Reads the lesson again for a new login session, once its screen has come on.
    std::shared_ptr<SessionReader> sessionReads_;
    // The answers to the changes of a lesson's favourite and of its note,
    // kept apart: an older change's answer landing after a newer one's was
    // taken is dropped (a note editor left with its save out, opened again).
    ReadingOrder changes_;
};
