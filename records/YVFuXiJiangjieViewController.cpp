/*
 * Shows one lesson page, either from a lesson handed over or from "resolve/get", and redraws the
 * note block, bar and layout from each reply. `viewDidLoad` sets up the disabled "练习" item, the
 * web view's delegate and the pair `readId_`/`readType_`. `lessonArrived` drops answers older than
 * the page by their reading ticket, replaces `detail`, and loads the HTML only on the first
 * reading. Layout waits for `webViewDidFinishLoad` through `lessonLoaded_`, then places the web
 * view `bijiHeight` below the top. The practise item is off while a reading is on its way and back
 * on whenever a lesson is shown.
 */
#include "records/YVFuXiJiangjieViewController.h"

#include "core/QXSimpleAPI.h"
#include "core/QXSystemConfig.h"
#include "core/PracticeRunPage.h"
#include "core/ScreenFactory.h"
#include "core/ServerRequest.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TargetAction.h"
#include "records/YVLessonHtml.h"
#include "records/YVStudyRecordOpener.h"
#include "shell/YVKongView.h"

QD_REGISTER_UI_CLASS(YVFuXiJiangjieViewController);

namespace {

// Tall enough for any note: the text is never cut to the label's frame.
constexpr double kNoteMeasureHeight = 2000;

}  // namespace

void YVFuXiJiangjieViewController::viewDidLoad() {
    YVRecordItemScreen::viewDidLoad();
    // The block is bound to this page under the selector "jiangjie:", the same one the outlet
    // table's action names.
    practiseItem = ui::BarButtonItem::withTitle(
        "练习", ui::BarButtonItemStyle::Plain,
        ui::TargetAction::block(fnd::bindToOwner<const fnd::ObjectPtr&>(this, &YVFuXiJiangjieViewController::jiangjie),
                                "jiangjie:"));
    practiseItem->accessibilityIdentifier = "lessonPractise";
    // It stays off until `createUI` has a lesson to practise.
    practiseItem->enabled = false;
    navigationItem()->setRightBarButtonItem(practiseItem);
    placeBarAndShare();
    readsForNewSessions();
    if (auto web = webView.lock()) {
        web->setDelegate(self<YVFuXiJiangjieViewController>());
        // The outer scroll view scrolls the note and the lesson together.
        web->scrollView()->setScrollEnabled(false);
    }
    title = titleName;
    navigationItem()->title = titleName;
    // The opener's pair is copied here; `nameTheLessonItself` later replaces it with the lesson's
    // own id.
    readId_ = resolveId;
    readType_ = reqType;
    // With no lesson handed over, the page asks the server. With one, it is named by its own id
    // and shown at the handed font size without a request.
    if (!detail) {
        loadData();
        return;
    }
    nameTheLessonItself();
    loadLesson(YVLessonHtml::kHandedFontSize);
    createUI();
}

// ---- loading -------------------------------------------------------------------------------

void YVFuXiJiangjieViewController::loadData() {
    // It is switched back on by `lessonArrived` only when a lesson is shown by then.
    if (practiseItem) practiseItem->enabled = false;
    ServerRequest{"resolve/get", fnd::Dictionary{{"reqId", readId_}, {"reqType", readType_}},
                  ServerRequest::Road::OldStyle, ServerRequest::Data::Dictionary}
        .send(this, [this, sent = readingSent()](const ServerAnswer& answer) { lessonArrived(answer, sent); });
}

void YVFuXiJiangjieViewController::lessonArrived(const ServerAnswer& answer, const ReadingOrder::Ticket& sent) {
    if (answer && !takesReading(sent)) {
        // Older than what the page shows: it stays as the newer answer left it.
        if (detail && practiseItem) practiseItem->enabled = true;
        itemReadAgain(true);
        return;
    }
    if (!answer) {
        // A transport failure changes nothing; a refused first reading leaves
        // nothing to show, a refused later one the lesson shown.
        if (hasReply(answer) && !detail) showEmpty();
        if (detail && practiseItem) practiseItem->enabled = true;
        itemReadAgain(false);
        return;
    }
    // A progress box goes; a message already showing (the server's word on
    // a favourite just added) stays to be read.
    if (ui::StatusHUD::currentKind() == ui::StatusHUD::Kind::Status) ui::StatusHUD::dismiss();
    // `first` is read before `detail` is replaced, so only the first reading loads HTML and later
    // ones redraw just the note block and bar.
    const bool first = detail == nullptr;
    detail = YVKaoDianJiangjie::withDict(answer->data());
    nameTheLessonItself();
    if (first) loadLesson(YVLessonHtml::kFetchedFontSize);
    createUI();
    itemReadAgain(true);
}

void YVFuXiJiangjieViewController::nameTheLessonItself() {
    // Later readings name the lesson by its own id: the favourite or note
    // entry it was opened by may be gone by then (cancelled on this page).
    if (!detail || detail->idText().empty()) return;
    readId_ = detail->idText();
    readType_ = YVStudyRecordOpener::kLessonReqType;
}

void YVFuXiJiangjieViewController::showEmpty() {
    // The earlier empty view is removed, so repeated refusals do not stack views.
    if (kongView) kongView->removeFromSuperview();
    kongView = YVKongView::loadWithText("内容为空");
    if (!kongView) return;
    kongView->setFrame({0, 0, ui::Screen::mainScreen().bounds().width(), view()->bounds().height()});
    view()->addSubview(kongView);
}

void YVFuXiJiangjieViewController::loadLesson(double fontSize) {
    auto web = webView.lock();
    if (!web || !detail) return;
    loadedFontSize = fontSize;
    // The flag is reset so `layOutLesson` waits for this load's `webViewDidFinishLoad`; the
    // loading text shows meanwhile.
    lessonLoaded_ = false;
    if (auto loading = loadingLabel.lock()) loading->setHidden(false);
    web->loadHTMLString(YVLessonHtml::page(detail->contentText(), fontSize));
}

// ---- building ------------------------------------------------------------------------------

void YVFuXiJiangjieViewController::createUI() {
    title = titleName;
    navigationItem()->title = titleName;
    if (!detail) return;
    showNote();
    if (bottomView) {
        bottomView->setNoteLit(detail->hasNote());
        bottomView->setFavouriteLit(detail->isFavourite());
    }
    // A reload whose note changed height moves the lesson with it.
    layOutLesson();
    if (practiseItem) practiseItem->enabled = true;
}

void YVFuXiJiangjieViewController::showNote() {
    auto label = bijiLabel.lock();
    auto block = bijiView.lock();
    const bool noted = detail->hasNote();
    // Without a note the block is 59 high; a note measuring 40 high at width 300 makes it 99.
    double height = kNoteBlockPadding;
    if (label) {
        label->setText(noted ? detail->noteText() : std::string());
        if (noted) height += QXSimpleAPI::getContentSize(*label, {kNoteTextWidth, kNoteMeasureHeight}).height;
    }
    if (auto hint = bijiHint.lock()) hint->setHidden(noted);
    // The stored height is the web view's top edge in `layOutLesson`.
    bijiHeight = static_cast<float>(height);
    if (block) block->setFrame({0, 0, ui::Screen::mainScreen().bounds().width(), bijiHeight});
}

void YVFuXiJiangjieViewController::webViewDidFinishLoad(web::WebView&) {
    lessonLoaded_ = true;
    layOutLesson();
}

void YVFuXiJiangjieViewController::layOutLesson() {
    auto web = webView.lock();
    // Before the load finishes the content height is unknown, so nothing is placed;
    // `webViewDidFinishLoad` calls this again.
    if (!web || !lessonLoaded_) return;
    const double width = ui::Screen::mainScreen().bounds().width();
    const double contentHeight = web->contentHeight();
    web->scrollView()->setScrollEnabled(false);
    web->setFrame({0, bijiHeight, width, contentHeight});
    // The outer page holds both parts: a 99-high note block over 800 of content gives 899.
    if (auto scroll = bgScrollView.lock()) scroll->setContentSize({width, contentHeight + bijiHeight});
    // While the loading text still shows, it moves 40 below the note block and is handed to
    // `paintWatch_` together with the web view.
    if (auto loading = loadingLabel.lock(); loading && !loading->isHidden()) {
        loading->setFrame({0, bijiHeight + 40, width, 20});
        paintWatch_->watch(web, loading);
    }
}

bool YVFuXiJiangjieViewController::webView_shouldStartLoadWithRequest_navigationType(web::WebView&,
                                                                                     const web::URLRequest& request,
                                                                                     web::NavigationType) {
    // Only the lesson's own page loads; its links open nothing.
    return request.url == "about:blank";
}

// ---- the bar -------------------------------------------------------------------------------

void YVFuXiJiangjieViewController::shareDetail() {
    // The share carries the lesson's id and name and the configured home URL.
    share->open(YVRecordShare::lessonContent(detail->idText(), detail->nameText(),
                                             QXSystemConfig::sharedQXSystemConfig()->HomeUrl()));
}

YVQuestionActions::Item YVFuXiJiangjieViewController::item() const {
    YVQuestionActions::Item item;
    item.typ = YVQuestionActions::kLessonTyp;
    item.id = detail->idText();
    item.moduleId = kModuleId;
    item.note = detail->noteText();
    item.noteId = detail->noteIdText();
    item.favourite = detail->isFavourite();
    item.rememberId = detail->rememberIdText();
    // A missing favourite or note record counts as not stale.
    item.favouriteMayBeStale = detail->remember && detail->remember->mayBeStale;
    item.noteMayBeStale = detail->note && detail->note->mayBeStale;
    return item;
}

YVQuestionActions::Comeback YVFuXiJiangjieViewController::comeback() {
    // Only the first action is set: it registers this page with the opener again; the other two
    // are null.
    return {
        [self = self<YVFuXiJiangjieViewController>()](YVStudyRecordOpeners& opener) { opener.setFuxiJiangjieVC(self); },
        nullptr, nullptr};
}

void YVFuXiJiangjieViewController::favouriteFiled(const ServerAnswer& answer) {
    ui::StatusHUD::showSuccessWithStatus(answer->respDesc());
}

// ---- practising ----------------------------------------------------------------------------

void YVFuXiJiangjieViewController::jiangjie(const fnd::ObjectPtr&) {
    auto navigation = navigationController();
    // With no lesson, or no navigation controller, the tap does nothing.
    if (!detail || !navigation) return;
    PracticeRunPage* practice = nullptr;
    // The call fills `practice` with the new screen's practice interface; `practice` is used only
    // once the screen was made.
    auto screen = screens::makeScreenAnswering("YVXingCeLianXiDetailViewController", practice);
    if (!screen) return;
    // The lesson's category goes over both as a one-element array and as text, with the lesson's
    // name as the category name.
    practice->setCategoryIds(fnd::Value(fnd::Array{detail->categoryId}));
    practice->setCategoryId(detail->categoryIdText());
    practice->setCategoryName(detail->nameText());
    practice->setIsFromJiangjie(true);
    navigation->pushViewController(screen, true);
}
