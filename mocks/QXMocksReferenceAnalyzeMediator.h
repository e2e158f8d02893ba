// Drives the reference analyses of a handed-in online mock, registered on
// the facade as "QXMocksReferenceAnalyzeMediator".
//
// Openings, from the results screen ({"questionSubjectId", "doQuestionId"}):
// all questions ("…CompleteQuestionAnalyzeNotification"), the wrongly
// answered ones ("…MistakeQuestionAnalyzeNotification"), or all questions at
// the tile's index (the type of "…AppointQuestionAnalyzeNotification").
// The analyses are fetched under the loading box "准备中"; nothing fetched
// shows the toast "获取的参考解析列表数据失败". The one kept analysis screen
// shows them: pushed, gone back to when it is in the stack already, or
// refilled where it stands on top, never pushed twice. As it appears after
// an opening it turns to the last tile's page (clamped to the list); back
// from the note editor or the chooser it stays on its page. The bar shows
// the note, favourite and toggle states of what is on show.
//
// The bar acts on the question on show: the page the screen settled on
// (the proxy's `mCellIndex`) in the list the screen pages, the index clamped
// to that list. The toggle switches between all questions and the wrongly
// answered ones and stays on the question on show where the other list has
// it (else on the nearest page); its face says what a tap shows next. The
// note and error report open the note editor, the favourite cancels, asks for
// the folder (when the settings say so) or files it, all as a question
// (`type`/`typ` "0"). The server's answer to a favourite or a note decides
// the question's record at once (an accepted add makes it a favourite,
// "remember/add" naming no record: the cancel names the question; an
// accepted cancel drops it; an accepted note is the text sent), in the one
// record every list shares, and the key follows the question on show; the
// question is then fetched again for what else it holds, also after a
// refusal, which may show the record was stale (a session refusal fetches
// nothing). Where the answer did not say (a refusal whose fetch failed, no
// reply, a new note without its id) the record may be stale: the next 收藏
// or 笔记 fetches the question first and acts on what it says. A question's
// favourite is sent once at a time, until its answer has been handled (its
// pass of `favouritesOnTheirWay_` rides with the request); the fetch after
// it holds no button, and a fetch that lands after a newer change of the
// question was answered, or after a newer fetch was taken, is dropped
// (`readings_`). Of two changes of a question's favourite or note out at
// once (a note editor left with its save out, opened and saved again), the
// newer stands: the older one's answer, landing after it, is dropped
// (`changes_`). After a login (whichever account) the analyses on show are
// fetched again as they were opened, on the page on show: at once when the
// screen shows, else when it next does. The share posts the first
// teacher's analysis link to the share sheet.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/OnTheirWay.h"
#include "core/ReadingOrder.h"
#include "core/SessionReader.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/QXMocksReferenceAnalyzeProxy.h"
#include "mocks/analysis/QXMocksReferenceAnalyzeViewController.h"
#include "platform/mvc/Mediator.h"
#include "platform/mvc/NotificationTable.h"
#include "questions/toolbar/YVQuestionActions.h"

class QXMocksReferenceAnalyzeMediator : public mvc::Mediator {
public:
    static constexpr const char* kPreparing = "准备中";
    static constexpr const char* kFetchFailed = "获取的参考解析列表数据失败";
    static constexpr long kToggleButton = 0;
    static constexpr long kNoteButton = 1;
    static constexpr long kFavouriteButton = 2;

    std::vector<std::string> listNotificationInterests() override;
    void handleNotification(const mvc::Notification& notification) override;

    void queryDataWithId(long long subjectId, long long doQuestionId, long long index);
    void pushToVCWithModel(const QXOnlineMockAnalyzeModelPtr& record);

    void exchangeAnalyzeDataArray();
    void noteQuestionContent();
    void collectionFavorite();
    void userShare();
    void userCorrectMistake();
    void checkNoteStatus();
    void checkRemberStatus();
    // Fetches the question again, puts its note and favourite into every
    // list that has it and shows the button's state for the question on
    // show, unless a newer change or fetch of it came first; `readingFirst`
    // (a tap's fetch first) lands before `read` is told whether the question
    // was read (a fetch dropped as older than what the records hold counts
    // as read).
    void updateShortCutKeyBtnWithQuestionid(long long questionId, long buttonIndex,
                                            OnTheirWay<long long>::PassPtr readingFirst = nullptr,
                                            std::function<void(bool read)> read = nullptr);

    // The analysis screen: made the first time, then kept and reused.
    std::shared_ptr<QXMocksReferenceAnalyzeViewController> analysisScreen();
    // The question on show, or nothing for an empty list.
    QXOnlineMockQuestionInfoListModelPtr questionOnShow() const;

    bool mIsChoice = false;
    long long mIndex = 0;
    long long mAnalyzeType = QXMocksReferenceAnalyzeProxy::kAllQuestions;

private:
    // Each notification heard and what it does.
    static const mvc::NotificationTable<QXMocksReferenceAnalyzeMediator>& notifications();
    void open(long long analyzeType, const fnd::Value& body);
    // Every question of the paper, from its first (the body is the paper record).
    void openAllQuestions(const mvc::Notification& notification);
    void recordArrived(const QXOnlineMockAnalyzeModelPtr& record);
    void screenAppearing();
    // The analyses on show fetched again, the same list on the same page.
    void readAgain();
    void putRefreshed(const QXOnlineMockQuestionInfoListModelPtr& fresh);
    // The question's records in every list that has it (one record, shared, as a rule).
    std::vector<QXOnlineMockQuestionInfoListModelPtr> recordsOf(long long questionId) const;
    // What an answer left of the question's favourite or note, and the key
    // of the question on show; nothing when a newer change of the same
    // (`sent` later) was answered first.
    void takeChange(long long questionId, const YVStudyRecordChange& change, const ReadingOrder::Ticket& sent);
    long long shownIndex() const;
    // 收藏 and 笔记 on the question on show: a record that may be stale is
    // fetched first, and then acted on as it stands.
    void favouriteOnShow();
    void noteOnShow();
    void favouriteAnswered(long long questionId, bool cancel, const ServerAnswer& answer,
                           const OnTheirWay<long long>::PassPtr& pass, const ReadingOrder::Ticket& sent);
    // The question as the note editor, the folder chooser and the favourites name it.
    static YVQuestionActions::Item itemOf(const QXOnlineMockQuestionInfoListModel& question, long long moduleId);
    // How the note editor and the folder chooser tell what their answer left.
    YVQuestionActions::Comeback comeback(long long questionId, long buttonIndex);

    std::shared_ptr<QXMocksReferenceAnalyzeViewController> screen_;
    std::shared_ptr<YVQuestionActions> actions_ = YVQuestionActions::forItems();
    // The questions whose favourite is on its way, until its answer has been handled.
    OnTheirWay<long long> favouritesOnTheirWay_;
    // The questions fetched before their favourite is acted on, or their note editor opens.
    OnTheirWay<long long> favouritesReadFirst_;
    OnTheirWay<long long> notesReadFirst_;
    // Which fetches of a question are still news, by question id.
    ReadingOrder readings_;
    // The answers to the changes of a question's favourite and of its note,
    // kept apart: an older change's answer landing after a newer one's was
    // taken is dropped (a note editor left with its save out, opened again).
    ReadingOrder changes_;
    // An opening turns to `mIndex` as the screen appears; a return from the editor does not.
    bool mTurnPage = false;
    // Reads the analyses again for a new login session, once the screen has come on.
    std::shared_ptr<SessionReader> sessionReads_;
};
