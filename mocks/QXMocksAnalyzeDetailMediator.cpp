#include "mocks/QXMocksAnalyzeDetailMediator.h"

#include <algorithm>

#include "core/NavigationAccess.h"
#include "core/QXSystemConfig.h"
#include "core/ScreenFactory.h"
#include "core/ServerRequest.h"
#include "core/WQClient.h"
#include "mocks/QXMocksMediatorSupport.h"
#include "mocks/bars/QXBarFavouriteAnswer.h"
#include "mocks/hall/QXMocksExamHallProxy.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/OwnerBound.h"
#include "shell/UIViewActivityAdditions.h"

QD_REGISTER_CLASS(QXMocksAnalyzeDetailMediator);

namespace {

using mockmediator::currentNavigation;
using mockmediator::send;

using Screen = QXMocksAnalyzeDetailViewController;
using Lesson = QXOnlineMockAnalyzeDetailModel;
using LessonPtr = QXOnlineMockAnalyzeDetailModelPtr;

// A lesson, as the study records tell lessons from questions; the mock module's id.
constexpr const char* kLessonType = "1";
constexpr const char* kMockModule = "8";

void sendButtonState(long button, bool selected) {
    send(kMocksAnalyzeDetailVcShortCutKeyChangeStatusNOtification, fnd::Value(static_cast<long long>(button)),
         selected ? "1" : "0");
}

// A lesson as the lesson screen's readings name it.
std::string itemKey(long long lessonId) { return std::to_string(lessonId); }

// A change of a lesson's favourite, or of its note, as the order of their answers names it.
std::string changeKey(long long lessonId, bool aboutTheNote) {
    return (aboutTheNote ? "note:" : "favourite:") + std::to_string(lessonId);
}

// The lessons of "resolve/list", in the reply's order.
std::vector<LessonPtr> lessonsOf(const ServerAnswer& answer) {
    std::vector<LessonPtr> lessons;
    if (!answer || !answer->data().isArray()) return lessons;
    for (const auto& element : answer->data().array())
        if (auto lesson = QXJsonModel::modelWithDictionary<Lesson>(element)) lessons.push_back(std::move(lesson));
    return lessons;
}

// Asks for the lessons of one category.
template <class F>
void askLessons(QXMocksAnalyzeDetailMediator* owner, long long categoryId, F callback) {
    ServerRequest{QXMocksAnalyzeDetailMediator::kLessonsPath, fnd::Dictionary{{"categoryIds", fnd::Array{categoryId}}},
                  ServerRequest::Road::Client, ServerRequest::Data::Array}
        .send(owner, std::move(callback));
}

}  // namespace

const mvc::NotificationTable<QXMocksAnalyzeDetailMediator>& QXMocksAnalyzeDetailMediator::notifications() {
    using Self = QXMocksAnalyzeDetailMediator;
    using Note = mvc::Notification;
    static const mvc::NotificationTable<Self> table{
        // The lessons asked for, the screen coming on, and its bar (note, share, favourite, error report).
        {kMocksAnalyzeDetialUserNoteNotification, &Self::userNote},
        {kMocksAnalyzeDetialUserShareNotification, &Self::userShare},
        {kMocksAnalyzeEnterIntoDetailVcNotification,
         [](Self& self, const Note& note) {
             self.requestDataWithCategoryId(note.body().integerValue(),
                                            fnd::bindToOwner<const LessonPtr&>(&self, &Self::lessonArrived));
         }},
        {kMocksAnalyzeDetialUserCollectionNotification, &Self::collectionFavorite},
        {kMocksAnalyzeDetialUserCorrectMistakeNotification, &Self::correctMistake},
        {kMocksAnalyzeDetailVcWillAppearNotification, &Self::screenAppearing},
        // Heard, with nothing to do.
        {kMocksAnalyzeDetailVcWillDisppearNotification, [](Self&, const Note&) {}},
    };
    return table;
}

std::vector<std::string> QXMocksAnalyzeDetailMediator::listNotificationInterests() { return notifications().names(); }

void QXMocksAnalyzeDetailMediator::handleNotification(const mvc::Notification& notification) {
    notifications().dispatch(*this, notification);
}

// ---- opening -------------------------------------------------------------------------------

void QXMocksAnalyzeDetailMediator::requestDataWithCategoryId(long long categoryId, LessonCallback callback) {
    if (auto navigation = currentNavigation()) makeLoadingActivity(navigation->view(), std::string(kLoading));
    askLessons(this, categoryId, [callback = std::move(callback)](const ServerAnswer& answer) {
        if (auto navigation = currentNavigation()) hideLoadingActivity(navigation->view());
        const auto lessons = lessonsOf(answer);
        if (lessons.empty()) {
            NavigationAccess::toastInTheMiddle(kFetchFailed);
            return;
        }
        if (callback) callback(lessons.front());
    });
}

std::shared_ptr<QXMocksAnalyzeDetailViewController> QXMocksAnalyzeDetailMediator::fetchAnalyzeDetailVcWithModel(
    const LessonPtr& lesson) {
    if (!screen_) screen_ = std::make_shared<Screen>();
    screen_->dataModel = lesson;
    return screen_;
}

void QXMocksAnalyzeDetailMediator::lessonArrived(const LessonPtr& lesson) {
    auto screen = fetchAnalyzeDetailVcWithModel(lesson);
    screen->title = lesson->shownTitle();
    // Read for the session now: the next reading again waits for the next login.
    sessionReads_.reset();
    auto navigation = currentNavigation();
    if (!navigation) return;
    const auto& stack = navigation->viewControllers();
    if (!stack.empty() && stack.back() == screen) {
        // Refilled where it stands: it does not appear again, so it shows the lesson here.
        screen->showLesson();
        screenAppearing();
    } else if (std::find(stack.begin(), stack.end(), screen) != stack.end()) {
        navigation->popToViewController(screen, true);
    } else {
        navigation->pushViewController(screen, true);
    }
}

void QXMocksAnalyzeDetailMediator::screenAppearing() {
    checkNoteStatus();
    checkCollectionFavoriteStatus();
    // The lesson read for the session before holds that session's favourite and note.
    if (!sessionReads_ && screen_)
        sessionReads_ =
            SessionReader::watch(screen_, fnd::bindToOwner<>(this, &QXMocksAnalyzeDetailMediator::readAgain));
}

void QXMocksAnalyzeDetailMediator::readAgain() {
    auto lesson = lessonOnShow();
    if (!lesson) return;
    requestDataWithCategoryId(lesson->categoryId,
                              fnd::bindToOwner<const LessonPtr&>(this, &QXMocksAnalyzeDetailMediator::lessonArrived));
}

LessonPtr QXMocksAnalyzeDetailMediator::lessonOnShow() const { return screen_ ? screen_->dataModel : nullptr; }

// ---- button states ---------------------------------------------------------------------------

void QXMocksAnalyzeDetailMediator::checkNoteStatus() {
    auto lesson = lessonOnShow();
    sendButtonState(kNoteButton, lesson && lesson->hasNote());
}

void QXMocksAnalyzeDetailMediator::checkCollectionFavoriteStatus() {
    auto lesson = lessonOnShow();
    sendButtonState(kFavouriteButton, lesson && lesson->isFavourite());
}

// ---- the bar ------------------------------------------------------------------------------

YVQuestionActions::Item QXMocksAnalyzeDetailMediator::itemOf(const Lesson& lesson) {
    YVQuestionActions::Item item;
    item.typ = kLessonType;
    item.id = fnd::format("%ld", lesson.id);
    item.moduleId = kMockModule;
    item.note = lesson.note ? lesson.note->note : std::string();
    item.noteId = fnd::format("%ld", lesson.note ? lesson.note->id : 0LL);
    item.favourite = lesson.isFavourite();
    item.favouriteMayBeStale = QXOnlineMockRemeberModel::mayBeStale(lesson.remember);
    item.noteMayBeStale = QXOnlineMockNoteModel::mayBeStale(lesson.note);
    return item;
}

YVQuestionActions::Comeback QXMocksAnalyzeDetailMediator::comeback(long long lessonId, long buttonIndex) {
    // The editor or the chooser opened now sends its change after every one sent before.
    auto sent = changes_.sending(changeKey(lessonId, buttonIndex == kNoteButton));
    return {nullptr, nullptr,
            fnd::bindToOwner<const YVStudyRecordChange&>(
                this, [this, lessonId, buttonIndex, sent](const YVStudyRecordChange& change) {
                    takeChange(lessonId, change, sent);
                    if (change.readAgain) updateShortCutKeyBtnWithQuestionid(lessonId, buttonIndex);
                })};
}

void QXMocksAnalyzeDetailMediator::takeChange(long long lessonId, const YVStudyRecordChange& change,
                                              const ReadingOrder::Ticket& sent) {
    // A newer change of the same was answered first: the server holds that one, and so does the lesson.
    if (change.accepted() && !changes_.take(sent)) return;
    // Fetches of the lesson sent before this answer hold what the server had before it.
    if (change.accepted()) readings_.changeAnswered(itemKey(lessonId));
    // Only the lesson on show is held: one opened since takes nothing.
    auto lesson = lessonOnShow();
    if (!lesson || lesson->id != lessonId) return;
    QXOnlineMockRemeberModel::takeChange(lesson->remember, change);
    QXOnlineMockNoteModel::takeChange(lesson->note, change);
    if (change.aboutTheNote()) checkNoteStatus();
    else checkCollectionFavoriteStatus();
}

void QXMocksAnalyzeDetailMediator::userNote() { noteOnShow(); }

void QXMocksAnalyzeDetailMediator::noteOnShow() {
    auto lesson = lessonOnShow();
    if (!lesson) return;
    const long long lessonId = lesson->id;
    const auto item = itemOf(*lesson);
    // A note whose id is not known would be saved as a second note.
    if (item.noteMayBeStale) {
        auto reading = notesReadFirst_.take(lessonId);
        if (!reading) return;
        updateShortCutKeyBtnWithQuestionid(lessonId, kNoteButton, std::move(reading), [this, lessonId](bool read) {
            auto shown = lessonOnShow();
            if (read && shown && shown->id == lessonId) noteOnShow();
        });
        return;
    }
    actions_->openEditor(item, false, comeback(lessonId, kNoteButton), currentNavigation());
}

void QXMocksAnalyzeDetailMediator::collectionFavorite() { favouriteOnShow(); }

void QXMocksAnalyzeDetailMediator::favouriteOnShow() {
    auto lesson = lessonOnShow();
    auto hall = WQClient::getInstance()->retrieveProxyAs<QXMocksExamHallProxy>("QXMocksExamHallProxy");
    if (!lesson || !hall) return;
    // A new string moved in: a one-character text assigned in place makes
    // GCC 12 warn falsely (-Wrestrict) when optimising.
    if (lesson->remember) lesson->remember->moduleId = std::string(kMockModule);
    const long long lessonId = lesson->id;
    // Until its answer the record says what the last favourite was sent against.
    if (favouritesOnTheirWay_.contains(lessonId)) return;
    const auto item = itemOf(*lesson);
    // Acting on a favourite that may be stale would send what was done already.
    if (item.favouriteMayBeStale) {
        auto reading = favouritesReadFirst_.take(lessonId);
        if (!reading) return;
        // Then acted on as the record stands: a fetch dropped for a newer
        // note leaves the favourite as unsure as it was, and it is fetched again.
        updateShortCutKeyBtnWithQuestionid(lessonId, kFavouriteButton, std::move(reading), [this, lessonId](bool read) {
            auto shown = lessonOnShow();
            if (read && shown && shown->id == lessonId) favouriteOnShow();
        });
        return;
    }
    // Taken before the chooser may open instead: then it lands as this returns.
    auto pass = favouritesOnTheirWay_.take(lessonId);
    // The hall's own requests file and drop it ("remember/add", "remember/cancel").
    actions_->favourite(
        item, comeback(lessonId, kFavouriteButton), currentNavigation(), [this, &hall, &pass, lessonId](bool cancel) {
            auto sent = changes_.sending(changeKey(lessonId, false));
            auto answered = fnd::bindToOwner<const ServerAnswer&>(
                this, [this, lessonId, cancel, pass, sent](const ServerAnswer& answer) {
                    favouriteAnswered(lessonId, cancel, answer, pass, sent);
                });
            if (cancel) {
                hall->userCancelCollectionQuestionContent(
                    fnd::Dictionary{{"itemType", kLessonType}, {"itemId", lessonId}}, answered);
            } else {
                hall->userCollectionQuestionContent(
                    fnd::Dictionary{
                        {"itemType", kLessonType}, {"itemId", lessonId}, {"moduleId", 8LL}, {"favoriteId", ""}},
                    answered);
            }
        });
}

void QXMocksAnalyzeDetailMediator::favouriteAnswered(long long lessonId, bool cancel, const ServerAnswer& answer,
                                                     const OnTheirWay<long long>::PassPtr& pass,
                                                     const ReadingOrder::Ticket& sent) {
    QXBarFavouriteAnswer::handle(
        answer, cancel, pass,
        [this, lessonId, &sent](const YVStudyRecordChange& change) { takeChange(lessonId, change, sent); },
        [this, lessonId] { updateShortCutKeyBtnWithQuestionid(lessonId, kFavouriteButton); });
}

void QXMocksAnalyzeDetailMediator::userShare() {
    fnd::logDebug("分享");
    auto lesson = lessonOnShow();
    auto config = QXSystemConfig::sharedQXSystemConfig();
    if (!lesson || !config) return;
    fnd::Dictionary body{{"shareURL", fnd::format("%@resolve/%ld", config->HomeUrl(), lesson->id)},
                         {"shareTitle", "QuorexDurel"},
                         {"shareContent", lesson->name}};
    auto access = NavigationAccess::current();
    if (auto top = access ? access->curTopViewController() : nullptr) body.set("presentVC", fnd::Value(top));
    send(kOnlineMockUMShareNotification, fnd::Value(std::move(body)));
}

void QXMocksAnalyzeDetailMediator::correctMistake() {
    auto lesson = lessonOnShow();
    if (!lesson) return;
    actions_->openEditor(itemOf(*lesson), true, {nullptr, [] { fnd::logDebug("纠错成功"); }, nullptr},
                         currentNavigation());
}

// ---- refresh after a change ----------------------------------------------------------------

void QXMocksAnalyzeDetailMediator::updateShortCutKeyBtnWithQuestionid(long long lessonId, long buttonIndex,
                                                                      OnTheirWay<long long>::PassPtr readingFirst,
                                                                      std::function<void(bool)> read) {
    auto lesson = lessonOnShow();
    if (!lesson || lesson->id != lessonId) {
        if (readingFirst) readingFirst->land();
        if (read) read(false);
        return;
    }
    auto ticket = readings_.sending(itemKey(lessonId));
    askLessons(this, lesson->categoryId,
               [this, lessonId, buttonIndex, readingFirst, ticket, read = std::move(read)](const ServerAnswer& answer) {
                   // Landed first: a tap acted on after a fetch first takes it again.
                   if (readingFirst) readingFirst->land();
                   const auto lessons = lessonsOf(answer);
                   auto fresh = std::find_if(lessons.begin(), lessons.end(),
                                             [&](const LessonPtr& l) { return l->id == lessonId; });
                   if (fresh != lessons.end() && !readings_.take(ticket)) {
                       // Older than what the lesson holds (a newer change was answered, or a
                       // newer fetch taken): it stays as it is, and counts as read.
                       if (read) read(true);
                       return;
                   }
                   auto shown = lessonOnShow();
                   if (fresh == lessons.end()) {
                       NavigationAccess::toastInTheMiddle(kRefreshFailed);
                   } else if (shown && shown->id == lessonId) {
                       // The page stays as it is; only the records the bar acts on are new.
                       shown->remember = (*fresh)->remember;
                       shown->note = (*fresh)->note;
                       if (buttonIndex == kNoteButton) checkNoteStatus();
                       else checkCollectionFavoriteStatus();
                   }
                   if (read) read(fresh != lessons.end());
               });
}
