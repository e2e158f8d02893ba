// The bottom bar of buttons under the question pages of the practice screen,
// the timed test and the timed paper, with the timed screens' "more" panel.
// Every button sends `bottomBtnClick` with its tag, and the bar acts on the
// question its host (`YVQuestionToolbarHost`) has on screen.
//
// A button with tag N has an icon (image view, tag 10 + N) and a title
// (label, tag 20 + N) in the same container:
//
//   tag  practice (bottomView)           timed screens
//   1    note                            answer card (bottomView)
//   2    favourite                       pause and resume (bottomView)
//   3    progress panel                  hand-in (bottomView)
//   4    share                           note (bottomView)
//   5    error report                    shows or hides moreView (bottomView)
//   6    delete from the wrong-question  favourite (moreView)
//        book (wrong-book mode only)
//   7    —                               share (moreView)
//   8    —                               error report (moreView)
//
// In the wrong-question book the progress button is hidden and the delete
// button takes the first place. Any other tag does nothing.
//
// The host embeds the bar with `installInView` when its view loads, calls
// `tubiaoShowWithIndex` whenever a page comes on screen or a question was
// read again, and `showPauseState` when its countdown's pause changes by
// other ways than the bar's button.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"
#include "practice/toolbar/YVQuestionShare.h"
#include "practice/toolbar/YVQuestionToolbarHost.h"

class YVXingCeDetail;
namespace ui {
class NavigationController;
}

class YVQuestionToolbar : public fnd::Object, public ui::AlertViewDelegate, public YVQuestionShareHost {
public:
    enum class Screen { Practice, Test, Paper };

    static std::shared_ptr<YVQuestionToolbar> make(Screen screen, const std::shared_ptr<YVQuestionToolbarHost>& host);

    // Lays the bar along the bottom of the view (and, on the timed screens,
    // the hidden "more" panel above its right end).
    void installInView(const ui::ViewPtr& view);

    static constexpr double kHeight = 50;
    static constexpr double kButtonWidth = 64;

    // The bar's action: acts by the sender's tag on the question on screen.
    void bottomBtnClick(const std::shared_ptr<ui::Button>& sender);
    // The same for a tag (what a tap on that button does).
    void clickButtonWithTag(long tag);
    // Practice: opens the exam-point lessons of the current question's first category.
    void jiangjie();
    // Lights the note and favourite icons for the question at the position
    // (nothing for a position outside the list).
    void tubiaoShowWithIndex(std::size_t index);
    // The pause button's picture and title: "开始" while paused, "暂停" while running.
    void showPauseState(bool paused);

    Screen screen() const { return screen_; }
    // The module id sent with favourites, notes and error reports.
    std::string moduleId() const;
    const ui::ViewPtr& bottomView() const { return bottomView_; }
    // The timed screens' panel; nothing on the practice screen.
    const ui::ViewPtr& moreView() const { return moreView_; }

    void alertView_didDismissWithButtonIndex(const std::shared_ptr<ui::AlertView>& alertView,
                                             long buttonIndex) override;

    // The share of the question on screen (made at the first share).
    const std::shared_ptr<YVQuestionShare>& questionShare() const { return share_; }
    std::shared_ptr<ui::ViewController> sharePresentingScreen() override;
    void questionShareDidEnd() override;

private:
    YVQuestionToolbar(Screen screen, const std::shared_ptr<YVQuestionToolbarHost>& host);

    void buildPracticeBar(double width);
    void buildTimedBar(double width);
    void addButton(const ui::ViewPtr& container, long tag, double x, double y, const std::string& image,
                   const std::string& title);

    // The entry checks: network (the alert, the clock stopped), a list to act
    // on and a current position inside it; the record to act on or nothing.
    std::shared_ptr<YVXingCeDetail> recordForAction(const std::shared_ptr<YVQuestionToolbarHost>& host);
    bool networkIsReachable(const std::shared_ptr<YVQuestionToolbarHost>& host);

    void act(long tag, const std::shared_ptr<YVQuestionToolbarHost>& host,
             const std::shared_ptr<YVXingCeDetail>& record);
    void openNoteEditor(const std::shared_ptr<YVQuestionToolbarHost>& host, const YVXingCeDetail& record, bool isCorr);
    void favourite(const std::shared_ptr<YVQuestionToolbarHost>& host, const YVXingCeDetail& record);
    void share(const std::shared_ptr<YVQuestionToolbarHost>& host, const std::shared_ptr<YVXingCeDetail>& record);
    void togglePause(const std::shared_ptr<YVQuestionToolbarHost>& host);
    void toggleMoreView();
    void openFolderChooser(const std::shared_ptr<YVQuestionToolbarHost>& host, const std::string& questionId);
    void removeFromWrongBook(const std::shared_ptr<YVQuestionToolbarHost>& host, const YVXingCeDetail& record);
    // The accepted removal: the list without the question, the screen left
    // when nothing remains, else the icons of the page shown (loaded first
    // when it is not there yet).
    void questionRemoved(YVQuestionToolbarHost& host, const fnd::Value& removedId);
    static std::shared_ptr<ui::NavigationController> navigationOf(const std::shared_ptr<YVQuestionToolbarHost>& host);

    Screen screen_;
    std::weak_ptr<YVQuestionToolbarHost> host_;
    ui::ViewPtr bottomView_;
    ui::ViewPtr moreView_;
    std::shared_ptr<YVQuestionShare> share_;
};
