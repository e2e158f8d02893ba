// What a candidate can do with the question on screen, whatever screen shows
// it: write a note, file or drop a favourite, share it, report an error,
// remove it from the wrong-question book, open its lessons. A question screen
// owns one, answers its host (`YVQuestionActionsHost`) and wires the buttons
// of its bars to these calls; the screen's own buttons (answer card, pause,
// hand-in, progress) stay the screen's.
//
// Screens that show an item their own way (a lesson's pages, the single
// lesson, the note detail, the mock analyses) name it as an `Item` and call
// the item's forms of the same actions: the note and error-report editor,
// the folder chooser, and the favourite (cancel, chooser or add, with the
// one "remember/addOrCancelReme" request or the screen's own).
//
// Every action but the lessons first checks the network: offline it shows
// "网络君走了,亲" and stops the screen's clock until the alert goes. It then
// acts on the host's question on screen, and on nothing when that has no
// question id. Where screens differ, their `Rules` say so.
//
// What the server's answer to a favourite or a note left is the host's at
// once (`studyRecordChanged`): an accepted add's id lights the star, an
// accepted cancel puts it out, an accepted note is what was sent; the host
// then reads the question again (`loadOneQuestion`) for what else it holds,
// and after a refusal too, which may show its record was stale. Where the
// answer did not say (a refusal, no reply, no id), the record may be stale:
// the next 收藏 or 笔记 reads the question first and acts on what it says.
// A favourite and a removal from the wrong-question book go one at a time:
// while one is out, a tap on its button sends nothing (its request would
// act on the record as it was before the first: a second add or cancel is
// refused, a second removal of the same question too). Once its answer has
// come the button is free again, while the question is read again: the
// host drops a reading that lands after a newer change was answered
// (`ReadingOrder`), so the tap acts on what the last answer said.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/OneSendAtATime.h"
#include "core/ServerAnswer.h"
#include "core/YVStudyRecordChange.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "questions/records/YVXingCeDetail.h"
#include "questions/toolbar/YVQuestionActionsHost.h"
#include "questions/toolbar/YVQuestionShare.h"
#include "questions/toolbar/YVStudyRecordOpeners.h"

namespace ui {
class NavigationController;
}

class YVQuestionActions : public fnd::Object, public ui::AlertViewDelegate, public YVQuestionShareHost {
public:
    struct Rules {
        // Sent with favourites, notes and error reports ("1" practice, "2" test, the paper's own).
        std::string moduleId;
        // The share's result texts.
        YVQuestionShare::Screen shareTexts = YVQuestionShare::Screen::Practice;
        // The offline alert shows even when the screen holds no question (practice).
        bool offlineAlertWithoutQuestion = false;
        // The clock stands while the share picker is up (timed screens).
        bool clockStandsForShare = false;
        // The note editor gets the question's choice (practice).
        bool noteCarriesChoice = false;
        // A favourite shows "加载中..." and keeps touches off while it is out,
        // and says when it failed (paper).
        bool favouriteShowsProgress = false;
        // The note editor's and folder chooser's back-pointer slot for this
        // screen (practice, test or paper), refreshed once they have saved.
        YVStudyRecordOpeners::QuestionSlot backPointer = &YVStudyRecordOpeners::setLianxiDetailVC;
        // The error-report editor is told the screen too (test and paper:
        // it names their analytics pages); practice opens it without.
        bool errorReportNamesScreen = false;
        // The report analysis of a timed paper (true) or of a test: the
        // editor and the chooser name their analytics pages after it.
        bool isKaoShi = false;
    };

    static constexpr const char* kQuestionTyp = "0";
    static constexpr const char* kLessonTyp = "1";

    // What an action acts on, as the study records name it.
    struct Item {
        // "0" a question, "1" an exam-point lesson.
        std::string typ = kQuestionTyp;
        std::string id;
        std::string moduleId;
        // The note the editor shows and its id (a note, not an error report).
        std::string note;
        std::string noteId;
        // The choice the note editor gets, where the screen gives one.
        std::optional<std::string> choice;
        // Whether it is a favourite, and the favourite record's id.
        bool favourite = false;
        std::string rememberId;
        // The item's favourite or note may be stale (`YVRemember::mayBeStale`,
        // `YVNote::mayBeStale`): the screen reads the item before acting.
        bool favouriteMayBeStale = false;
        bool noteMayBeStale = false;
    };

    // How the editor and the chooser come back to the screen once the
    // server accepted: its slot among their openers (refreshed and naming
    // the analytics page), a callback, either or both.
    struct Comeback {
        std::function<void(YVStudyRecordOpeners&)> slot;
        std::function<void()> callback;
        // Told what the save left (a screen that holds the item's records
        // its own way, without a slot).
        std::function<void(const YVStudyRecordChange&)> changed;
    };

    // The favourite request a screen sends: `cancel` drops the favourite,
    // else the item goes to the default folder.
    using FavouriteSend = std::function<void(bool cancel)>;

    static std::shared_ptr<YVQuestionActions> make(Rules rules, const std::shared_ptr<YVQuestionActionsHost>& host);
    // Actions without a host, for a screen that names its items itself.
    static std::shared_ptr<YVQuestionActions> forItems();

    // The note editor for the question's note (the question read first
    // when its note may be stale).
    void note();
    // The error-report editor.
    void reportError();
    // Drops a favourite, or files the question: in the folder the candidate
    // chooses when the settings say so ("ISEnableChooseCollectField" 1),
    // else in the default folder. A favourite that may be stale is read
    // first, and acted on as the reading says.
    void favourite();
    // The share picker for the question.
    void share();
    // "wrong/remove": `removed` gets the question id once the server accepted;
    // a refusal shows its text and calls `refused`. Both run only while the
    // caller that bound them lives. Nothing while a removal is out. An
    // answer dropped with its login session frees the button and does nothing else.
    void removeFromWrongBook(std::function<void(const fnd::Value& removedId)> removed, std::function<void()> refused);
    // The exam-point lessons of the question's first category (no network check).
    void openLessons();

    // --- the item's forms

    // The exam-point lessons of the first of the categories, titled
    // `titleName` (no network check). False, opening nothing, when there is
    // no category; the screen says so its own way.
    bool openLessonsOf(const fnd::Value& categoryIds, const std::string& titleName,
                       const std::shared_ptr<ui::NavigationController>& navigation);

    // The note editor (`isCorr`: the error-report editor) for the item,
    // pushed on the navigation; nothing without one.
    void openEditor(const Item& item, bool isCorr, const Comeback& comeback,
                    const std::shared_ptr<ui::NavigationController>& navigation);
    // The favourite-folder chooser for the item, pushed on the navigation.
    void openFolderChooser(const Item& item, const Comeback& comeback,
                           const std::shared_ptr<ui::NavigationController>& navigation);
    // A favourite is cancelled through `send`; an item that is none goes to
    // the chooser when the settings say so ("ISEnableChooseCollectField" 1),
    // else to the default folder through `send`.
    void favourite(const Item& item, const Comeback& chooserComeback,
                   const std::shared_ptr<ui::NavigationController>& navigation, const FavouriteSend& send);
    // "remember/addOrCancelReme" for the item: an add names it by its kind
    // ("questionId" or, for a lesson, "resolveId") with an empty
    // "favoriteId" (the default folder); a cancel names it as "questionId"
    // and the favourite record as "id". `done` gets the answer, a refusal
    // and a transport failure included; the next favourite may go from
    // then on. False when nothing was sent (one is out).
    using FavouriteDone = std::function<void(const ServerAnswer&)>;
    bool sendFavourite(const Item& item, FavouriteDone done);
    bool favouriteInFlight() const { return favourites_.isOut(); }
    // The request's "data" object, keys in a fixed order.
    static fnd::Value favouriteParameters(const Item& item);
    // Whether the server accepted; a refusal shows the server's "respDesc"
    // as an error, a transport failure (logged already) shows nothing.
    static bool favouriteAccepted(const ServerAnswer& answer);

    // A screen's own button (answer card, pause, hand-in, progress, …) behind
    // the same entry checks: `action` runs only when there is a question to
    // act on, after the network check.
    std::function<void()> guarded(std::function<void()> action);

    static bool hasNote(const YVXingCeDetail& record);
    static bool isFavourite(const YVXingCeDetail& record);

    const Rules& rules() const { return rules_; }
    // The share of the question on screen (made at the first share).
    const std::shared_ptr<YVQuestionShare>& questionShare() const { return share_; }

    void alertView_didDismissWithButtonIndex(const std::shared_ptr<ui::AlertView>& alertView,
                                             long buttonIndex) override;
    std::shared_ptr<ui::ViewController> sharePresentingScreen() override;
    void questionShareDidEnd() override;

    YVQuestionActions(Rules rules, const std::shared_ptr<YVQuestionActionsHost>& host);

    // Reads the item before a tap acts on it (its favourite or note may be
    // stale): `reading` sends the reading and calls back whether the item was
    // read, then `then` runs, or `notRead` is said. One reading at a time,
    // under "加载中...".
    void readFirst(const std::function<void(std::function<void(bool read)>)>& reading, const char* notRead,
                   std::function<void()> then);
    // What a reading first says when it could not be read.
    static constexpr const char* kFavouriteNotRead = "未能确认收藏状态，请稍后再试";
    static constexpr const char* kNoteNotRead = "未能读取笔记，请稍后再试";

private:
    // The network check, then the question to act on: nothing when offline,
    // without a question or without a question id.
    YVXingCeDetailPtr questionToActOn(const std::shared_ptr<YVQuestionActionsHost>& host);
    bool networkIsReachable(YVQuestionActionsHost& host);
    // The host's question as an item, and the way back to the host's screen.
    Item itemOf(const YVXingCeDetail& record) const;
    Comeback hostComeback(const std::shared_ptr<YVQuestionActionsHost>& host) const;
    static std::shared_ptr<ui::NavigationController> navigationOf(const std::shared_ptr<YVQuestionActionsHost>& host);
    void sendHostFavourite(const std::shared_ptr<YVQuestionActionsHost>& host, const Item& item, bool cancel);
    // The actions on the question on screen, `readFirst` when its record may be stale.
    void favouriteOnScreen(bool readFirst);
    void noteOnScreen(bool readFirst);
    // Reads the question, then runs `then` if it was read and is still the
    // one on screen; else says `notRead`. One reading at a time.
    void readQuestionFirst(const std::shared_ptr<YVQuestionActionsHost>& host, const std::string& questionId,
                           const char* notRead, std::function<void()> then);

    Rules rules_;
    std::weak_ptr<YVQuestionActionsHost> host_;
    std::shared_ptr<YVQuestionShare> share_;
    // Each request in flight holds its pass, whether or not these actions live.
    OneSendAtATime favourites_;
    OneSendAtATime removals_;
    OneSendAtATime readingsFirst_;
};
