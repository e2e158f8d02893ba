/*
 * Builds and drives the bottom toolbar of the question screens. The practice screen gets note,
 * favourite, progress, share and error report, with delete first over the wrong-question book. The
 * timed test and paper get answer card, pause, hand-in, note and more; the last opens a hidden
 * panel of favourite, share and error report. Every button is found again by its tag: its icon
 * carries tag + 10 and its title tag + 20, in the same container. A tap runs bottomBtnClick,
 * clickButtonWithTag, recordForAction and act, which hands it to the host or to a request; the
 * host is held weakly and locked for each action.
 */
#include "practice/toolbar/YVQuestionToolbar.h"

#include <algorithm>
#include <utility>

#include "account/YVAccountRequest.h"
#include "account/YVCollectViewController.h"
#include "account/YVKaoDianJiangJieDetailViewController.h"
#include "account/YVNotesViewController.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/ReachabilityManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/ViewController.h"
#include "practice/records/YVXingCeDetail.h"
#include "shell/HexColor.h"
#include "shell/QXUScreen.h"

namespace {

constexpr const char* kLitColour = "#23ACC4";
// Tag offsets of a button's icon and title: the more panel's favourite (tag 6) has its icon at 16
// and its title at 26, so setIcon and showPauseState reach them from the button's tag.
constexpr long kTitleTagOffset = 20;
constexpr long kIconTagOffset = 10;

struct ButtonLook {
    long tag;
    const char* image;
    const char* title;
};

// Practice: note, favourite, progress, share, error report, then the
// wrong-question book's delete button.
constexpr ButtonLook kPracticeButtons[] = {
    {1, "footer_笔记.png", "笔记"}, {2, "footer_收藏.png", "收藏"}, {3, "footer_进度.png", "进度"},
    {4, "footer_分享.png", "分享"}, {5, "footer_纠错.png", "纠错"},
};
constexpr ButtonLook kDeleteButton{6, "footer_删除", "删除"};
// Timed: the bar, then the "more" panel.
constexpr ButtonLook kTimedButtons[] = {
    {1, "footer_答题卡.png", "答题卡"}, {2, "footer_暂停.png", "暂停"}, {3, "footer_交卷.png", "交卷"},
    {4, "footer_笔记.png", "笔记"},     {5, "footer_更多.png", "更多"},
};
constexpr ButtonLook kMoreButtons[] = {
    {6, "footer_收藏.png", "收藏"}, {7, "footer_分享.png", "分享"}, {8, "footer_纠错.png", "纠错"}};

// A question is a favourite when its remember record has a non-zero id; that id is what a cancel
// sends.
bool isFavourite(const YVXingCeDetail& record) {
    return record.remember && !record.remember->id1.isNil() && record.remember->id1.integerValue() != 0;
}

// A note counts only when its text is not empty.
bool hasNote(const YVXingCeDetail& record) {
    return record.note1 && !record.note1->note.isNil() && !record.note1->note.stringValue().empty();
}

bool hasQuestionId(const YVXingCeDetail& record) { return !record.questionId.isNil(); }

// Nil reads as an empty string.
std::string textOf(const fnd::Value& value) { return value.isNil() ? std::string() : value.stringValue(); }

// Looks only at the container's direct subviews and returns the first one that has the tag and is
// of the asked type; a view of another type with the same tag is passed over.
template <class View>
std::shared_ptr<View> subviewWithTag(const ui::ViewPtr& container, long tag) {
    if (!container) return nullptr;
    for (const auto& view : container->subviews())
        if (view->tag == tag)
            if (auto typed = std::dynamic_pointer_cast<View>(view)) return typed;
    return nullptr;
}

// A part missing from the container is left out; the other part is still set.
void setIcon(const ui::ViewPtr& container, long tag, const std::string& image, const ui::Color& titleColour) {
    if (auto icon = subviewWithTag<ui::ImageView>(container, kIconTagOffset + tag))
        icon->setImage(ui::Image::imageNamed(image));
    if (auto title = subviewWithTag<ui::Label>(container, kTitleTagOffset + tag)) title->setTextColor(titleColour);
}

}  // namespace

// The toolbar must be owned by a shared_ptr before installInView, since addButton takes
// shared_from_this as each button's target.
std::shared_ptr<YVQuestionToolbar> YVQuestionToolbar::make(Screen screen,
                                                           const std::shared_ptr<YVQuestionToolbarHost>& host) {
    return std::shared_ptr<YVQuestionToolbar>(new YVQuestionToolbar(screen, host));
}

YVQuestionToolbar::YVQuestionToolbar(Screen screen, const std::shared_ptr<YVQuestionToolbarHost>& host)
    : screen_(screen), host_(host) {}

// Practice and test have fixed modules; a paper's comes from its host and is empty once the host
// has gone.
std::string YVQuestionToolbar::moduleId() const {
    switch (screen_) {
    case Screen::Practice: return "1";
    case Screen::Test: return "2";
    case Screen::Paper: {
        auto host = host_.lock();
        return host ? host->paperModuleId() : std::string();
    }
    }
    return {};
}

// --- the views

void YVQuestionToolbar::installInView(const ui::ViewPtr& view) {
    if (!view) return;
    const ui::Rect bounds = view->bounds();
    // The bar is the view's bottom strip, full width and kHeight high, and it keeps to the bottom
    // edge as the view resizes.
    bottomView_ = std::make_shared<ui::View>(ui::Rect{0, bounds.size.height - kHeight, bounds.size.width, kHeight});
    bottomView_->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleTopMargin;
    bottomView_->setBackgroundColor(ui::Color::whiteColor());
    bottomView_->accessibilityIdentifier = "questionToolbar";
    auto rule = std::make_shared<ui::View>(ui::Rect{0, 0, bounds.size.width, 0.5});
    rule->autoresizingMask = ui::Autoresizing::FlexibleWidth;
    rule->setBackgroundColor(ui::Color::lightGrayColor());
    bottomView_->addSubview(rule);

    if (screen_ == Screen::Practice) {
        buildPracticeBar(bounds.size.width);
    } else {
        buildTimedBar(bounds.size.width);
        // The more panel goes in before the bar, so the bar is drawn over it. Its frame puts it at
        // the right edge just above the bar, one button wide and as tall as its three rows.
        view->addSubview(moreView_);
        moreView_->setFrame(ui::Rect{bounds.size.width - kButtonWidth,
                                     bounds.size.height - kHeight - moreView_->bounds().size.height, kButtonWidth,
                                     moreView_->bounds().size.height});
    }
    view->addSubview(bottomView_);
}

void YVQuestionToolbar::addButton(const ui::ViewPtr& container, long tag, double x, double y, const std::string& image,
                                  const std::string& title) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(ui::Rect{x, y, kButtonWidth, kHeight});
    button->tag = tag;
    // Identifiers follow the tag, e.g. "toolbarButton3" for the timed hand-in.
    button->accessibilityIdentifier = fnd::format("toolbarButton%ld", tag);
    button->addTarget(std::static_pointer_cast<YVQuestionToolbar>(shared_from_this()),
                      &YVQuestionToolbar::bottomBtnClick, ui::ControlEvent::TouchUpInside);

    auto icon = std::make_shared<ui::ImageView>(ui::Rect{x + 20, y + 5, 24, 24});
    icon->tag = kIconTagOffset + tag;
    icon->setImage(ui::Image::imageNamed(image));

    auto label = std::make_shared<ui::Label>(ui::Rect{x + 11, y + 33, 42, 12});
    label->tag = kTitleTagOffset + tag;
    label->setText(title);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setFont(ui::Font::systemFontOfSize(11));
    label->setTextColor(ui::Color::blackColor());
    label->setTextAlignment(ui::TextAlignment::Center);

    container->addSubview(icon);
    container->addSubview(label);
    container->addSubview(button);  // on top, so that it takes the taps over its icon and title
}

void YVQuestionToolbar::buildPracticeBar(double) {
    auto host = host_.lock();
    // Over the wrong-question book the delete button comes first and progress is left out, so the
    // bar still has five buttons; each button starts one button width after the one before.
    const bool wrongBook = host && host->isFromCuoTiBen();
    double x = 0;
    if (wrongBook) {
        addButton(bottomView_, kDeleteButton.tag, x, 0, kDeleteButton.image, kDeleteButton.title);
        x += kButtonWidth;
    }
    for (const auto& look : kPracticeButtons) {
        if (wrongBook && look.tag == 3) continue;  // no progress panel over the wrong-question book
        addButton(bottomView_, look.tag, x, 0, look.image, look.title);
        x += kButtonWidth;
    }
}

void YVQuestionToolbar::buildTimedBar(double) {
    double x = 0;
    for (const auto& look : kTimedButtons) {
        addButton(bottomView_, look.tag, x, 0, look.image, look.title);
        x += kButtonWidth;
    }
    const auto rows = std::size(kMoreButtons);
    // The panel is one column with one kHeight row per button, and it starts hidden until
    // toggleMoreView shows it.
    moreView_ = std::make_shared<ui::View>(ui::Rect{0, 0, kButtonWidth, kHeight * static_cast<double>(rows)});
    moreView_->autoresizingMask = ui::Autoresizing::FlexibleLeftMargin | ui::Autoresizing::FlexibleTopMargin;
    moreView_->setBackgroundColor(ui::Color::whiteColor());
    moreView_->layer().setBorderWidth(0.5);
    moreView_->layer().setBorderColor(ui::Color::lightGrayColor());
    moreView_->accessibilityIdentifier = "toolbarMoreView";
    moreView_->setHidden(true);
    double y = 0;
    for (const auto& look : kMoreButtons) {
        addButton(moreView_, look.tag, 0, y, look.image, look.title);
        y += kHeight;
    }
}

// Redraws the note and favourite buttons for the question at index: a pressed icon and a lit title
// when it has a note or is a favourite. An index past the list, a gone host or a missing record
// changes nothing.
void YVQuestionToolbar::tubiaoShowWithIndex(std::size_t index) {
    auto host = host_.lock();
    if (!host || index >= host->toolbarQuestionCount()) return;
    auto record = host->toolbarQuestionAt(index);
    if (!record) return;
    const ui::Color lit = BgColor::hexStringToColor(kLitColour);
    const ui::Color unlit = ui::Color::blackColor();
    const bool practice = screen_ == Screen::Practice;

    // The same icons sit at different tags: practice has note 1 and favourite 2 on the bar, while
    // the timed screens have note 4 on the bar and favourite 6 in the more panel.
    const long noteTag = practice ? 1 : 4;
    if (hasNote(*record)) setIcon(bottomView_, noteTag, "footer_笔记_pressed.png", lit);
    else setIcon(bottomView_, noteTag, "footer_笔记.png", unlit);

    const long favouriteTag = practice ? 2 : 6;
    const ui::ViewPtr& favouriteContainer = practice ? bottomView_ : moreView_;
    if (isFavourite(*record)) setIcon(favouriteContainer, favouriteTag, "footer_收藏_pressed.png", lit);
    else setIcon(favouriteContainer, favouriteTag, "footer_收藏.png", unlit);
}

void YVQuestionToolbar::showPauseState(bool paused) {
    // Tag 2 is the pause button only on the timed screens; on practice it is the favourite, so it
    // is left alone.
    if (screen_ == Screen::Practice) return;
    if (auto icon = subviewWithTag<ui::ImageView>(bottomView_, kIconTagOffset + 2))
        icon->setImage(ui::Image::imageNamed(paused ? "footer_开始.png" : "footer_暂停.png"));
    if (auto title = subviewWithTag<ui::Label>(bottomView_, kTitleTagOffset + 2))
        title->setText(paused ? "开始" : "暂停");
}

// --- the actions

void YVQuestionToolbar::bottomBtnClick(const std::shared_ptr<ui::Button>& sender) {
    if (sender) clickButtonWithTag(sender->tag);
}

// Runs a button's action without a tap; nothing runs once the host has gone or when no record is
// fit to act on.
void YVQuestionToolbar::clickButtonWithTag(long tag) {
    auto host = host_.lock();
    if (!host) return;
    if (auto record = recordForAction(host)) act(tag, host, record);
}

bool YVQuestionToolbar::networkIsReachable(const std::shared_ptr<YVQuestionToolbarHost>& host) {
    // When offline, the action ends here. The toolbar is the alert's delegate, so the alert's
    // dismissal reaches alertView_didDismissWithButtonIndex.
    if (net::ReachabilityManager::sharedManager()->isReachable()) return true;
    // The clock stops while the alert is up and resumes when it goes.
    auto alert = ui::AlertView::make("", "网络君走了,亲",
                                     std::static_pointer_cast<YVQuestionToolbar>(shared_from_this()), "请稍后再试");
    alert->show();
    host->stopTimer();
    return false;
}

std::shared_ptr<YVXingCeDetail> YVQuestionToolbar::recordForAction(const std::shared_ptr<YVQuestionToolbarHost>& host) {
    // The practice screen checks the network first; the timed ones only when
    // they hold questions.
    if (screen_ == Screen::Practice && !networkIsReachable(host)) return nullptr;
    // An empty timed screen returns before the network check, so it shows no alert.
    const std::size_t count = host->toolbarQuestionCount();
    if (count == 0) return nullptr;
    if (screen_ != Screen::Practice && !networkIsReachable(host)) return nullptr;
    // An index past the list is pulled back in: with 20 questions and index 25, practice goes to 0
    // and the timed screens go to 19.
    if (host->toolbarCurrentIndex() >= count) host->setToolbarCurrentIndex(screen_ == Screen::Practice ? 0 : count - 1);
    auto record = host->toolbarQuestionAt(host->toolbarCurrentIndex());
    // A record without a question id stops every action; on the timed screens this includes the
    // answer card, pause and hand-in.
    if (!record || !hasQuestionId(*record)) return nullptr;
    return record;
}

// Resumes the host's timer for any button of any alert this toolbar delegates.
void YVQuestionToolbar::alertView_didDismissWithButtonIndex(const std::shared_ptr<ui::AlertView>&, long) {
    if (auto host = host_.lock()) host->resumeTimer();
}

void YVQuestionToolbar::act(long tag, const std::shared_ptr<YVQuestionToolbarHost>& host,
                            const std::shared_ptr<YVXingCeDetail>& record) {
    if (screen_ == Screen::Practice) {
        switch (tag) {
        case 1: openNoteEditor(host, *record, false); return;
        case 2: favourite(host, *record); return;
        case 3: host->showProgressPanel(); return;
        case 4: share(host, record); return;
        case 5: openNoteEditor(host, *record, true); return;
        // Tag 6 acts only over the wrong-question book; elsewhere it does nothing.
        case 6:
            if (host->isFromCuoTiBen()) removeFromWrongBook(host, *record);
            return;
        default: return;
        }
    }
    switch (tag) {
    case 1: host->showAnswerCard(); return;
    case 2: togglePause(host); return;
    case 3: host->readyJiaojuan(); return;
    case 4: openNoteEditor(host, *record, false); return;
    case 5: toggleMoreView(); return;
    case 6: favourite(host, *record); return;
    case 7: share(host, record); return;
    case 8: openNoteEditor(host, *record, true); return;
    default: return;
    }
}

void YVQuestionToolbar::openNoteEditor(const std::shared_ptr<YVQuestionToolbarHost>& host, const YVXingCeDetail& record,
                                       bool isCorr) {
    auto navigation = navigationOf(host);
    if (!navigation) return;
    // The scene must be a YVNotesViewController, or nothing opens.
    auto editor = std::dynamic_pointer_cast<YVNotesViewController>(qxu::instantiateScene("Main", "stoayboardId_Note"));
    if (!editor) return;
    // The practice screen's error report goes without a back-pointer: a
    // report changes nothing the screen shows.
    if (!isCorr || screen_ != Screen::Practice) {
        std::weak_ptr<YVOneQuestionLoader> back = host;
        if (screen_ == Screen::Practice) editor->setLianxiDetailVC(back);
        if (screen_ == Screen::Test) editor->setCeshiDetailVC(back);
        if (screen_ == Screen::Paper) editor->setKaoshiDetailVC(back);
    }
    editor->setIsCorr(isCorr);
    editor->setModuleId(moduleId());
    editor->setQuestionId(textOf(record.questionId));
    editor->setType("0");
    // Only a note carries its existing text and id (empty for a new note), and only practice
    // carries the candidate's choice; an error report sends neither.
    if (!isCorr) {
        editor->setNoteString(record.note1 ? textOf(record.note1->note) : std::string());
        editor->setNoteID(record.note1 ? textOf(record.note1->id1) : std::string());
        if (screen_ == Screen::Practice) editor->setChoice(textOf(record.userChoice));
    }
    navigation->pushViewController(editor, true);
}

void YVQuestionToolbar::favourite(const std::shared_ptr<YVQuestionToolbarHost>& host, const YVXingCeDetail& record) {
    const std::string questionId = textOf(record.questionId);
    const bool paper = screen_ == Screen::Paper;
    const bool cancel = isFavourite(record);
    // Adding while the setting ISEnableChooseCollectField is 1 opens the folder chooser instead of
    // posting; a cancel always posts.
    if (!cancel && fnd::UserDefaults::standard().integerForKey("ISEnableChooseCollectField") == 1) {
        openFolderChooser(host, questionId);
        return;
    }
    fnd::Dictionary parameters{{"typ", "0"}, {"questionId", questionId}, {"moduleId", moduleId()}};
    // record.remember is set here, since cancel means isFavourite found it. A cancel names the
    // remember record by its id; an add sends an empty favoriteId.
    if (cancel) parameters.set("id", textOf(record.remember->id1));
    else parameters.set("favoriteId", "");
    // Only the paper screen keeps touches off while the request is out.
    if (paper) ui::StatusHUD::showWithStatus("加载中...", ui::StatusHUD::MaskType::Clear);
    std::weak_ptr<YVQuestionToolbarHost> weakHost = host;
    YVAccountRequest::postOldStyle(
        "remember/addOrCancelReme", fnd::Value(parameters),
        [weakHost, questionId, cancel](long long respCode, const std::string& respDesc) {
            if (respCode != 0) {
                ui::StatusHUD::showErrorWithStatus(respDesc);
                return;
            }
            // A cancel shows its own text and an add shows the server's; then the host reads the
            // question again by its id.
            ui::StatusHUD::showSuccessWithStatus(cancel ? "取消收藏！" : respDesc);
            if (auto host = weakHost.lock()) host->loadOneQuestion(questionId);
        },
        [paper, cancel](const net::ErrorPtr&) {
            // Only the paper screen, which put up a waiting HUD, reports a transport failure; the
            // other screens stay silent.
            if (paper) ui::StatusHUD::showErrorWithStatus(cancel ? "取消收藏失败！" : "收藏失败");
        });
}

void YVQuestionToolbar::openFolderChooser(const std::shared_ptr<YVQuestionToolbarHost>& host,
                                          const std::string& questionId) {
    auto navigation = navigationOf(host);
    if (!navigation) return;
    auto chooser =
        std::dynamic_pointer_cast<YVCollectViewController>(qxu::instantiateScene("Main", "stoayboardId_collect"));
    if (!chooser) return;
    std::weak_ptr<YVOneQuestionLoader> back = host;
    if (screen_ == Screen::Practice) chooser->setLianxiDetailVC(back);
    if (screen_ == Screen::Test) chooser->setCeshiDetailVC(back);
    if (screen_ == Screen::Paper) chooser->setKaoshiDetailVC(back);
    chooser->setTyp("0");
    chooser->setQuestionId(questionId);
    chooser->setModuleId(moduleId());
    navigation->pushViewController(chooser, true);
}

std::shared_ptr<ui::NavigationController> YVQuestionToolbar::navigationOf(
    const std::shared_ptr<YVQuestionToolbarHost>& host) {
    // Null when the host has no screen or the screen is not on a navigation stack.
    auto screen = host->toolbarScreen();
    return screen ? screen->navigationController() : nullptr;
}

void YVQuestionToolbar::share(const std::shared_ptr<YVQuestionToolbarHost>& host,
                              const std::shared_ptr<YVXingCeDetail>& record) {
    // The timed screens' countdown stands while the picker is up; it comes
    // back in questionShareDidEnd, whichever way the share ends.
    if (screen_ != Screen::Practice) host->stopTimer();
    // One share helper is made on first use and kept; its screen kind comes from this toolbar's
    // screen.
    if (!share_) {
        share_ = std::make_shared<YVQuestionShare>(
            screen_ == Screen::Practice ? YVQuestionShare::Screen::Practice : YVQuestionShare::Screen::Timed,
            std::static_pointer_cast<YVQuestionToolbar>(shared_from_this()));
    }
    share_->open(record);
}

std::shared_ptr<ui::ViewController> YVQuestionToolbar::sharePresentingScreen() {
    auto host = host_.lock();
    return host ? host->toolbarScreen() : nullptr;
}

void YVQuestionToolbar::questionShareDidEnd() {
    if (screen_ == Screen::Practice) return;  // the practice clock was never stopped for a share
    if (auto host = host_.lock()) host->resumeTimer();
}

void YVQuestionToolbar::togglePause(const std::shared_ptr<YVQuestionToolbarHost>& host) {
    // Flips the host's pause flag. Pausing stops the timer; resuming restarts it with
    // startTheBackgroundJob rather than resumeTimer. Either way the current page is rebuilt, and
    // the analytics event names tell a paper from a test.
    const bool paused = !host->isPause();
    host->setIsPause(paused);
    auto& analytics = services::AnalyticsService::shared();
    const bool paper = screen_ == Screen::Paper;
    if (paused) {
        analytics.event(paper ? "Exam_stop" : "test_stop");
        showPauseState(true);
        host->stopTimer();
    } else {
        analytics.event(paper ? "Exam_restart" : "test_restart");
        showPauseState(false);
        host->startTheBackgroundJob();
    }
    host->reloadCurrentPage();
}

void YVQuestionToolbar::toggleMoreView() {
    // Nothing happens before the timed bar has been built.
    if (moreView_) moreView_->setHidden(!moreView_->isHidden());
}

void YVQuestionToolbar::removeFromWrongBook(const std::shared_ptr<YVQuestionToolbarHost>& host,
                                            const YVXingCeDetail& record) {
    // The id is captured by value, so the reply does not depend on the record reference.
    const fnd::Value removedId = record.questionId;
    std::weak_ptr<YVQuestionToolbarHost> weakHost = host;
    auto weakToolbar =
        std::weak_ptr<YVQuestionToolbar>(std::static_pointer_cast<YVQuestionToolbar>(shared_from_this()));
    YVAccountRequest::postOldStyle(
        "wrong/remove", fnd::Value(fnd::Dictionary{{"questionId", textOf(removedId)}}),
        [weakHost, weakToolbar, removedId](long long respCode, const std::string& respDesc) {
            auto host = weakHost.lock();
            // A refusal shows the server's text, or "删除失败！" when there is none, and reloads the
            // list; a transport failure only shows "删除失败！".
            if (respCode != 0) {
                ui::StatusHUD::showErrorWithStatus(respDesc.empty() ? "删除失败！" : respDesc);
                if (host) host->reloadQuestionList();
                return;
            }
            ui::StatusHUD::showSuccessWithStatus("删除成功！");
            auto toolbar = weakToolbar.lock();
            // The list is trimmed only while both the host and this toolbar still exist.
            if (host && toolbar) toolbar->questionRemoved(*host, removedId);
        },
        [](const net::ErrorPtr&) { ui::StatusHUD::showErrorWithStatus("删除失败！"); });
}

void YVQuestionToolbar::questionRemoved(YVQuestionToolbarHost& host, const fnd::Value& removedId) {
    // Keeps every slot whose question id differs, as an integer, from the removed one; empty slots
    // are kept too.
    std::vector<std::shared_ptr<YVXingCeDetail>> kept;
    for (std::size_t i = 0; i < host.toolbarQuestionCount(); ++i) {
        auto slot = host.toolbarQuestionAt(i);
        if (slot && slot->questionId.integerValue() == removedId.integerValue()) continue;
        kept.push_back(std::move(slot));
    }
    const std::size_t remaining = kept.size();
    host.replaceQuestionSlots(std::move(kept));
    // With no question left, the screen leaves.
    if (remaining == 0) {
        auto screen = host.toolbarScreen();
        if (auto navigation = screen ? screen->navigationController() : nullptr)
            navigation->popViewControllerAnimated(true);
        return;
    }
    // The removed question may have been the last one: both the page shown
    // and the current position stay inside the shorter list.
    const std::size_t page = std::min(host.visiblePageIndex(), remaining - 1);
    // Example: with 5 questions left, visible page 5 and index 5, the page becomes 4 and the index
    // 4; an index still inside the list is kept.
    if (host.toolbarCurrentIndex() >= remaining) host.setToolbarCurrentIndex(page);
    tubiaoShowWithIndex(page);
    auto shown = host.toolbarQuestionAt(page);
    // A loaded question (non-zero id) on the page shown ends the work here.
    if (shown && shown->questionId.integerValue() != 0) return;
    // The page now on screen has not been loaded yet.
    host.reloadPageTable();
    // The list's pages hold ten questions each: index 23 reloads page 3.
    host.setCurrentPage(static_cast<long>(host.toolbarCurrentIndex() / 10 + 1));
    host.reloadQuestionList();
    ui::StatusHUD::showWithStatus("加载中", ui::StatusHUD::MaskType::Clear);
}

// Practice only: opens the lesson for the current question's first category, as module "5", with
// the screen's title. An out-of-range index goes to 0, and a question without categories opens
// nothing.
void YVQuestionToolbar::jiangjie() {
    auto host = host_.lock();
    if (!host || screen_ != Screen::Practice) return;
    const std::size_t count = host->toolbarQuestionCount();
    if (count == 0) return;
    if (host->toolbarCurrentIndex() >= count) host->setToolbarCurrentIndex(0);
    auto record = host->toolbarQuestionAt(host->toolbarCurrentIndex());
    if (!record || !record->categoryIds.isArray() || record->categoryIds.array().empty()) return;
    auto screen = host->toolbarScreen();
    auto navigation = screen ? screen->navigationController() : nullptr;
    if (!navigation) return;
    auto lessons = std::dynamic_pointer_cast<YVKaoDianJiangJieDetailViewController>(
        qxu::instantiateScene("Main", "YVKaoDianJiangJieDetailViewController"));
    if (!lessons) return;
    lessons->setCategoryIds(fnd::Value::array({record->categoryIds.array().front()}));
    lessons->setTitleName(screen->title);
    lessons->setIsfromLianxi(true);
    lessons->setModuleId("5");
    navigation->pushViewController(lessons, true);
}
