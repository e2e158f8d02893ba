#include "records/YVFuXiNoteDetailViewController.h"

#include "core/QXSystemConfig.h"
#include "core/ServerRequest.h"
#include "core/TextFields.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TargetAction.h"
#include "questions/pages/YVDaTiNoAnswerView.h"
#include "questions/pages/YVXuanXiangView.h"

QD_REGISTER_UI_CLASS(YVFuXiNoteDetailViewController);

void YVFuXiNoteDetailViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    title = titleName;
    navigationItem()->title = titleName;
    lessonsItem = ui::BarButtonItem::withTitle(
        "讲解", ui::BarButtonItemStyle::Plain,
        ui::TargetAction::block(fnd::bindToOwner<const fnd::ObjectPtr&>(this, &YVFuXiNoteDetailViewController::lianxi),
                                "lianxi:"));
    lessonsItem->accessibilityIdentifier = "noteDetailLessons";
    lessonsItem->enabled = false;
    navigationItem()->setRightBarButtonItem(lessonsItem);
    bottomView = YVRecordBar::make(self<YVFuXiNoteDetailViewController>());
    if (bottomView) bottomView->placeAlongBottom(view());
    share = std::make_shared<YVRecordShare>(weakSelf<YVFuXiNoteDetailViewController>());
    if (!detail) {
        loadData();
        return;
    }
    // Later reloads (after a note or a favourite) ask by the record's id.
    questionId = detailQuestionId();
    createUI();
}

bool YVFuXiNoteDetailViewController::isAnswerable() const { return fnd::Value(reqType).integerValue() == 1; }

std::string YVFuXiNoteDetailViewController::detailQuestionId() const {
    return detail ? textfields::textOrEmpty(detail->questionId) : std::string();
}

// ---- loading -------------------------------------------------------------------------------

void YVFuXiNoteDetailViewController::loadData() {
    if (lessonsItem) lessonsItem->enabled = false;
    ServerRequest{"question/getOne", fnd::Dictionary{{"questionId", questionId}}, ServerRequest::Road::OldStyle,
                  ServerRequest::Data::Dictionary}
        .send(this, &YVFuXiNoteDetailViewController::questionArrived);
}

void YVFuXiNoteDetailViewController::questionArrived(const ServerAnswer& answer) {
    favouriteReloading_ = false;
    // A refusal leaves the page as it was (the request helper has had its
    // say on the code); a transport failure was logged.
    if (!answer) return;
    detail = YVXingCeDetail::withDict(answer->data());
    createUI();
}

// ---- building ------------------------------------------------------------------------------

void YVFuXiNoteDetailViewController::removePage() {
    auto scroll = scrollview.lock();
    if (!scroll) return;
    for (const auto& subview : scroll->subviews()) {
        if (std::dynamic_pointer_cast<YVXuanXiangView>(subview) ||
            std::dynamic_pointer_cast<YVDaTiNoAnswerView>(subview))
            subview->removeFromSuperview();
    }
}

void YVFuXiNoteDetailViewController::createUI() {
    if (!detail) return;
    removePage();
    auto scroll = scrollview.lock();
    const ui::Rect frame{0, 0, ui::Screen::mainScreen().bounds().width(), kPageHeight};
    if (scroll && isAnswerable()) {
        auto page = std::make_shared<YVXuanXiangView>(frame);
        scroll->addSubview(page);
        page->setValueForYVXuanXiangView(detail, scroll, 1, 0);
    } else if (scroll) {
        auto page = std::make_shared<YVDaTiNoAnswerView>(frame);
        scroll->addSubview(page);
        page->setValueForYVXuanXiangView(detail, scroll, 1, 0);
    }
    if (bottomView) {
        bottomView->setNoteLit(detail->note1 && detail->note1->hasNote());
        bottomView->setFavouriteLit(detail->remember && detail->remember->isFavourite());
    }
    if (lessonsItem) lessonsItem->enabled = true;
}

// ---- the bar -------------------------------------------------------------------------------

bool YVFuXiNoteDetailViewController::recordBarHasItem(const YVRecordBar&) { return detail != nullptr; }

void YVFuXiNoteDetailViewController::recordBar_didChooseAction(YVRecordBar&, Action action) {
    switch (action) {
    case Action::Note: openEditor(false); break;
    case Action::ErrorReport: openEditor(true); break;
    case Action::Favourite: toggleFavourite(); break;
    case Action::Share:
        share->open(YVRecordShare::questionContent(*detail, QXSystemConfig::sharedQXSystemConfig()->HomeUrl()));
        break;
    }
}

YVQuestionActions::Item YVFuXiNoteDetailViewController::item() const {
    YVQuestionActions::Item item;
    item.id = detailQuestionId();
    item.moduleId = kModuleId;
    if (detail->note1) {
        item.note = textfields::textOrEmpty(detail->note1->note);
        item.noteId = textfields::textOrEmpty(detail->note1->id1);
    }
    item.favourite = detail->remember && detail->remember->isFavourite();
    if (detail->remember) item.rememberId = textfields::textOrEmpty(detail->remember->id1);
    return item;
}

YVQuestionActions::Comeback YVFuXiNoteDetailViewController::comeback() {
    // The editor and the chooser read the question again here.
    return {
        [self = self<YVFuXiNoteDetailViewController>()](YVStudyRecordOpeners& opener) { opener.setFuxiNoteVC(self); },
        nullptr};
}

void YVFuXiNoteDetailViewController::openEditor(bool isCorr) {
    // An error report does not change the page: the editor gets no way back.
    actions_->openEditor(item(), isCorr, isCorr ? YVQuestionActions::Comeback{} : comeback(), navigationController());
}

void YVFuXiNoteDetailViewController::toggleFavourite() {
    if (favouriteReloading_) return;
    const auto question = item();
    actions_->favourite(question, comeback(), navigationController(), [this, &question](bool cancel) {
        actions_->sendFavourite(question, fnd::bindToOwner<const ServerAnswer&>(
                                              this, cancel ? &YVFuXiNoteDetailViewController::favouriteCancelled
                                                           : &YVFuXiNoteDetailViewController::favouriteAdded));
    });
}

void YVFuXiNoteDetailViewController::favouriteAdded(const ServerAnswer& answer) {
    if (!YVQuestionActions::favouriteAccepted(answer)) return;
    // The question read again carries the new favourite record.
    favouriteReloading_ = true;
    loadData();
}

void YVFuXiNoteDetailViewController::favouriteCancelled(const ServerAnswer& answer) {
    if (!YVQuestionActions::favouriteAccepted(answer)) return;
    if (detail) detail->remember = std::make_shared<YVRemember>();
    if (bottomView) bottomView->setFavouriteLit(false);
}

// ---- the lessons -------------------------------------------------------------------------

void YVFuXiNoteDetailViewController::lianxi(const fnd::ObjectPtr&) {
    auto navigation = navigationController();
    if (!detail || !navigation) return;
    if (!actions_->openLessonsOf(detail->categoryIds, "", navigation))
        ui::StatusHUD::showSuccessWithStatus(kNoCategoryText);
}
