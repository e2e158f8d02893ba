// What a question screen answers so that the question toolbar
// (`YVQuestionToolbar`) can act on the question now on screen: the practice
// screen, the timed test and the timed paper. The toolbar holds its host
// weakly; a host that is gone makes every button do nothing.
//
// The toolbar never edits a question record: favourite and note state change
// only through `loadOneQuestion` (from `YVOneQuestionLoader`), which the
// toolbar, the note editor and the folder chooser call after the server has
// accepted a change. The host re-reads the question, copies its `remember`
// and `note1` into the record it holds and redraws the icons with
// `YVQuestionToolbar::tubiaoShowWithIndex`.
//
// Calls that only one kind of screen answers have defaults that do nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/YVOneQuestionLoader.h"

namespace ui {
class ViewController;
}
class YVXingCeDetail;

class YVQuestionToolbarHost : public YVOneQuestionLoader {
public:
    // --- every screen ---

    // The screen itself: the toolbar pushes the note editor, the folder
    // chooser and the lessons on its navigation controller and reads its title.
    virtual std::shared_ptr<ui::ViewController> toolbarScreen() = 0;
    // The question slots the screen holds (the practice screen's `bigArray`,
    // the timed screens' `data`), in order. A practice slot whose page has not
    // been loaded yet holds a record without a question id.
    virtual std::size_t toolbarQuestionCount() const = 0;
    virtual std::shared_ptr<YVXingCeDetail> toolbarQuestionAt(std::size_t index) const = 0;
    // The position of the question on screen (`currentIndexRow`,
    // `currentIndex`). The toolbar clamps it into the list before it acts and
    // hands the clamped position back through the setter.
    virtual std::size_t toolbarCurrentIndex() const = 0;
    virtual void setToolbarCurrentIndex(std::size_t index) = 0;

    // The screen's clock (the practice run clock, the timed countdown):
    // stopped when a tap finds no network (the timer invalidated and
    // dropped), and asked to resume when that alert, or the share picker, is
    // dismissed. A timed screen resumes under the rule it keeps everywhere
    // else: not handed in, time left, not paused by the user.
    virtual void stopTimer() = 0;
    virtual void resumeTimer() = 0;

    // --- the timed screens ---

    // The paper screen's own module id ("3" real, "4" mock paper); the test
    // screen always sends "2" and the practice screen "1".
    virtual std::string paperModuleId() const { return {}; }
    // `isPause`: paused by the user with the toolbar's pause button.
    virtual bool isPause() const { return false; }
    virtual void setIsPause(bool) {}
    // Starts the countdown unless it is running (the resume button).
    virtual void startTheBackgroundJob() {}
    // Reloads the current question's page without animation, so that it
    // draws the paused or running state.
    virtual void reloadCurrentPage() {}
    // Shows the answer card (segue "ceshi_datika" or "datika").
    virtual void showAnswerCard() {}
    // The hand-in dialogue.
    virtual void readyJiaojuan() {}

    // --- the practice screen ---

    // `isFromCuoTiBen`: the wrong-question book's questions (a delete button
    // instead of the progress panel).
    virtual bool isFromCuoTiBen() const { return false; }
    // Opens the progress panel over the pages.
    virtual void showProgressPanel() {}
    // After a question left the wrong-question book: the slots that remain
    // (in order; the host renumbers its keys from "0"), one question fewer in
    // `questionCount`, the page table reloaded.
    virtual void replaceQuestionSlots(std::vector<std::shared_ptr<YVXingCeDetail>>) {}
    // The page the page table shows now (its offset across the screen
    // divided by the screen width), before any clamping.
    virtual std::size_t visiblePageIndex() const { return 0; }
    // Reloads the page table.
    virtual void reloadPageTable() {}
    // `currentPage`: the page of ten questions (from 1) the next load asks for.
    virtual void setCurrentPage(long) {}
    // Asks the server for the page `currentPage`: `loadWrongData` in
    // wrong-book mode, else `loadData`.
    virtual void reloadQuestionList() {}
};
