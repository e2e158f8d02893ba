// What the single lesson page (YVFuXiJiangjieViewController) and the note
// detail of one question (YVFuXiNoteDetailViewController) do alike with the
// one item they show, a record of class Record with a favourite record
// (`remember`): the item handed over (`setDetail`, nothing asked) or read
// by the screen; the record bar along the bottom and the share; and the
// bar's note, error report and favourite through YVQuestionActions' item
// forms. The editor gets the screen's way back for a note, none for an
// error report (it does not change the page). A favourite filed makes the
// screen read its item again (`loadData`), and until that arrives
// (`favouriteReloadEnded`) the favourite button sends nothing, as the item
// still reads as no favourite; a favourite dropped clears the record's
// favourite at once.
#pragma once

#include <memory>

#include "core/ServerAnswer.h"
#include "core/YVPageDataLoader.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/ViewController.h"
#include "questions/records/YVRemember.h"
#include "questions/toolbar/YVQuestionActions.h"
#include "records/YVRecordBar.h"
#include "records/YVRecordShare.h"

template <class Record>
class YVRecordItemScreen : public ui::ViewController, public YVPageDataLoader, public YVRecordBarDelegate {
public:
    void setDetail(std::shared_ptr<Record> value) { detail = std::move(value); }

    bool recordBarHasItem(const YVRecordBar&) override { return detail != nullptr; }
    void recordBar_didChooseAction(YVRecordBar&, Action action) override {
        switch (action) {
        case Action::Note: openEditor(false); break;
        case Action::ErrorReport: openEditor(true); break;
        case Action::Favourite: toggleFavourite(); break;
        case Action::Share: shareDetail(); break;
        }
    }

    std::shared_ptr<Record> detail;
    std::shared_ptr<YVRecordBar> bottomView;
    std::shared_ptr<YVRecordShare> share;

protected:
    // The bar along the bottom of the view, and the share; from viewDidLoad.
    void placeBarAndShare() {
        bottomView = YVRecordBar::make(this->template self<YVRecordItemScreen>());
        if (bottomView) bottomView->placeAlongBottom(view());
        share = std::make_shared<YVRecordShare>(this->template weakSelf<ui::ViewController>());
    }
    // The item read again has arrived (or failed): the favourite button acts again.
    void favouriteReloadEnded() { favouriteReloading_ = false; }

    // The item as the actions name it, and the editor's and chooser's way back to the screen.
    virtual YVQuestionActions::Item item() const = 0;
    virtual YVQuestionActions::Comeback comeback() = 0;
    virtual void shareDetail() = 0;
    // The server filed the favourite; the item is read again next.
    virtual void favouriteFiled(const ServerAnswer&) {}

    std::shared_ptr<YVQuestionActions> actions = YVQuestionActions::forItems();

private:
    void openEditor(bool isCorr) {
        actions->openEditor(item(), isCorr, isCorr ? YVQuestionActions::Comeback{} : comeback(),
                            navigationController());
    }

    void toggleFavourite() {
        if (favouriteReloading_) return;
        const auto shown = item();
        actions->favourite(shown, comeback(), navigationController(), [this, &shown](bool cancel) {
            // The favourite's pass lands with the answer: from there on the
            // flag keeps the button still until the item has been read again.
            actions->sendFavourite(shown, fnd::bindToOwner<const ServerAnswer&, OneSendAtATime::PassPtr>(
                                              this, [this, cancel](const ServerAnswer& answer, const auto&) {
                                                  if (cancel) favouriteCancelled(answer);
                                                  else favouriteAdded(answer);
                                              }));
        });
    }

    void favouriteAdded(const ServerAnswer& answer) {
        if (!YVQuestionActions::favouriteAccepted(answer)) return;
        favouriteFiled(answer);
        // The item read again carries the new favourite record.
        favouriteReloading_ = true;
        loadData();
    }

    void favouriteCancelled(const ServerAnswer& answer) {
        if (!YVQuestionActions::favouriteAccepted(answer)) return;
        if (detail) detail->remember = std::make_shared<YVRemember>();
        if (bottomView) bottomView->setFavouriteLit(false);
    }

    bool favouriteReloading_ = false;
};
