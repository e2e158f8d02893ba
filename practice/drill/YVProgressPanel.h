// The practice screen's progress panel: the position k/N of the question on
// screen and a knob on a 232-point bar. Dragging the knob and letting go
// jumps to the question at that fraction of the category; "返回" goes back
// to the question shown when the panel opened (or the last drag began); a
// tap or a pan on the screen above the panel closes it. While it is open
// the analytics page view "excercise_progress" runs.
//
// Geometry (single-precision, points inside the panel): the knob's x runs
// from 16 to 248; position k of N (from 1) puts it at 16 + 232·k/N, the
// knob at (x, 22, 21, 21) and the filled bar at (17, 32, x − 7, 2). A drop
// at x takes count = ⌊N·(x − 16)/232⌋, at least 1, and shows question
// count − 1. Going back puts the knob at 16 for the first question, at 248
// for the last, else at 16 + 232·(k + 1)/N — so going back to the first
// question and opening on it place the knob differently.
//
// Positions are clamped: over an empty category the label reads "0/0", the
// knob rests at 16 and nothing is jumped to; a current index past the end
// counts as the last question.
//
// The screen (its host) owns the questions: it says how many there are and
// which one shows, and moves to a question when told (scrolling there and
// loading its page when it is not loaded). The screen lays the panel over
// its toolbar with `install`; the overlay that closes it covers the window
// above the panel's 65 points while the panel is open.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class YVProgressPanelHost {
public:
    virtual ~YVProgressPanelHost() = default;
    // N: the questions of the category.
    virtual long progressQuestionCount() = 0;
    // The question on screen, from 0.
    virtual long progressCurrentIndex() = 0;
    // Show the question at `index` (0 ≤ index < N), scrolling there animated.
    virtual void progressJumpToIndex(long index) = 0;
};

class YVProgressPanel : public ui::Control {
public:
    static constexpr float kKnobLeft = 16;
    static constexpr float kTrack = 232;
    static constexpr float kKnobRight = kKnobLeft + kTrack;
    static constexpr double kHeight = 65;
    static constexpr const char* kPageName = "excercise_progress";

    // --- the arithmetic (N ≤ 0 is an empty category)
    // The knob's x for position k (from 1) of N.
    static float knobXForPosition(long position, long count);
    // The knob's x after going back to `index` (from 0).
    static float knobXForBack(long index, long count);
    // The knob's x while dragging: start + translation, truncated, kept on the bar.
    static float knobXForDrag(float startX, float translation);
    // The question (from 0) a drop at x shows; -1 for an empty category.
    static long indexForDrop(float x, long count);
    // "k/N" of the question at `index` (from 0), clamped.
    static std::string positionText(long index, long count);
    // The index clamped to the questions there are (0 when there are none).
    static long clampedIndex(long index, long count);

    static std::shared_ptr<YVProgressPanel> make(const std::weak_ptr<YVProgressPanelHost>& host);
    ~YVProgressPanel() override;

    // Adds the panel, hidden, at the bottom of the screen's view.
    void install(const std::shared_ptr<ui::View>& screenView);
    // The toolbar's progress item: shows the panel and the overlay on the
    // question on screen.
    void open();
    // Hides the panel and takes the overlay away.
    void close();
    bool isOpen() const { return !isHidden(); }
    // The pages began to be dragged: the overlay steps aside.
    void pagesWillBeginDragging();
    // After the last-question alert sent the screen back to the first question.
    void placeForFirstQuestion();
    // The position shown after the screen moved by itself (a removal, a load).
    void showIndex(long index);

    // Actions.
    void jinduHandleGesture(const std::shared_ptr<ui::GestureRecognizer>& recognizer);
    void jindu_back();
    void jindu_controlClick();

    // The panel's parts.
    std::shared_ptr<ui::View> jinduView;
    std::shared_ptr<ui::Label> jinduLabel;
    std::shared_ptr<ui::ImageView> slider;
    std::shared_ptr<ui::ImageView> progressImgView;
    std::shared_ptr<ui::Button> backButton;
    // The overlay on the window while open.
    std::shared_ptr<ui::View> booomClickView;

    long lastIndex = 0;
    float startSliderX = kKnobLeft;

private:
    explicit YVProgressPanel(std::weak_ptr<YVProgressPanelHost> host);
    void build();
    void placeKnob(float x);
    void showOverlay();
    void overlayPanned(const std::shared_ptr<ui::GestureRecognizer>& recognizer);
    void jumpTo(long index);
    long count() const;

    std::weak_ptr<YVProgressPanelHost> host_;
    bool pageViewRunning_ = false;
};
