/*
 * Carries out the question toolbar's actions: it asks a weakly held host for the question on
 * screen, turns that record into an Item, and then either pushes a "Main" storyboard scene found
 * through a page interface or sends a server request. Every on-screen action except openLessons
 * first goes through questionToActOn, which runs the network check and drops a missing question or
 * a missing question id. Favourites, wrong-book removals and first readings each take a pass from
 * their own OneSendAtATime, and the pass travels with the request's callback, so a second tap
 * while one is out sends nothing. A favourite answer that yields a change goes to the host through
 * studyRecordChanged.
 */
#include "questions/toolbar/YVQuestionActions.h"

#include <utility>

#include "core/ServerRequest.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/ReachabilityManager.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/ViewController.h"
#include "core/YVFolderChoice.h"
#include "questions/toolbar/YVFolderChooserPage.h"
#include "questions/toolbar/YVLessonsPage.h"
#include "questions/toolbar/YVNoteEditorPage.h"
#include "shell/QXUScreen.h"

namespace {

// A nil value reads as the empty string, so Item fields built from missing record values hold "".
std::string textOf(const fnd::Value& value) { return value.isNil() ? std::string() : value.stringValue(); }

// A scene of "Main" that answers the page interface, or nothing.
template <class Page>
std::pair<std::shared_ptr<ui::ViewController>, Page*> sceneAnswering(const std::string& identifier) {
    // The scene is made first and tested afterwards: a scene that does not implement Page yields
    // {nullptr, nullptr}, and callers then return before pushing anything. The raw page pointer
    // points into the screen that the returned shared pointer keeps alive.
    auto screen = qxu::instantiateScene("Main", identifier);
    auto* page = dynamic_cast<Page*>(screen.get());
    if (!page) return {nullptr, nullptr};
    return {screen, page};
}

}  // namespace

std::shared_ptr<YVQuestionActions> YVQuestionActions::make(Rules rules,
                                                           const std::shared_ptr<YVQuestionActionsHost>& host) {
    return std::make_shared<YVQuestionActions>(std::move(rules), host);
}

// Default Rules and no host: questionToActOn then returns nothing, so only the item forms
// (openEditor, openFolderChooser, favourite, sendFavourite, readFirst, openLessonsOf) do anything.
std::shared_ptr<YVQuestionActions> YVQuestionActions::forItems() { return make(Rules{}, nullptr); }

YVQuestionActions::YVQuestionActions(Rules rules, const std::shared_ptr<YVQuestionActionsHost>& host)
    : rules_(std::move(rules)), host_(host) {}

bool YVQuestionActions::hasNote(const YVXingCeDetail& record) {
    // A note counts only when it is present, non-nil and non-empty, so a note record holding "" is
    // no note.
    return record.note1 && !record.note1->note.isNil() && !record.note1->note.stringValue().empty();
}

bool YVQuestionActions::isFavourite(const YVXingCeDetail& record) {
    // A favourite needs a remember record whose id is non-nil and non-zero, so an id of 0 means
    // the star is out.
    return record.remember && !record.remember->id1.isNil() && record.remember->id1.integerValue() != 0;
}

// --- entry checks

bool YVQuestionActions::networkIsReachable(YVQuestionActionsHost& host) {
    // Offline, the alert names these actions as its delegate, so dismissing it resumes the clock
    // stopped below; the caller gets false and acts on nothing.
    if (net::ReachabilityManager::sharedManager()->isReachable()) return true;
    // The clock stops while the alert is up and resumes when it goes.
    auto alert = ui::AlertView::make("", "网络君走了,亲", self<YVQuestionActions>(), "请稍后再试");
    alert->show();
    host.stopTimer();
    return false;
}

YVXingCeDetailPtr YVQuestionActions::questionToActOn(const std::shared_ptr<YVQuestionActionsHost>& host) {
    // Without a host (forItems), nothing is ever acted on.
    if (!host) return nullptr;
    // With offlineAlertWithoutQuestion, the network check comes before the question is asked for,
    // so the alert shows even on an empty screen; otherwise the check below runs only once a
    // question exists.
    if (rules_.offlineAlertWithoutQuestion && !networkIsReachable(*host)) return nullptr;
    auto record = host->questionOnScreen();
    if (!record) return nullptr;
    if (!rules_.offlineAlertWithoutQuestion && !networkIsReachable(*host)) return nullptr;
    // A record without a question id is dropped only after the network check, so offline it still
    // alerts.
    return record->questionId.isNil() ? nullptr : record;
}

std::function<void()> YVQuestionActions::guarded(std::function<void()> action) {
    // The checks run at tap time, so the question and the network state are those of the tap
    // itself; a null action skips even the checks.
    return fnd::bindToOwner<>(this, [this, action = std::move(action)] {
        if (action && questionToActOn(host_.lock())) action();
    });
}

void YVQuestionActions::alertView_didDismissWithButtonIndex(const std::shared_ptr<ui::AlertView>&, long) {
    // Pairs with the stopTimer in networkIsReachable; the button index does not matter.
    if (auto host = host_.lock()) host->resumeTimer();
}

// --- the host's question as an item

YVQuestionActions::Item YVQuestionActions::itemOf(const YVXingCeDetail& record) const {
    Item item;
    item.id = textOf(record.questionId);
    item.moduleId = rules_.moduleId;
    item.note = record.note1 ? textOf(record.note1->note) : std::string();
    item.noteId = record.note1 ? textOf(record.note1->id1) : std::string();
    // Without noteCarriesChoice, choice stays empty and openEditor never calls setChoice.
    if (rules_.noteCarriesChoice) item.choice = textOf(record.userChoice);
    item.favourite = isFavourite(record);
    // rememberId is filled only for a favourite, because only a cancel sends it (as "id").
    if (item.favourite) item.rememberId = textOf(record.remember->id1);
    item.favouriteMayBeStale = record.remember && record.remember->mayBeStale;
    item.noteMayBeStale = record.note1 && record.note1->mayBeStale;
    return item;
}

YVQuestionActions::Comeback YVQuestionActions::hostComeback(const std::shared_ptr<YVQuestionActionsHost>& host) const {
    auto slot = rules_.backPointer;
    // Only the slot is set: it calls the opener's back-pointer member named by the rules with this
    // host, and callback and changed stay empty.
    return {[slot, host](YVStudyRecordOpeners& opener) { (opener.*slot)(host); }, nullptr, nullptr};
}

std::shared_ptr<ui::NavigationController> YVQuestionActions::navigationOf(
    const std::shared_ptr<YVQuestionActionsHost>& host) {
    // A missing host or screen gives no navigation, and the openers then push nothing.
    auto shown = host ? host->questionScreen() : nullptr;
    return shown ? shown->navigationController() : nullptr;
}

// --- notes and error reports

void YVQuestionActions::note() { noteOnScreen(true); }

void YVQuestionActions::noteOnScreen(bool readFirst) {
    auto host = host_.lock();
    auto record = questionToActOn(host);
    if (!record) return;
    const Item item = itemOf(*record);
    // A note whose id is not known would be saved as a second note.
    if (readFirst && item.noteMayBeStale) {
        // The reading calls back noteOnScreen(false), so a record still marked stale after the
        // read opens the editor instead of reading again.
        readQuestionFirst(host, item.id, kNoteNotRead, [this] { noteOnScreen(false); });
        return;
    }
    openEditor(item, false, hostComeback(host), navigationOf(host));
}

void YVQuestionActions::reportError() {
    auto host = host_.lock();
    auto record = questionToActOn(host);
    if (!record) return;
    // Practice passes an empty Comeback, so the error-report editor gets no back-pointer; test and
    // paper pass the host's slot.
    openEditor(itemOf(*record), true, rules_.errorReportNamesScreen ? hostComeback(host) : Comeback{},
               navigationOf(host));
}

void YVQuestionActions::openEditor(const Item& item, bool isCorr, const Comeback& comeback,
                                   const std::shared_ptr<ui::NavigationController>& navigation) {
    // With no navigation, or a scene that does not answer YVNoteEditorPage, nothing opens and
    // nothing is reported.
    if (!navigation) return;
    auto [screen, editor] = sceneAnswering<YVNoteEditorPage>("stoayboardId_Note");
    if (!editor) return;
    // The back-pointer goes in first; every setting here is made before the push shows the scene.
    if (comeback.slot) comeback.slot(*editor);
    editor->setIsKaoShi(rules_.isKaoShi);
    editor->setIsCorr(isCorr);
    editor->setModuleId(item.moduleId);
    editor->setQuestionId(item.id);
    editor->setType(item.typ);
    // An error report gets only the ids and the type; the note text, note id and choice are set
    // for notes alone.
    if (!isCorr) {
        editor->setNoteString(item.note);
        editor->setNoteID(item.noteId);
        if (item.choice) editor->setChoice(*item.choice);
    }
    // The callbacks are handed over only when given, so the editor never receives empty functions.
    if (comeback.callback) editor->setCallback(comeback.callback);
    if (comeback.changed) editor->setChanged(comeback.changed);
    navigation->pushViewController(screen, true);
}

// --- favourites

void YVQuestionActions::favourite() { favouriteOnScreen(true); }

void YVQuestionActions::favouriteOnScreen(bool readFirst) {
    auto host = host_.lock();
    auto record = questionToActOn(host);
    if (!record) return;
    const Item item = itemOf(*record);
    // Acting on a star that may be stale would send what was done already.
    if (readFirst && item.favouriteMayBeStale) {
        // When a favourite is already out, the tap neither reads nor sends.
        if (favourites_.isOut()) return;
        readQuestionFirst(host, item.id, kFavouriteNotRead, [this] { favouriteOnScreen(false); });
        return;
    }
    // The send lambda holds host and item by reference, which works because favourite runs it
    // before this call returns; sendHostFavourite copies what its answer callback keeps.
    favourite(item, hostComeback(host), navigationOf(host),
              [this, &host, &item](bool cancel) { sendHostFavourite(host, item, cancel); });
}

void YVQuestionActions::readQuestionFirst(const std::shared_ptr<YVQuestionActionsHost>& host,
                                          const std::string& questionId, const char* notRead,
                                          std::function<void()> then) {
    // reading is called inside readFirst, before readQuestionFirst returns, so host and questionId
    // taken by reference are still live; then runs later, so it copies questionId.
    readFirst([&host, &questionId](std::function<void(bool)> read) { host->loadOneQuestion(questionId, read); },
              notRead,
              [this, questionId, then = std::move(then)] {
                  // The candidate may have moved on meanwhile: act only on the question read.
                  auto host = host_.lock();
                  auto shown = host ? host->questionOnScreen() : nullptr;
                  // Compares against the question now on screen: if the candidate moved to another
                  // question while the read was out, the tap is dropped silently.
                  if (shown && shown->isQuestion(questionId)) then();
              });
}

void YVQuestionActions::readFirst(const std::function<void(std::function<void(bool read)>)>& reading,
                                  const char* notRead, std::function<void()> then) {
    // No pass means a reading is already out; this tap is dropped without any message.
    auto pass = readingsFirst_.take();
    if (!pass) return;
    ui::StatusHUD::showWithStatus("加载中...", ui::StatusHUD::MaskType::Clear);
    auto read = fnd::bindToOwner<bool>(this, [notRead, then = std::move(then)](bool wasRead) {
        if (!wasRead) {
            ui::StatusHUD::showErrorWithStatus(notRead);
            return;
        }
        // Only a plain status HUD is dismissed, so a success or error text shown meanwhile stays
        // up.
        if (ui::StatusHUD::currentKind() == ui::StatusHUD::Kind::Status) ui::StatusHUD::dismiss();
        then();
    });
    // The pass goes into the callback, so readingsFirst_ stays taken until the reading answers.
    reading(OneSendAtATime::landing<bool>(std::move(pass), std::move(read)));
}

void YVQuestionActions::favourite(const Item& item, const Comeback& chooserComeback,
                                  const std::shared_ptr<ui::NavigationController>& navigation,
                                  const FavouriteSend& send) {
    // Only an add can go to the chooser; a cancel always goes through send, with cancel true
    // because item.favourite is true.
    if (!item.favourite && YVFolderChoice::opensChooser()) {
        openFolderChooser(item, chooserComeback, navigation);
        return;
    }
    if (send) send(item.favourite);
}

void YVQuestionActions::sendHostFavourite(const std::shared_ptr<YVQuestionActionsHost>& host, const Item& item,
                                          bool cancel) {
    // Before the progress: a tap while one is out shows nothing either.
    if (favourites_.isOut()) return;
    const bool showsProgress = rules_.favouriteShowsProgress;
    if (showsProgress) ui::StatusHUD::showWithStatus("加载中...", ui::StatusHUD::MaskType::Clear);
    // Held weakly so that a pending answer does not keep the host alive.
    std::weak_ptr<YVQuestionActionsHost> weakHost = host;
    // The texts show even when the screen has gone; only the record needs it.
    sendFavourite(item, [weakHost, questionId = item.id, cancel, showsProgress](const ServerAnswer& answer) {
        // Accepted: a cancel shows its fixed text and an add shows the server's respDesc. Refused
        // with a reply: the server's text. No reply: a text only when the rules show progress,
        // which also replaces "加载中...".
        if (answer) {
            ui::StatusHUD::showSuccessWithStatus(cancel ? "取消收藏！" : answer->respDesc());
        } else if (hasReply(answer)) {
            ui::StatusHUD::showErrorWithStatus(answer.error().respDesc());
        } else if (showsProgress) {
            ui::StatusHUD::showErrorWithStatus(cancel ? "取消收藏失败！" : "收藏失败");
        }
        auto change = YVStudyRecordChange::ofFavourite(answer, cancel);
        auto host = weakHost.lock();
        // No change from the answer, or a host already gone, ends the callback here.
        if (!change || !host) return;
        // The answer decides the star, whatever becomes of the reading; the
        // host drops a reading sent before this answer when it lands later.
        host->studyRecordChanged(questionId, *change);
        // readAgain asks for the whole question again; the host orders that reading against later
        // answers.
        if (change->readAgain) host->loadOneQuestion(questionId);
    });
}

fnd::Value YVQuestionActions::favouriteParameters(const Item& item) {
    if (item.favourite) {
        return fnd::Dictionary{
            {"typ", item.typ}, {"questionId", item.id}, {"moduleId", item.moduleId}, {"id", item.rememberId}};
    }
    // An add for a lesson, typ "1" and id "42", sends
    // {"typ":"1","resolveId":"42","moduleId":…,"favoriteId":""}; any other typ uses "questionId"
    // instead.
    const char* idKey = item.typ == kLessonTyp ? "resolveId" : "questionId";
    return fnd::Dictionary{{"typ", item.typ}, {idKey, item.id}, {"moduleId", item.moduleId}, {"favoriteId", ""}};
}

bool YVQuestionActions::sendFavourite(const Item& item, FavouriteDone done) {
    auto pass = favourites_.take();
    // No pass means a favourite is already out, and the caller learns this from the false return.
    if (!pass) return false;
    // The answer reaches `done` whether or not these actions still live: a
    // screen that wants it only while it lives binds it to itself. The next
    // favourite may go once this answer has come; the reading again that
    // follows holds nothing.
    ServerRequest{"remember/addOrCancelReme", favouriteParameters(item), ServerRequest::Road::OldStyle}.send(
        OneSendAtATime::landing<const ServerAnswer&>(std::move(pass), std::move(done)));
    return true;
}

bool YVQuestionActions::favouriteAccepted(const ServerAnswer& answer) {
    if (answer) return true;
    // Without a reply (a transport failure), nothing is shown here.
    if (hasReply(answer)) ui::StatusHUD::showErrorWithStatus(answer.error().respDesc());
    return false;
}

void YVQuestionActions::openFolderChooser(const Item& item, const Comeback& comeback,
                                          const std::shared_ptr<ui::NavigationController>& navigation) {
    // Returns silently when there is no navigation or the scene does not answer
    // YVFolderChooserPage; as with the editor, the back-pointer is set first.
    if (!navigation) return;
    auto [screen, chooser] = sceneAnswering<YVFolderChooserPage>("stoayboardId_collect");
    if (!chooser) return;
    if (comeback.slot) comeback.slot(*chooser);
    chooser->setIsKaoShi(rules_.isKaoShi);
    chooser->setTyp(item.typ);
    chooser->setQuestionId(item.id);
    chooser->setModuleId(item.moduleId);
    if (comeback.callback) chooser->setCallabck(comeback.callback);
    if (comeback.changed) chooser->setChanged(comeback.changed);
    navigation->pushViewController(screen, true);
}

// --- sharing

void YVQuestionActions::share() {
    auto host = host_.lock();
    auto record = questionToActOn(host);
    if (!record) return;
    // The clock stands while the picker is up; it comes back in
    // questionShareDidEnd, whichever way the share ends.
    if (rules_.clockStandsForShare) host->stopTimer();
    // Made at the first share and kept, so later shares reuse it with the rules' texts; these
    // actions serve as its host for presenting and ending.
    if (!share_) share_ = std::make_shared<YVQuestionShare>(rules_.shareTexts, self<YVQuestionActions>());
    share_->open(record);
}

std::shared_ptr<ui::ViewController> YVQuestionActions::sharePresentingScreen() {
    auto host = host_.lock();
    return host ? host->questionScreen() : nullptr;
}

void YVQuestionActions::questionShareDidEnd() {
    if (!rules_.clockStandsForShare) return;  // the clock was never stopped for the share
    if (auto host = host_.lock()) host->resumeTimer();
}

// --- the wrong-question book

void YVQuestionActions::removeFromWrongBook(std::function<void(const fnd::Value& removedId)> removed,
                                            std::function<void()> refused) {
    // A second tap would remove the question on screen again, which the server refuses.
    if (removals_.isOut()) return;
    // Runs after the isOut check, so a tap while a removal is out does not show the offline alert
    // either.
    auto record = questionToActOn(host_.lock());
    if (!record) return;
    // The id is copied now, so the callback reports the question removed even if the screen has
    // moved on.
    const fnd::Value removedId = record->questionId;
    ServerRequest{"wrong/remove", fnd::Value(fnd::Dictionary{{"questionId", textOf(removedId)}}),
                  ServerRequest::Road::OldStyle}
        .send([pass = removals_.take(), removedId, removed = std::move(removed),
               refused = std::move(refused)](const ServerAnswer& answer) {
            // The pass is landed before anything else, so the button is free again after every
            // answer, a dropped session included.
            pass->land();
            // Dropped with its session: nothing is known of it, and nothing shows of it.
            if (sessionEnded(answer)) return;
            // No reply: a fixed failure text and neither callback. A refusal: the server's text,
            // or the fixed text when it gives none, then refused.
            if (!hasReply(answer)) {
                ui::StatusHUD::showErrorWithStatus("删除失败！");
            } else if (!answer) {
                ui::StatusHUD::showErrorWithStatus(answer.error().textOr("删除失败！"));
                if (refused) refused();
            } else {
                ui::StatusHUD::showSuccessWithStatus("删除成功！");
                if (removed) removed(removedId);
            }
        });
}

// --- lessons

void YVQuestionActions::openLessons() {
    auto host = host_.lock();
    auto record = host ? host->questionOnScreen() : nullptr;
    // Nothing opens without a host, a question on screen or a question screen.
    auto shown = record ? host->questionScreen() : nullptr;
    if (shown) openLessonsOf(record->categoryIds, shown->title, shown->navigationController());
}

bool YVQuestionActions::openLessonsOf(const fnd::Value& categoryIds, const std::string& titleName,
                                      const std::shared_ptr<ui::NavigationController>& navigation) {
    // Nil, non-array or empty categories are the only case that returns false.
    if (!categoryIds.isArray() || categoryIds.array().empty()) return false;
    // A missing navigation or scene still returns true: there were categories, even though nothing
    // opened.
    if (!navigation) return true;
    auto [screen, lessons] = sceneAnswering<YVLessonsPage>("YVKaoDianJiangJieDetailViewController");
    if (!lessons) return true;
    // Only the first category is passed on, so [7, 9] becomes [7].
    lessons->setCategoryIds(fnd::Value::array({categoryIds.array().front()}));
    lessons->setTitleName(titleName);
    lessons->setIsfromLianxi(true);
    lessons->setModuleId("5");
    navigation->pushViewController(screen, true);
    return true;
}
