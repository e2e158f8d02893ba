// What the single lesson page (YVFuXiJiangjieViewController) and the note
// detail of one question (YVFuXiNoteDetailViewController) do alike with the
// one item they show, a record of class Record with a favourite record
// (`remember`) and a note: the item handed over (`setDetail`, nothing asked)
// or read by the screen; the record bar along the bottom and the share; and
// the bar's note, error report and favourite through YVQuestionActions' item
// forms. The editor gets the screen's way back for a note, none for an
// error report (it does not change the page).
//
// What the server's answer to a favourite or a note left is the item's at
// once (`studyRecordChanged`): filed under the answer's id, cancelled, the
// note as sent. A favourite filed or refused makes the screen read its item
// again (`loadData`); the buttons stay free meanwhile, and a reading sent
// before a newer change was answered, or older than one already taken, is
// dropped when it lands (`readingSent`, `takesReading`). Where the answer
// did not say, the item's favourite or note may be stale: the next tap
// reads the item first and acts on what it says.
//
// Kept under a login (重新登录) into another session, the screen reads its
// item again once it shows (`readsForNewSessions`): the note and the
// favourite it shows were the session before's.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/ReadingOrder.h"
#include "core/ServerAnswer.h"
#include "core/SessionReader.h"
#include "core/YVPageDataLoader.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/ViewController.h"
#include "questions/records/YVRemember.h"
#include "questions/toolbar/YVQuestionActions.h"
#include "records/YVRecordBar.h"
#include "records/YVRecordShare.h"

template <class Record>
class YVRecordItemScreen : public ui::ViewController, public YVPageDataLoader, public YVRecordBarDelegate {
public:
    void setDetail(std::shared_ptr<Record> value) { detail = std::move(value); }

    // What the server's answer to the item's favourite or note left, shown
    // at once; an answer about another item changes nothing.
    void studyRecordChanged(const std::string& itemId, const YVStudyRecordChange& change) override {
        if (!detail || fnd::Value(itemId).integerValue() != fnd::Value(item().id).integerValue()) return;
        if (change.accepted()) readings_.changeAnswered({});
        detail->takeChange(change);
        if (change.aboutTheNote()) createUI();
        else if (bottomView) bottomView->setFavouriteLit(detail->remember && detail->remember->isFavourite());
    }
    // The page and the bar's lights from `detail`.
    virtual void createUI() = 0;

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
    // Reads the item again (`loadData`) for each new login session; from viewDidLoad.
    void readsForNewSessions() {
        rereads_ = SessionReader::watch(this->template self<ui::ViewController>(),
                                        fnd::bindToOwner<>(this, [this] { loadData(); }));
    }
    // A reading of the item goes out now; whether it may be taken when it
    // lands (it reflects the latest change, and no newer reading was taken).
    ReadingOrder::Ticket readingSent() { return readings_.sending({}); }
    bool takesReading(const ReadingOrder::Ticket& sent) { return readings_.take(sent); }
    // The item read again has been handled, `read` when the page shows what
    // the server holds (it arrived, or it was dropped for a newer one): a tap
    // that waited for the reading acts on what it says (or says that it
    // could not be read).
    void itemReadAgain(bool read) {
        const Waiting waited = std::exchange(waiting_, Waiting::Nothing);
        if (waited == Waiting::Nothing) return;
        if (!read) {
            ui::StatusHUD::showErrorWithStatus(waited == Waiting::Note ? YVQuestionActions::kNoteNotRead
                                                                       : YVQuestionActions::kFavouriteNotRead);
            return;
        }
        if (ui::StatusHUD::currentKind() == ui::StatusHUD::Kind::Status) ui::StatusHUD::dismiss();
        if (waited == Waiting::Note) openEditor(false);
        else toggleFavourite();
    }

    // The item as the actions name it, and the editor's and chooser's way back to the screen.
    virtual YVQuestionActions::Item item() const = 0;
    virtual YVQuestionActions::Comeback comeback() = 0;
    virtual void shareDetail() = 0;
    // The server filed the favourite; the item is read again next.
    virtual void favouriteFiled(const ServerAnswer&) {}

    std::shared_ptr<YVQuestionActions> actions = YVQuestionActions::forItems();

private:
    // A tap that waits for the item to be read first.
    enum class Waiting { Nothing, Note, Favourite };

    void openEditor(bool isCorr) {
        if (!detail || waiting_ != Waiting::Nothing) return;
        // A note whose id is not known would be saved as a second note.
        if (!isCorr && item().noteMayBeStale) return readFirst(Waiting::Note);
        actions->openEditor(item(), isCorr, isCorr ? YVQuestionActions::Comeback{} : comeback(),
                            navigationController());
    }

    void toggleFavourite() {
        if (!detail || waiting_ != Waiting::Nothing) return;
        const auto shown = item();
        // Acting on a favourite that may be stale would send what was done already.
        if (shown.favouriteMayBeStale) return readFirst(Waiting::Favourite);
        actions->favourite(shown, comeback(), navigationController(), [this, &shown](bool cancel) {
            // The favourite's pass lands with the answer: the button is free
            // again while the item is read.
            actions->sendFavourite(shown, fnd::bindToOwner<const ServerAnswer&>(
                                              this, [this, cancel, id = shown.id](const ServerAnswer& answer) {
                                                  favouriteAnswered(answer, cancel, id);
                                              }));
        });
    }

    void favouriteAnswered(const ServerAnswer& answer, bool cancel, const std::string& itemId) {
        const bool accepted = YVQuestionActions::favouriteAccepted(answer);
        if (accepted && !cancel) favouriteFiled(answer);
        auto change = YVStudyRecordChange::ofFavourite(answer, cancel);
        if (!change) return;
        studyRecordChanged(itemId, *change);
        // An accepted cancel leaves nothing to read; an add is read again for
        // the rest of the new record, a refusal for what the server holds.
        if (!change->readAgain || (accepted && cancel)) return;
        loadData();
    }

    void readFirst(Waiting what) {
        waiting_ = what;
        ui::StatusHUD::showWithStatus("加载中...", ui::StatusHUD::MaskType::Clear);
        loadData();
    }

    Waiting waiting_ = Waiting::Nothing;
    ReadingOrder readings_;
    std::shared_ptr<SessionReader> rereads_;
};
