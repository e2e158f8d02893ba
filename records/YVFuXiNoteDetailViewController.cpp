#include "records/YVFuXiNoteDetailViewController.h"

#include "core/QXSystemConfig.h"
#include "core/ScreenFactory.h"
#include "core/ServerRequest.h"
#include "core/TextFields.h"
#include "core/YVFolderChoice.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TargetAction.h"
#include "questions/pages/YVDaTiNoAnswerView.h"
#include "questions/pages/YVXuanXiangView.h"
#include "questions/toolbar/YVFolderChooserPage.h"
#include "questions/toolbar/YVLessonsPage.h"
#include "questions/toolbar/YVNoteEditorPage.h"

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

void YVFuXiNoteDetailViewController::openEditor(bool isCorr) {
    auto screen = screens::instantiateScene("Main", "stoayboardId_Note");
    auto* editor = dynamic_cast<YVNoteEditorPage*>(screen.get());
    auto navigation = navigationController();
    if (!editor || !navigation) return;
    // An error report does not change the page: the editor gets no way back.
    if (!isCorr) editor->setFuxiNoteVC(self<YVFuXiNoteDetailViewController>());
    editor->setIsCorr(isCorr);
    editor->setModuleId(kModuleId);
    editor->setQuestionId(detailQuestionId());
    if (!isCorr && detail->note1) {
        editor->setNoteString(textfields::textOrEmpty(detail->note1->note));
        editor->setNoteID(textfields::textOrEmpty(detail->note1->id1));
    }
    editor->setType(YVRecordFavourite::kQuestionTyp);
    navigation->pushViewController(screen, true);
}

void YVFuXiNoteDetailViewController::toggleFavourite() {
    if (favouriteReloading_) return;
    if (detail->remember && detail->remember->isFavourite()) {
        favourite_->send({YVRecordFavourite::kQuestionTyp, detailQuestionId(), kModuleId,
                          textfields::textOrEmpty(detail->remember->id1)},
                         this, &YVFuXiNoteDetailViewController::favouriteCancelled);
        return;
    }
    if (YVFolderChoice::opensChooser()) {
        openChooser();
        return;
    }
    favourite_->send({YVRecordFavourite::kQuestionTyp, detailQuestionId(), kModuleId, ""}, this,
                     &YVFuXiNoteDetailViewController::favouriteAdded);
}

void YVFuXiNoteDetailViewController::openChooser() {
    auto screen = screens::instantiateScene("Main", "stoayboardId_collect");
    auto* chooser = dynamic_cast<YVFolderChooserPage*>(screen.get());
    auto navigation = navigationController();
    if (!chooser || !navigation) return;
    // The chooser files the favourite and reads the question again here.
    chooser->setFuxiNoteVC(self<YVFuXiNoteDetailViewController>());
    chooser->setTyp(YVRecordFavourite::kQuestionTyp);
    chooser->setQuestionId(detailQuestionId());
    chooser->setModuleId(kModuleId);
    navigation->pushViewController(screen, true);
}

void YVFuXiNoteDetailViewController::favouriteAdded(const ServerAnswer& answer) {
    if (!YVRecordFavourite::accepted(answer)) return;
    // The question read again carries the new favourite record.
    favouriteReloading_ = true;
    loadData();
}

void YVFuXiNoteDetailViewController::favouriteCancelled(const ServerAnswer& answer) {
    if (!YVRecordFavourite::accepted(answer)) return;
    if (detail) detail->remember = std::make_shared<YVRemember>();
    if (bottomView) bottomView->setFavouriteLit(false);
}

// ---- the lessons -------------------------------------------------------------------------

void YVFuXiNoteDetailViewController::lianxi(const fnd::ObjectPtr&) {
    auto navigation = navigationController();
    if (!detail || !navigation) return;
    const fnd::Value& ids = detail->categoryIds;
    if (!ids.isArray() || ids.array().empty()) {
        ui::StatusHUD::showSuccessWithStatus(kNoCategoryText);
        return;
    }
    auto screen = screens::instantiateScene("Main", "YVKaoDianJiangJieDetailViewController");
    auto* lessons = dynamic_cast<YVLessonsPage*>(screen.get());
    if (!lessons) return;
    lessons->setCategoryIds(fnd::Value(fnd::Array{ids.array().front()}));
    lessons->setTitleName("");
    lessons->setIsfromLianxi(true);
    lessons->setModuleId(kLessonsModuleId);
    navigation->pushViewController(screen, true);
}
