/*
 * Drives the lesson pager. loadData asks for the lessons of the category ids, listArrived fills
 * `data`, and the pager then asks back for the page count and each page's view. `currentIndex` is
 * the lesson on screen; the bottom bar, the share and the practise control all act on it through
 * lessonOnScreen. A favourite or note change updates the lesson in `data` at once, then
 * resolve/get reads it again, and `readings_` drops readings sent before a newer change of that
 * lesson was answered. viewDidLoad builds the pager, the bar and the practise control in that
 * order before the first load.
 */
#include "records/YVKaoDianJiangJieDetailViewController.h"

#include "core/QXSystemConfig.h"
#include "core/PracticeRunPage.h"
#include "core/ScreenFactory.h"
#include "core/ServerRequest.h"
#include "core/TextFields.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusHUD.h"
#include "records/YVKaoDianJiangJieView.h"
#include "records/YVKaoDianJiangjie.h"
#include "records/YVStudyRecordOpener.h"
#include "shell/HexColor.h"

QD_REGISTER_UI_CLASS(YVKaoDianJiangJieDetailViewController);

namespace {

constexpr const char* kEmptyText = "内容为空";
constexpr const char* kNoNetwork = "网络异常，请检查网络！";
constexpr const char* kLoading = "加载中...";
// Width of the practise control in the navigation bar; its caption fills the same 44 by 30 box,
// right-aligned.
constexpr double kPractiseWidth = 44;

// A non-array value counts as empty as well as an empty array, so loadData sends nothing for
// either.
bool isEmptyList(const fnd::Value& ids) { return !ids.isArray() || ids.array().empty(); }

}  // namespace

void YVKaoDianJiangJieDetailViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    // A sideways swipe turns the page; it must not take the candidate back.
    fd_interactivePopDisabled = true;
    // The frame is taken before any subview is added because buildPager reads it: a 600-point-high
    // view gives a pager 550 high, leaving the bar's 50 points.
    rect = view()->frame();
    currentIndex = 0;
    title = titleName;
    navigationItem()->title = title;
    // The order matters: showEmpty reads pager_, and loadData disables the practise control
    // through setPractiseEnabled, which uses lianxiControl_ without a null check, so both must
    // exist before loadData runs.
    buildPager();
    buildBar();
    buildPractiseControl();
    loadData();
    // Reloads the whole list each time the session watcher fires; the callback reaches loadData
    // through a binding to this controller.
    rereads_ = SessionReader::watch(self<YVKaoDianJiangJieDetailViewController>(),
                                    fnd::bindToOwner<>(this, &YVKaoDianJiangJieDetailViewController::loadData));
}

void YVKaoDianJiangJieDetailViewController::buildPager() {
    const double width = view()->bounds().size.width;
    const double height = rect.size.height - kBarHeight;
    // The pager fills the width, and each page is as high as the pager itself.
    pager_ = YVQuestionPager::make({0, 0, width, height}, height);
    pager_->table()->accessibilityIdentifier = "lessonPager";
    pager_->table()->autoresizingMask = ui::Autoresizing::FlexibleWidth;
    pager_->setOwner(self<YVKaoDianJiangJieDetailViewController>());
    view()->addSubview(pager_->table());
}

void YVKaoDianJiangJieDetailViewController::buildBar() {
    bottomView_ = YVRecordBar::make(self<YVKaoDianJiangJieDetailViewController>());
    // make may return nothing; the bar is then not placed, and tubiaoShowWithIndex returns early
    // for every index.
    if (bottomView_) bottomView_->placeAlongBottom(view());
}

void YVKaoDianJiangJieDetailViewController::buildPractiseControl() {
    lianxiControl_ = std::make_shared<ui::Control>(ui::Rect{0, 0, kPractiseWidth, 30});
    lianxiControl_->accessibilityIdentifier = "lessonPractise";
    auto caption = std::make_shared<ui::Label>(lianxiControl_->bounds());
    caption->setText("练习");
    caption->setTextAlignment(ui::TextAlignment::Right);
    caption->setTextColor(ui::Color::whiteColor());
    caption->setFont(ui::Font::systemFontOfSize(16));
    // The caption passes touches through, so the tap reaches the control beneath it and fires
    // lianxi.
    caption->userInteractionEnabled = false;
    lianxiControl_->addSubview(caption);
    lianxiControl_->addTarget(self<YVKaoDianJiangJieDetailViewController>(),
                              &YVKaoDianJiangJieDetailViewController::lianxi, ui::ControlEvent::TouchUpInside);
    // Hidden when the screen was opened from a practice run.
    lianxiControl_->setHidden(isfromLianxi);
    auto item = ui::BarButtonItem::withCustomView(lianxiControl_);
    item->accessibilityIdentifier = "lessonPractiseItem";
    navigationItem()->setRightBarButtonItem(item);
}

void YVKaoDianJiangJieDetailViewController::setPractiseEnabled(bool enabled) {
    // The item may be absent, so only the control itself is switched for certain.
    if (auto item = navigationItem()->rightBarButtonItem()) item->enabled = enabled;
    // A custom view takes its own touches: it is switched off with its item.
    lianxiControl_->setEnabled(enabled);
    lianxiControl_->setAlpha(enabled ? 1.0 : 0.5);
}

void YVKaoDianJiangJieDetailViewController::loadData() {
    // The old lessons are cleared first, and the practise control stays disabled until listArrived
    // has run.
    data.clear();
    setPractiseEnabled(false);
    ui::StatusHUD::showWithStatus(kLoading, ui::StatusHUD::MaskType::None);
    // No categories, no lessons: asking would only leave the progress up.
    if (isEmptyList(categoryIds)) {
        ui::StatusHUD::dismiss();
        showEmpty();
        return;
    }
    // The reply is awaited even when the candidate has left, so the progress goes.
    auto self = this->self<YVKaoDianJiangJieDetailViewController>();
    // The category ids are sent as given; the reply is expected as an array, which listArrived
    // turns into lessons.
    ServerRequest{"resolve/list", fnd::Dictionary{{"categoryIds", categoryIds}}, ServerRequest::Road::OldStyle,
                  ServerRequest::Data::Array}
        .send([self](const ServerAnswer& answer) { self->listArrived(answer); });
}

void YVKaoDianJiangJieDetailViewController::showEmpty() {
    // Any earlier empty view is removed first, so repeated loads never stack two of them.
    if (kongView) kongView->removeFromSuperview();
    kongView = YVKongView::loadWithText(kEmptyText);
    if (!kongView) return;
    // Sized to the pager's height, so the bottom bar stays visible under it.
    kongView->setFrame({0, 0, view()->bounds().size.width, pager_->table()->frame().height()});
    view()->addSubview(kongView);
}

void YVKaoDianJiangJieDetailViewController::listArrived(const ServerAnswer& answer) {
    // On failure the progress becomes an error: the no-network text when the request failed
    // outright, otherwise the server's own description. `data` stays empty from loadData and the
    // practise control stays disabled.
    if (!answer) {
        ui::StatusHUD::showErrorWithStatus(answer.error().failed() ? kNoNetwork : answer.error().respDesc());
        return;
    }
    ui::StatusHUD::dismiss();
    const fnd::Value lessons = answer->data();
    data = YVLessonList::lessonsOf(lessons);
    if (data.empty()) {
        showEmpty();
    } else {
        // A single lesson replaces the opener's title with its own name.
        if (data.size() == 1) {
            title = data.front()->nameText();
            navigationItem()->title = title;
        }
        // currentIndex is not reset by a reload; if the new list is shorter, tubiaoShowWithIndex
        // ignores the index that is now out of range.
        tubiaoShowWithIndex(currentIndex);
        pager_->reloadData();
    }
    // Enabled even for an empty list; lianxi then returns because no lesson is on screen.
    setPractiseEnabled(true);
}

void YVKaoDianJiangJieDetailViewController::tubiaoShowWithIndex(long index) {
    // Out-of-range indexes do nothing: with 3 lessons, index 3 or -1 returns at once.
    if (!bottomView_ || index < 0 || index >= static_cast<long>(data.size())) return;
    bottomView_->setNoteLit(data[index]->hasNote());
    bottomView_->setFavouriteLit(data[index]->isFavourite());
}

void YVKaoDianJiangJieDetailViewController::requestData() {
    if (data.empty()) return;
    // The pager's offset decides the page, and the footer follows it.
    currentIndex = pager_->currentPage();
    tubiaoShowWithIndex(currentIndex);
}

void YVKaoDianJiangJieDetailViewController::handleGesture(const std::shared_ptr<ui::PanGestureRecognizer>& pan) {
    if (!pan || data.empty()) return;
    const auto& table = pager_->table();
    const double now = fnd::RunLoop::main().now();
    switch (pan->state()) {
    case ui::GestureRecognizer::State::Began:
        // The table's offset at the start of the pan is kept so the later steps measure from it.
        y = static_cast<float>(table->contentOffset().y);
        moveStartDate = now;
        break;
    case ui::GestureRecognizer::State::Changed:
        // Moves the table with the finger: a pan 30 points to the right from an offset of 500 sets
        // the offset to 470.
        table->setContentOffset({0, y - pan->translationInView(view()).x});
        break;
    case ui::GestureRecognizer::State::Ended:
        // A pan that ended within kFlickDuration (0.15 s) counts as a flick. flickTarget gets the
        // index, the lesson count and the distance moved (start offset minus current), and the
        // pager scrolls there with animation. A slower pan leaves requestData to read the page the
        // table is on.
        if (now - moveStartDate <= kFlickDuration) {
            currentIndex =
                YVLessonList::flickTarget(currentIndex, static_cast<long>(data.size()), y - table->contentOffset().y);
            pager_->scrollToPage(currentIndex, true);
            tubiaoShowWithIndex(currentIndex);
        } else {
            requestData();
        }
        break;
    default: break;
    }
}

long YVKaoDianJiangJieDetailViewController::numberOfPagesInQuestionPager(YVQuestionPager&) {
    return static_cast<long>(data.size());
}

void YVKaoDianJiangJieDetailViewController::questionPager_fillPage(YVQuestionPager& pager, long index,
                                                                   const std::shared_ptr<ui::ScrollView>& scrollView) {
    // Pages outside the list are left empty.
    if (index < 0 || index >= static_cast<long>(data.size())) return;
    // A fresh page view is made for each fill; if the nib cannot be read, the page stays empty.
    auto page = YVKaoDianJiangJieView::fromNib();
    if (!page) return;
    page->setFrame({0, 0, pager.pageWidth(), pager.pageHeight()});
    scrollView->addSubview(page);
    page->setValueForJiangJieView(data[index], true);
}

void YVKaoDianJiangJieDetailViewController::questionPager_didSettleOnPage(YVQuestionPager&, long) { requestData(); }

YVLessonList::Lesson YVKaoDianJiangJieDetailViewController::lessonOnScreen() const {
    // Null when the list is empty or the index is out of range; the bar's item check and every
    // action rely on this.
    if (currentIndex < 0 || currentIndex >= static_cast<long>(data.size())) return nullptr;
    return data[currentIndex];
}

bool YVKaoDianJiangJieDetailViewController::recordBarHasItem(const YVRecordBar&) { return lessonOnScreen() != nullptr; }

void YVKaoDianJiangJieDetailViewController::recordBar_didChooseAction(YVRecordBar&, Action action) {
    auto lesson = lessonOnScreen();
    if (!lesson) return;
    switch (action) {
    case Action::Note: openEditor(lesson, false); break;
    case Action::Favourite: favouriteTapped(lesson); break;
    case Action::Share:
        // The share object is made on the first share and reused after that.
        if (!share_) {
            share_ = std::make_shared<YVRecordShare>(weakSelf<YVKaoDianJiangJieDetailViewController>());
            share_->sinaCancelIsFailure = true;
        }
        // The shared content is built from the lesson's id and name and the configured home URL.
        share_->open(YVRecordShare::lessonContent(lesson->idText(), lesson->nameText(),
                                                  QXSystemConfig::sharedQXSystemConfig()->HomeUrl()));
        break;
    case Action::ErrorReport: openEditor(lesson, true); break;
    }
}

// Packs the lesson into the item that YVQuestionActions works on. A stale flag is true only when
// its record exists and is marked mayBeStale, so a lesson with no note or favourite record is
// never stale.
YVQuestionActions::Item YVKaoDianJiangJieDetailViewController::itemOf(const YVLessonList::Lesson& lesson) const {
    YVQuestionActions::Item item;
    item.typ = YVQuestionActions::kLessonTyp;
    item.id = lesson->idText();
    item.moduleId = moduleId;
    item.note = lesson->noteText();
    item.noteId = lesson->noteIdText();
    item.favourite = lesson->isFavourite();
    item.rememberId = lesson->rememberIdText();
    item.favouriteMayBeStale = lesson->remember && lesson->remember->mayBeStale;
    item.noteMayBeStale = lesson->note && lesson->note->mayBeStale;
    return item;
}

YVQuestionActions::Comeback YVKaoDianJiangJieDetailViewController::comeback() {
    // The way back hands this controller to a study record opener through setJiexiDetailVC; the
    // other two parts are null.
    return {[self = self<YVKaoDianJiangJieDetailViewController>()](YVStudyRecordOpeners& opener) {
                opener.setJiexiDetailVC(self);
            },
            nullptr, nullptr};
}

void YVKaoDianJiangJieDetailViewController::openEditor(const YVLessonList::Lesson& lesson, bool isCorr) {
    // A note whose id is not known would be saved as a second note.
    if (!isCorr && lesson->note && lesson->note->mayBeStale) {
        // Reads the lesson, then comes back here if it is still on screen; kNoteNotRead is the
        // message shown when the read fails.
        readLessonFirst(lesson, YVQuestionActions::kNoteNotRead, [this, lesson] { openEditor(lesson, false); });
        return;
    }
    // An error report refreshes nothing: only a note gets the way back.
    actions_->openEditor(itemOf(lesson), isCorr, isCorr ? YVQuestionActions::Comeback{} : comeback(),
                         navigationController());
}

void YVKaoDianJiangJieDetailViewController::favouriteTapped(const YVLessonList::Lesson& lesson) {
    const auto item = itemOf(lesson);
    // Acting on a favourite that may be stale would send what was done already.
    if (item.favouriteMayBeStale) {
        // While a favourite request is in flight, a stale tap does nothing, so no second
        // read-and-send is started.
        if (actions_->favouriteInFlight()) return;
        readLessonFirst(lesson, YVQuestionActions::kFavouriteNotRead, [this, lesson] { favouriteTapped(lesson); });
        return;
    }
    // favourite() reports whether the tap is a cancel. The send's callback is bound to this
    // controller and copies the lesson id for favouriteAnswered.
    actions_->favourite(item, comeback(), navigationController(), [this, &item](bool cancel) {
        actions_->sendFavourite(
            item, fnd::bindToOwner<const ServerAnswer&>(this, [this, cancel, id = item.id](const ServerAnswer& answer) {
                favouriteAnswered(answer, cancel, id);
            }));
    });
}

void YVKaoDianJiangJieDetailViewController::favouriteAnswered(const ServerAnswer& answer, bool cancel,
                                                              const std::string& lessonId) {
    const bool accepted = YVQuestionActions::favouriteAccepted(answer);
    // A cancel shows a fixed success text, and an add shows the server's description.
    if (accepted) ui::StatusHUD::showSuccessWithStatus(cancel ? "取消收藏！" : answer->respDesc());
    auto change = YVStudyRecordChange::ofFavourite(answer, cancel);
    // When the answer yields no change, nothing is shown on the lesson and nothing is read.
    if (!change) return;
    // The answer decides the lesson's star, whatever becomes of the reading;
    // a reading sent before it is dropped when it lands later.
    studyRecordChanged(lessonId, *change);
    // An accepted cancel leaves nothing to read; an add is read again by its
    // new favourite record, a refusal by the lesson's id.
    if (!change->readAgain || (accepted && cancel)) return;
    // Worked cases: an accepted add whose change carries a record id reads by that id with reqType
    // "1". An accepted add without an id, or a refusal, reads by the lesson id with the lesson
    // request type. An accepted cancel reads nothing.
    const bool byRecord = accepted && !change->id.empty();
    loadOneQuestion(byRecord ? change->id : lessonId, byRecord ? "1" : YVStudyRecordOpener::kLessonReqType);
}

void YVKaoDianJiangJieDetailViewController::readLessonFirst(const YVLessonList::Lesson& lesson, const char* notRead,
                                                            std::function<void()> then) {
    actions_->readFirst(
        [this, &lesson](std::function<void(bool)> read) {
            // The reader hands readFirst's callback on to loadOneQuestion, so it learns whether a
            // lesson of the list was read.
            loadOneQuestion(lesson->idText(), YVStudyRecordOpener::kLessonReqType, std::move(read));
        },
        notRead, fnd::bindToOwner<>(this, [this, lesson, then = std::move(then)] {
            // The candidate may have paged on meanwhile: act only on the lesson read.
            auto shown = lessonOnScreen();
            // Ids are compared by integer value, as lessonKey does.
            if (shown && shown->id1.integerValue() == lesson->id1.integerValue()) then();
        }));
}

void YVKaoDianJiangJieDetailViewController::studyRecordChanged(const std::string& lessonId,
                                                               const YVStudyRecordChange& change) {
    // An accepted change is noted in readings_ under the lesson's key, so take in lessonArrived
    // refuses readings sent before it.
    if (change.accepted()) readings_.changeAnswered(lessonKey(fnd::Value(lessonId)));
    // A lesson that is not in the list leaves `data` and the pager as they are.
    const long index = YVLessonList::indexOfLesson(data, fnd::Value(lessonId));
    if (index < 0) return;
    data[index]->takeChange(change);
    showLessonAgain(index);
}

void YVKaoDianJiangJieDetailViewController::loadOneQuestion(const std::string& reqId, const std::string& reqType) {
    // The overridden form reports back to no one.
    loadOneQuestion(reqId, reqType, nullptr);
}

void YVKaoDianJiangJieDetailViewController::loadOneQuestion(const std::string& reqId, const std::string& reqType,
                                                            std::function<void(bool read)> readBack) {
    auto self = this->self<YVKaoDianJiangJieDetailViewController>();
    // Read by a favourite record or by the lesson: the lesson is known from
    // the reply, and the reading's time decides whether it is taken.
    ServerRequest{"resolve/get", fnd::Dictionary{{"reqId", reqId}, {"reqType", reqType}}, ServerRequest::Road::OldStyle,
                  ServerRequest::Data::Dictionary}
        .send([self, readBack = std::move(readBack), sent = readings_.sending(reqId)](const ServerAnswer& answer) {
            const bool read = self->lessonArrived(answer, sent);
            if (readBack) readBack(read);
        });
}

std::string YVKaoDianJiangJieDetailViewController::lessonKey(const fnd::Value& lessonId) {
    // The text id from studyRecordChanged and the reply's id1 both pass through integerValue, so
    // they meet under one key form.
    return std::to_string(lessonId.integerValue());
}

bool YVKaoDianJiangJieDetailViewController::lessonArrived(const ServerAnswer& answer,
                                                          const ReadingOrder::Ticket& sent) {
    if (!answer) {
        // The server's description shows only when there was a reply; a failure without one stays
        // silent. Either way the reading counts as not read.
        if (hasReply(answer)) ui::StatusHUD::showErrorWithStatus(answer.error().respDesc());
        return false;
    }
    auto fresh = YVKaoDianJiangjie::withDict(answer->data());
    // Only a lesson of this pager takes the news; any other changes nothing.
    const long index = YVLessonList::indexOfLesson(data, fresh->id1);
    // A false return makes readLessonFirst show its not-read message.
    if (index < 0) return false;
    // Sent before a newer change of the lesson was answered: the pager shows the newer already.
    if (!readings_.take({lessonKey(fresh->id1), sent.sent})) return true;
    // Only the favourite record and the note are taken from the reply; the lesson's other fields
    // stay as they were.
    data[index]->remember = fresh->remember;
    data[index]->note = fresh->note;
    showLessonAgain(index);
    return true;
}

void YVKaoDianJiangJieDetailViewController::showLessonAgain(long index) {
    if (index < 0) return;
    // The footer speaks of the lesson on screen, whichever lesson changed.
    tubiaoShowWithIndex(currentIndex);
    // Reloading rebuilds the pages, so the changed lesson's note box is drawn again.
    pager_->reloadData();
}

void YVKaoDianJiangJieDetailViewController::lianxi(const fnd::ObjectPtr&) {
    auto lesson = lessonOnScreen();
    // Nothing happens without a lesson on screen or without a navigation controller to push onto.
    if (!lesson || !navigationController()) return;
    // The practice screen is made by its class, as its other openers make it.
    PracticeRunPage* practice = nullptr;
    // makeScreenAnswering sets `practice` to the new screen's PracticeRunPage side; if no screen
    // is made, nothing is pushed.
    auto screen = screens::makeScreenAnswering("YVXingCeLianXiDetailViewController", practice);
    if (!screen) return;
    practice->setIsFromJiangjie(true);
    practice->setCategoryId(lesson->categoryIdText());
    // The run covers only the lesson's own category, passed as a one-element array.
    practice->setCategoryIds(fnd::Value::array({lesson->categoryId}));
    practice->setCategoryName(lesson->nameText());
    navigationController()->pushViewController(screen, true);
}
