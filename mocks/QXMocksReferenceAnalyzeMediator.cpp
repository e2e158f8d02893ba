#include "mocks/QXMocksReferenceAnalyzeMediator.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>

#include "core/NavigationAccess.h"
#include "core/ScreenFactory.h"
#include "core/WQClient.h"
#include "mocks/QXMocksMediatorSupport.h"
#include "mocks/QXMocksNotifications.h"
#include "mocks/bars/QXBarFavouriteAnswer.h"
#include "mocks/hall/QXMocksExamHallProxy.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/OwnerBound.h"
#include "shell/UIViewActivityAdditions.h"

QD_REGISTER_CLASS(QXMocksReferenceAnalyzeMediator);

namespace {

using mockmediator::currentNavigation;
using mockmediator::send;

// A question, as the study records tell questions from lessons.
constexpr const char* kQuestionType = "0";
static_assert(std::string_view(kQuestionType) == YVQuestionActions::kQuestionTyp);

using Screen = QXMocksReferenceAnalyzeViewController;
using Questions = QXMocksReferenceAnalyzeProxy::Questions;

std::shared_ptr<QXMocksReferenceAnalyzeProxy> analyses() {
    return WQClient::getInstance()->retrieveProxyAs<QXMocksReferenceAnalyzeProxy>("QXMocksReferenceAnalyzeProxy");
}

std::shared_ptr<QXMocksExamHallProxy> hallData() {
    return WQClient::getInstance()->retrieveProxyAs<QXMocksExamHallProxy>("QXMocksExamHallProxy");
}

void sendButtonState(long button, bool selected) {
    send(kMocksAnalyzeSingleButtonStatusChangeNotification, fnd::Value(static_cast<long long>(button)),
         selected ? "1" : "0");
}

long long clampedIndex(long long index, std::size_t count) {
    if (count == 0) return 0;
    return std::clamp<long long>(index, 0, static_cast<long long>(count) - 1);
}

// A question as the analysis's readings name it.
std::string itemKey(long long questionId) { return std::to_string(questionId); }

// A change of a question's favourite, or of its note, as the order of their answers names it.
std::string changeKey(long long questionId, bool aboutTheNote) {
    return (aboutTheNote ? "note:" : "favourite:") + std::to_string(questionId);
}

// Where the question stands in the list, or nothing.
std::optional<long long> positionOf(const Questions& list, long long questionId) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->questionId == questionId) return static_cast<long long>(i);
    return std::nullopt;
}

}  // namespace

const mvc::NotificationTable<QXMocksReferenceAnalyzeMediator>& QXMocksReferenceAnalyzeMediator::notifications() {
    using Self = QXMocksReferenceAnalyzeMediator;
    using Note = mvc::Notification;
    static const mvc::NotificationTable<Self> table{
        {kMocksAnalyzeCellScrollToNextStepNOtification,
         [](Self& self, const Note&) {
             self.checkNoteStatus();
             self.checkRemberStatus();
         }},
        {kPushToOnlineMockReferenceAnalyzeVCNotification, &Self::openAllQuestions},
        {kOnlineMockReferenceAnalyzeWillAppearNotification, &Self::screenAppearing},
        // Heard, with nothing to do.
        {kOnlineMockReferenceAnalyzeWillDisappearNotification, [](Self&, const Note&) {}},
        {kPushToOnlineMockExamAppointQuestionAnalyzeNotification,
         [](Self& self, const Note& note) {
             self.open(QXMocksReferenceAnalyzeProxy::kAllQuestions, note.body());
             self.mIndex = fnd::Value(note.type()).integerValue();
         }},
        {kPushToOnlineMockExamMistakeQuestionAnalyzeNotification,
         [](Self& self, const Note& note) { self.open(QXMocksReferenceAnalyzeProxy::kMistakeQuestions, note.body()); }},
        {kPushToOnlineMockExamCompleteQuestionAnalyzeNotification, &Self::openAllQuestions},
        // The analyses' bar.
        {kOnlineMockAnalyzeShortCutAnalyzeBtnStatusNotification, &Self::exchangeAnalyzeDataArray},
        {kOnlineMockAnalyzeShortCutDoneNoteBtnNoification, &Self::noteQuestionContent},
        {kONlineMockAnalyzeShortCutCollectionBtnNotification, &Self::collectionFavorite},
        {kOnlineMockAnalyzeShortCutShareContentNotification, &Self::userShare},
        {kOnlineMockAnalyzeShortCutCorrectMistakeNotification, &Self::userCorrectMistake},
    };
    return table;
}

std::vector<std::string> QXMocksReferenceAnalyzeMediator::listNotificationInterests() {
    return notifications().names();
}

void QXMocksReferenceAnalyzeMediator::handleNotification(const mvc::Notification& notification) {
    notifications().dispatch(*this, notification);
}

void QXMocksReferenceAnalyzeMediator::openAllQuestions(const mvc::Notification& notification) {
    open(QXMocksReferenceAnalyzeProxy::kAllQuestions, notification.body());
}

std::shared_ptr<QXMocksReferenceAnalyzeViewController> QXMocksReferenceAnalyzeMediator::analysisScreen() {
    if (!screen_) screen_ = std::make_shared<Screen>();
    return screen_;
}

// ---- opening -------------------------------------------------------------------------------

void QXMocksReferenceAnalyzeMediator::open(long long analyzeType, const fnd::Value& body) {
    mAnalyzeType = analyzeType;
    queryDataWithId(body["questionSubjectId"].integerValue(), body["doQuestionId"].integerValue(),
                    std::numeric_limits<long long>::min());
}

void QXMocksReferenceAnalyzeMediator::queryDataWithId(long long subjectId, long long doQuestionId, long long index) {
    auto proxy = analyses();
    if (!proxy) return;
    if (auto navigation = currentNavigation()) makeLoadingActivity(navigation->view(), std::string(kPreparing));
    proxy->requestMocksExamAnalyzeWithParameters(
        fnd::Dictionary{
            {"subjectId", subjectId}, {"doQuestionId", doQuestionId}, {"analyzeType", mAnalyzeType}, {"index", index}},
        fnd::bindToOwner<const QXOnlineMockAnalyzeModelPtr&>(this, &QXMocksReferenceAnalyzeMediator::recordArrived));
}

void QXMocksReferenceAnalyzeMediator::recordArrived(const QXOnlineMockAnalyzeModelPtr& record) {
    if (auto navigation = currentNavigation()) hideLoadingActivity(navigation->view());
    if (!record) {
        NavigationAccess::toastInTheMiddle(kFetchFailed);
        return;
    }
    // The toggle's face follows what the opening shows.
    mIsChoice = mAnalyzeType == QXMocksReferenceAnalyzeProxy::kMistakeQuestions;
    mTurnPage = true;
    // Read for the session now: the next reading again waits for the next login.
    sessionReads_.reset();
    pushToVCWithModel(record);
}

void QXMocksReferenceAnalyzeMediator::pushToVCWithModel(const QXOnlineMockAnalyzeModelPtr& record) {
    auto screen = analysisScreen();
    auto proxy = analyses();
    // The full record: its count follows the slash also while the wrong ones are paged.
    screen->setDataModel(proxy && proxy->dataModel ? proxy->dataModel : record);
    screen->setDataArray(record->dataArray);
    screen->title = record->subjectTitle;
    auto navigation = currentNavigation();
    if (!navigation) return;
    const auto& stack = navigation->viewControllers();
    if (!stack.empty() && stack.back() == screen) {
        // Refilled where it stands: it does not appear again, so it is set up here.
        screen->navigationItem()->title = screen->title;
        screenAppearing();
    } else if (std::find(stack.begin(), stack.end(), screen) != stack.end()) {
        navigation->popToViewController(screen, true);
    } else {
        navigation->pushViewController(screen, true);
    }
}

void QXMocksReferenceAnalyzeMediator::screenAppearing() {
    if (!screen_) return;
    // The analyses read for the session before are that session's: the next one's are fetched.
    if (!sessionReads_)
        sessionReads_ =
            SessionReader::watch(screen_, fnd::bindToOwner<>(this, &QXMocksReferenceAnalyzeMediator::readAgain));
    sendButtonState(kToggleButton, mIsChoice);
    if (!mTurnPage) {
        // Back from the note editor or the chooser: the candidate stays on the page.
        checkNoteStatus();
        checkRemberStatus();
        return;
    }
    mTurnPage = false;
    const auto& list = screen_->dataArray;
    mIndex = clampedIndex(mIndex, list.size());
    if (list.empty()) return;
    // The page's rest brings the note and favourite states of the question turned to.
    screen_->scrollToPage(static_cast<long>(mIndex), true);
}

void QXMocksReferenceAnalyzeMediator::readAgain() {
    auto proxy = analyses();
    if (!proxy || !proxy->dataModel || !screen_) return;
    mAnalyzeType =
        mIsChoice ? QXMocksReferenceAnalyzeProxy::kMistakeQuestions : QXMocksReferenceAnalyzeProxy::kAllQuestions;
    mIndex = shownIndex();
    queryDataWithId(proxy->dataModel->subjectId, proxy->dataModel->doQuestionId, std::numeric_limits<long long>::min());
}

// ---- the question on show ----------------------------------------------------------------

long long QXMocksReferenceAnalyzeMediator::shownIndex() const {
    auto proxy = analyses();
    if (!screen_ || !proxy) return 0;
    return clampedIndex(proxy->mCellIndex, screen_->dataArray.size());
}

QXOnlineMockQuestionInfoListModelPtr QXMocksReferenceAnalyzeMediator::questionOnShow() const {
    if (!screen_ || screen_->dataArray.empty()) return nullptr;
    return screen_->dataArray[static_cast<std::size_t>(shownIndex())];
}

void QXMocksReferenceAnalyzeMediator::checkNoteStatus() {
    auto question = questionOnShow();
    sendButtonState(kNoteButton, question && question->hasNote());
}

void QXMocksReferenceAnalyzeMediator::checkRemberStatus() {
    auto question = questionOnShow();
    sendButtonState(kFavouriteButton, question && question->isFavourite());
}

// ---- the toggle -------------------------------------------------------------------------------

void QXMocksReferenceAnalyzeMediator::exchangeAnalyzeDataArray() {
    auto proxy = analyses();
    if (!proxy || !screen_) return;
    auto shown = questionOnShow();
    mIsChoice = !mIsChoice;
    const std::string type = fnd::format("%d", mIsChoice ? 1 : 0);
    send(kMocksMoreSingleButtonStatusChangeNotification, fnd::Value(static_cast<long long>(kToggleButton)), type);
    send(kMocksAnalyzeSingleButtonStatusChangeNotification, fnd::Value(static_cast<long long>(kToggleButton)), type);
    Questions list =
        mIsChoice ? proxy->getMistakeDataArray() : (proxy->dataModel ? proxy->dataModel->dataArray : Questions{});
    // The same question where the other list has it, else the page nearest the one on show.
    const long long page =
        shown ? positionOf(list, shown->questionId).value_or(clampedIndex(shownIndex(), list.size())) : 0;
    screen_->setDataArray(std::move(list));
    screen_->showPage(static_cast<long>(page));
    proxy->mCellIndex = page;
    checkNoteStatus();
    checkRemberStatus();
}

// ---- note, favourite, share, error report ------------------------------------------------------

YVQuestionActions::Item QXMocksReferenceAnalyzeMediator::itemOf(const QXOnlineMockQuestionInfoListModel& question,
                                                                long long moduleId) {
    // A question: the item's own type. Assigning the same one-character text
    // over it made GCC 12 warn falsely (-Wrestrict) when optimising.
    YVQuestionActions::Item item;
    item.id = fnd::format("%ld", question.questionId);
    item.moduleId = fnd::format("%ld", moduleId);
    item.note = question.noteData ? question.noteData->note : std::string();
    item.noteId = question.noteData ? fnd::format("%ld", question.noteData->id) : std::string();
    item.favourite = question.isFavourite();
    item.favouriteMayBeStale = QXOnlineMockRemeberModel::mayBeStale(question.rememberData);
    item.noteMayBeStale = QXOnlineMockNoteModel::mayBeStale(question.noteData);
    return item;
}

YVQuestionActions::Comeback QXMocksReferenceAnalyzeMediator::comeback(long long questionId, long buttonIndex) {
    // The editor or the chooser opened now sends its change after every one sent before.
    auto sent = changes_.sending(changeKey(questionId, buttonIndex == kNoteButton));
    return {nullptr, nullptr,
            fnd::bindToOwner<const YVStudyRecordChange&>(
                this, [this, questionId, buttonIndex, sent](const YVStudyRecordChange& change) {
                    takeChange(questionId, change, sent);
                    if (change.readAgain) updateShortCutKeyBtnWithQuestionid(questionId, buttonIndex);
                })};
}

void QXMocksReferenceAnalyzeMediator::noteQuestionContent() { noteOnShow(); }

void QXMocksReferenceAnalyzeMediator::noteOnShow() {
    auto question = questionOnShow();
    auto proxy = analyses();
    if (!question || !proxy || !proxy->dataModel) return;
    const long long questionId = question->questionId;
    const auto item = itemOf(*question, proxy->dataModel->moduleId);
    // A note whose id is not known would be saved as a second note.
    if (item.noteMayBeStale) {
        auto reading = notesReadFirst_.take(questionId);
        if (!reading) return;
        updateShortCutKeyBtnWithQuestionid(questionId, kNoteButton, std::move(reading), [this, questionId](bool read) {
            // The fetch says nothing of its own when it fails.
            if (!read) NavigationAccess::toastInTheMiddle(YVQuestionActions::kNoteNotRead);
            auto shown = questionOnShow();
            if (read && shown && shown->questionId == questionId) noteOnShow();
        });
        return;
    }
    actions_->openEditor(item, false, comeback(questionId, kNoteButton), currentNavigation());
}

void QXMocksReferenceAnalyzeMediator::collectionFavorite() { favouriteOnShow(); }

void QXMocksReferenceAnalyzeMediator::favouriteOnShow() {
    auto question = questionOnShow();
    auto proxy = analyses();
    auto hall = hallData();
    if (!question || !proxy || !proxy->dataModel || !hall) return;
    question->moduleId = proxy->dataModel->moduleId;
    const long long questionId = question->questionId;
    // Until its answer the record says what the last favourite was sent against.
    if (favouritesOnTheirWay_.contains(questionId)) return;
    const auto item = itemOf(*question, proxy->dataModel->moduleId);
    // Acting on a favourite that may be stale would send what was done already.
    if (item.favouriteMayBeStale) {
        auto reading = favouritesReadFirst_.take(questionId);
        if (!reading) return;
        // Then acted on as the record stands: a fetch dropped for a newer
        // note leaves the favourite as unsure as it was, and it is fetched again.
        updateShortCutKeyBtnWithQuestionid(
            questionId, kFavouriteButton, std::move(reading), [this, questionId](bool read) {
                if (!read) NavigationAccess::toastInTheMiddle(YVQuestionActions::kFavouriteNotRead);
                auto shown = questionOnShow();
                if (read && shown && shown->questionId == questionId) favouriteOnShow();
            });
        return;
    }
    // Taken before the chooser may open instead: then it lands as this returns.
    auto pass = favouritesOnTheirWay_.take(questionId);
    // The hall's own requests file and drop it ("remember/add", "remember/cancel").
    actions_->favourite(item, comeback(questionId, kFavouriteButton), currentNavigation(),
                        [this, &hall, &question, &pass, questionId](bool cancel) {
                            auto sent = changes_.sending(changeKey(questionId, false));
                            auto answered = fnd::bindToOwner<const ServerAnswer&>(
                                this, [this, questionId, cancel, pass, sent](const ServerAnswer& answer) {
                                    favouriteAnswered(questionId, cancel, answer, pass, sent);
                                });
                            if (cancel) {
                                hall->userCancelCollectionQuestionContent(
                                    fnd::Dictionary{{"itemType", kQuestionType}, {"itemId", questionId}}, answered);
                            } else {
                                hall->userCollectionQuestionContent(fnd::Dictionary{{"itemType", kQuestionType},
                                                                                    {"itemId", questionId},
                                                                                    {"moduleId", question->moduleId},
                                                                                    {"favoriteId", ""}},
                                                                    answered);
                            }
                        });
}

void QXMocksReferenceAnalyzeMediator::favouriteAnswered(long long questionId, bool cancel, const ServerAnswer& answer,
                                                        const OnTheirWay<long long>::PassPtr& pass,
                                                        const ReadingOrder::Ticket& sent) {
    QXBarFavouriteAnswer::handle(
        answer, cancel, pass,
        [this, questionId, &sent](const YVStudyRecordChange& change) { takeChange(questionId, change, sent); },
        [this, questionId] { updateShortCutKeyBtnWithQuestionid(questionId, kFavouriteButton); });
}

void QXMocksReferenceAnalyzeMediator::userShare() {
    auto question = questionOnShow();
    if (!question) return;
    fnd::Dictionary body;
    auto analysis = question->firstAnalysis();
    if (analysis && !analysis->shareUrl.empty()) body.set("shareURL", analysis->shareUrl);
    body.set("shareTitle", "QuorexDurel");
    auto access = NavigationAccess::current();
    if (auto top = access ? access->curTopViewController() : nullptr) body.set("presentVC", fnd::Value(top));
    send(kOnlineMockUMShareNotification, fnd::Value(std::move(body)));
}

void QXMocksReferenceAnalyzeMediator::userCorrectMistake() {
    auto question = questionOnShow();
    auto proxy = analyses();
    if (!question || !proxy || !proxy->dataModel) return;
    actions_->openEditor(itemOf(*question, proxy->dataModel->moduleId), true,
                         {nullptr, [] { fnd::logDebug("纠错成功"); }, nullptr}, currentNavigation());
}

// ---- refresh after a change ----------------------------------------------------------------

std::vector<QXOnlineMockQuestionInfoListModelPtr> QXMocksReferenceAnalyzeMediator::recordsOf(
    long long questionId) const {
    std::vector<QXOnlineMockQuestionInfoListModelPtr> records;
    auto add = [&](const Questions& list) {
        auto at = positionOf(list, questionId);
        if (!at) return;
        const auto& entry = list[static_cast<std::size_t>(*at)];
        if (std::find(records.begin(), records.end(), entry) == records.end()) records.push_back(entry);
    };
    auto proxy = analyses();
    if (proxy && proxy->dataModel) add(proxy->dataModel->dataArray);
    if (proxy && proxy->dataMistakeModel) add(proxy->dataMistakeModel->dataArray);
    if (screen_) add(screen_->dataArray);
    return records;
}

void QXMocksReferenceAnalyzeMediator::takeChange(long long questionId, const YVStudyRecordChange& change,
                                                 const ReadingOrder::Ticket& sent) {
    // A newer change of the same was answered first: the server holds that one, and so do the records.
    if (change.accepted() && !changes_.take(sent)) return;
    // Fetches of the question sent before this answer hold what the server had before it.
    if (change.accepted()) readings_.changeAnswered(itemKey(questionId));
    for (const auto& record : recordsOf(questionId)) {
        QXOnlineMockRemeberModel::takeChange(record->rememberData, change);
        QXOnlineMockNoteModel::takeChange(record->noteData, change);
    }
    // The key shows the question on show, which the candidate may have paged away from.
    if (change.aboutTheNote()) checkNoteStatus();
    else checkRemberStatus();
}

void QXMocksReferenceAnalyzeMediator::updateShortCutKeyBtnWithQuestionid(long long questionId, long buttonIndex,
                                                                         OnTheirWay<long long>::PassPtr readingFirst,
                                                                         std::function<void(bool)> read) {
    auto proxy = analyses();
    if (!proxy) {
        if (readingFirst) readingFirst->land();
        if (read) read(false);
        return;
    }
    auto ticket = readings_.sending(itemKey(questionId));
    proxy->requestUpdateAnalyzeData(
        {questionId},
        fnd::bindToOwner<const std::optional<QXMocksReferenceAnalyzeProxy::QuestionsById>&>(
            this, [this, questionId, buttonIndex, readingFirst, ticket, read = std::move(read)](const auto& questions) {
                // Landed first: a tap acted on after a fetch first takes it again.
                if (readingFirst) readingFirst->land();
                QXOnlineMockQuestionInfoListModelPtr fresh;
                if (questions) {
                    if (auto found = questions->find(questionId); found != questions->end()) fresh = found->second;
                }
                // Older than what the records hold (a newer change was answered, or a newer
                // fetch taken): they stay as they are, and the question counts as read.
                if (fresh && !readings_.take(ticket)) {
                    if (read) read(true);
                    return;
                }
                if (fresh) {
                    putRefreshed(fresh);
                    if (buttonIndex == kNoteButton) checkNoteStatus();
                    else checkRemberStatus();
                }
                if (read) read(fresh != nullptr);
            }));
}

void QXMocksReferenceAnalyzeMediator::putRefreshed(const QXOnlineMockQuestionInfoListModelPtr& fresh) {
    // The refresh names no hand-in: the candidate's answer, the number and
    // the paper stay those of the analysis; the note and favourite are new.
    for (const auto& record : recordsOf(fresh->questionId)) {
        record->rememberData = fresh->rememberData;
        record->noteData = fresh->noteData;
    }
}
