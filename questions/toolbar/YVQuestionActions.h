// What a candidate can do with the question on screen, whatever screen shows
// it: write a note, file or drop a favourite, share it, report an error,
// remove it from the wrong-question book, open its lessons. A question screen
// owns one, answers its host (`YVQuestionActionsHost`) and wires the buttons
// of its bars to these calls; the screen's own buttons (answer card, pause,
// hand-in, progress) stay the screen's.
//
// Every action but the lessons first checks the network: offline it shows
// "网络君走了,亲" and stops the screen's clock until the alert goes. It then
// acts on the host's question on screen, and on nothing when that has no
// question id. Where screens differ, their `Rules` say so.
//
// Favourites and notes change on the server, never in the record: once the
// server accepted, the host reads the question again (`loadOneQuestion`).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "questions/records/YVXingCeDetail.h"
#include "questions/toolbar/YVQuestionActionsHost.h"
#include "questions/toolbar/YVQuestionShare.h"
#include "questions/toolbar/YVStudyRecordOpeners.h"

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

    static std::shared_ptr<YVQuestionActions> make(Rules rules, const std::shared_ptr<YVQuestionActionsHost>& host);

    // The note editor for the question's note.
    void note();
    // The error-report editor.
    void reportError();
    // Drops a favourite, or files the question: in the folder the candidate
    // chooses when the settings say so ("ISEnableChooseCollectField" 1),
    // else in the default folder.
    void favourite();
    // The share picker for the question.
    void share();
    // "wrong/remove": `removed` gets the question id once the server accepted;
    // a refusal shows its text and calls `refused`. Both run only while the
    // caller that bound them lives.
    void removeFromWrongBook(std::function<void(const fnd::Value& removedId)> removed, std::function<void()> refused);
    // The exam-point lessons of the question's first category (no network check).
    void openLessons();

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

private:
    // The network check, then the question to act on: nothing when offline,
    // without a question or without a question id.
    YVXingCeDetailPtr questionToActOn(const std::shared_ptr<YVQuestionActionsHost>& host);
    bool networkIsReachable(YVQuestionActionsHost& host);
    void openEditor(const std::shared_ptr<YVQuestionActionsHost>& host, const YVXingCeDetail& record, bool isCorr);
    void openFolderChooser(const std::shared_ptr<YVQuestionActionsHost>& host, const std::string& questionId);
    void push(const std::shared_ptr<YVQuestionActionsHost>& host, const std::shared_ptr<ui::ViewController>& screen);

    Rules rules_;
    std::weak_ptr<YVQuestionActionsHost> host_;
    std::shared_ptr<YVQuestionShare> share_;
};
