/*
 * Draws and drives the progress panel: static arithmetic converts between question indexes and
 * knob x positions, build lays out the bar, knob, label and back button, and the gesture and
 * button handlers move the knob and ask the host to jump. open and close pair the analytics page
 * view through pageViewRunning_, and the destructor ends one still running. The host is held
 * weakly; once it is gone, count reads 0 and the handlers that jump return early.
 */
#include "practice/drill/YVProgressPanel.h"

#include <algorithm>

#include "platform/foundation/Format.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/Application.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "questions/pages/YVQuestionLook.h"

namespace {

// The knob is a 21-point circle whose top sits at 22; the 2-point bar at y 32 crosses its middle.
constexpr float kKnobTop = 22;
constexpr float kKnobSize = 21;
constexpr float kBarLeft = 17;
constexpr float kBarTop = 32;
// The filled bar, from 17 and x − 7 wide, ends 10 points into the knob.
constexpr float kBarShortfall = 7;
// Width of the right-hand column holding the label and the back button; the drag area stops 4
// points before it.
constexpr double kSideWidth = 46;
const ui::Color kTint = ui::Color::hex(0x23ACC4);

}  // namespace

// --- arithmetic

long YVProgressPanel::clampedIndex(long index, long count) {
    // With no questions the index is 0; std::clamp would be undefined with count − 1 below 0.
    if (count <= 0) return 0;
    return std::clamp(index, 0L, count - 1);
}

float YVProgressPanel::knobXForPosition(long position, long count) {
    if (count <= 0) return kKnobLeft;
    // Position 3 of 12: ratio 0.25, x = 16 + 58 = 74. A position outside 1..N is clamped, so 0
    // still gives 16 + 232/N.
    const float ratio = static_cast<float>(std::clamp(position, 1L, count)) / static_cast<float>(count);
    return ratio * kTrack + kKnobLeft;
}

float YVProgressPanel::knobXForBack(long index, long count) {
    if (count <= 0) return kKnobLeft;
    index = clampedIndex(index, count);
    // Only the first question is placed differently from open: at 16 instead of 16 + 232/N (with N
    // 4, 16 rather than 74); the last gives 248, as position N does.
    if (index == 0) return kKnobLeft;
    if (index == count - 1) return kKnobRight;
    return knobXForPosition(index + 1, count);
}

float YVProgressPanel::knobXForDrag(float startX, float translation) {
    // The sum is truncated toward zero to a whole point before being kept on 16..248; a drag of
    // 10.7 from 16 gives 26.
    const float x = static_cast<float>(static_cast<int>(startX + translation));
    return std::clamp(x, kKnobLeft, kKnobRight);
}

long YVProgressPanel::indexForDrop(float x, long count) {
    if (count <= 0) return -1;
    // N 12, x 74: fraction 0.25, reached 3, so index 2 (position 3), the same question open placed
    // there.
    const float fraction = (x - kKnobLeft) / kTrack;
    long reached = static_cast<long>(static_cast<float>(count) * fraction);
    // The far left still shows the first question; nothing lies past the last.
    reached = std::clamp(reached, 1L, count);
    return reached - 1;
}

std::string YVProgressPanel::positionText(long index, long count) {
    if (count <= 0) return "0/0";
    return fnd::format("%ld/%ld", clampedIndex(index, count) + 1, count);
}

// --- the panel

std::shared_ptr<YVProgressPanel> YVProgressPanel::make(const std::weak_ptr<YVProgressPanelHost>& host) {
    // build runs once the shared_ptr owns the panel, as it passes self<YVProgressPanel>() to the
    // gesture and button targets.
    std::shared_ptr<YVProgressPanel> panel(new YVProgressPanel(host));
    panel->build();
    return panel;
}

YVProgressPanel::YVProgressPanel(std::weak_ptr<YVProgressPanelHost> host)
    : ui::Control(ui::Rect{0, 0, YVQuestionLook::screenWidth(), kHeight}), host_(std::move(host)) {}

YVProgressPanel::~YVProgressPanel() {
    // The overlay sits on the window, not in the panel, so it has to be taken off explicitly.
    if (booomClickView) booomClickView->removeFromSuperview();
    if (pageViewRunning_) services::AnalyticsService::shared().endLogPageView(kPageName);
}

void YVProgressPanel::build() {
    const double width = bounds().size.width;
    setBackgroundColor(ui::Color::whiteColor());
    setHidden(true);
    accessibilityIdentifier = "progressPanel";
    auto me = self<YVProgressPanel>();
    auto rule = std::make_shared<ui::View>(ui::Rect{0, 0, width, 0.5});
    rule->setBackgroundColor(ui::Color::hex(0xDDDDDD));
    addSubview(rule);

    // The grey track, the tinted fill and the knob are added in that order, so the knob draws on
    // top of the bar.
    jinduView = std::make_shared<ui::View>(ui::Rect{0, 0, width - kSideWidth - 4, kHeight});
    auto track = std::make_shared<ui::View>(ui::Rect{kBarLeft, kBarTop, kTrack, 2});
    track->setBackgroundColor(ui::Color::hex(0xDDDDDD));
    jinduView->addSubview(track);
    progressImgView = std::make_shared<ui::ImageView>(ui::Rect{kBarLeft, kBarTop, 0, 2});
    progressImgView->setBackgroundColor(kTint);
    jinduView->addSubview(progressImgView);
    slider = std::make_shared<ui::ImageView>(ui::Rect{kKnobLeft, kKnobTop, kKnobSize, kKnobSize});
    slider->setBackgroundColor(kTint);
    slider->layer().setCornerRadius(kKnobSize / 2);
    slider->accessibilityIdentifier = "progressKnob";
    jinduView->addSubview(slider);
    auto pan = std::make_shared<ui::PanGestureRecognizer>();
    pan->minimumNumberOfTouches = 1;
    pan->maximumNumberOfTouches = 1;
    pan->addTarget(me, &YVProgressPanel::jinduHandleGesture);
    jinduView->addGestureRecognizer(pan);
    addSubview(jinduView);

    jinduLabel = std::make_shared<ui::Label>(ui::Rect{width - kSideWidth - 4, 6, kSideWidth, 22});
    jinduLabel->setFont(YVQuestionLook::font(12));
    jinduLabel->setTextColor(kTint);
    jinduLabel->setTextAlignment(ui::TextAlignment::Center);
    jinduLabel->accessibilityIdentifier = "progressLabel";
    addSubview(jinduLabel);

    backButton = std::make_shared<ui::Button>(ui::Rect{width - kSideWidth - 4, 32, kSideWidth, 26});
    backButton->setTitle("返回", ui::ControlState::Normal);
    backButton->setTitleColor(kTint, ui::ControlState::Normal);
    backButton->titleLabel()->setFont(YVQuestionLook::font(13));
    backButton->addTarget(me, &YVProgressPanel::jindu_back, ui::ControlEvent::TouchUpInside);
    addSubview(backButton);
    // The knob starts at the bar's start with an empty fill.
    placeKnob(kKnobLeft);
}

void YVProgressPanel::install(const std::shared_ptr<ui::View>& screenView) {
    if (!screenView) return;
    const ui::Rect area = screenView->bounds();
    setFrame({0, area.size.height - kHeight, area.size.width, kHeight});
    // The flexible top margin keeps the panel on the bottom edge when the screen's view resizes.
    autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleTopMargin;
    screenView->addSubview(self<YVProgressPanel>());
}

long YVProgressPanel::count() const {
    auto host = host_.lock();
    return host ? host->progressQuestionCount() : 0;
}

void YVProgressPanel::placeKnob(float x) {
    slider->setFrame({x, kKnobTop, kKnobSize, kKnobSize});
    progressImgView->setFrame({kBarLeft, kBarTop, std::max(0.0f, x - kBarShortfall), 2});
}

void YVProgressPanel::open() {
    auto host = host_.lock();
    if (!host) return;
    // Begins only when not running, so opening twice still gives one begin for the one end in
    // close.
    if (!pageViewRunning_) services::AnalyticsService::shared().beginLogPageView(kPageName);
    pageViewRunning_ = true;
    const long n = host->progressQuestionCount();
    // A current index past the end shows as the last question; lastIndex keeps it for the back
    // button.
    const long index = clampedIndex(host->progressCurrentIndex(), n);
    jinduLabel->setText(positionText(index, n));
    lastIndex = index;
    placeKnob(knobXForPosition(index + 1, n));
    setHidden(false);
    if (auto parent = superview()) parent->bringSubviewToFront(self<YVProgressPanel>());
    showOverlay();
}

void YVProgressPanel::showOverlay() {
    auto window = ui::Application::sharedApplication()->keyWindow();
    if (!window) return;
    // The overlay and its gestures are made once and reused on every open.
    if (!booomClickView) {
        booomClickView = std::make_shared<ui::View>(ui::Rect{});
        booomClickView->setBackgroundColor(ui::Color::clearColor());
        booomClickView->accessibilityIdentifier = "progressOverlay";
        auto me = self<YVProgressPanel>();
        auto pan = std::make_shared<ui::PanGestureRecognizer>();
        pan->minimumNumberOfTouches = 1;
        pan->maximumNumberOfTouches = 1;
        pan->addTarget(me, &YVProgressPanel::overlayPanned);
        booomClickView->addGestureRecognizer(pan);
        auto tap = std::make_shared<ui::TapGestureRecognizer>();
        tap->addTarget(me, &YVProgressPanel::jindu_controlClick);
        booomClickView->addGestureRecognizer(tap);
    }
    const ui::Size area = window->bounds().size;
    // Leaves the window's bottom 65 points uncovered, so touches on the panel still reach it.
    booomClickView->setFrame({0, 0, area.width, area.height - kHeight});
    booomClickView->setHidden(false);
    // Added again on each open, since close took it off the window.
    window->addSubview(booomClickView);
}

void YVProgressPanel::close() {
    setHidden(true);
    if (booomClickView) booomClickView->removeFromSuperview();
    if (pageViewRunning_) services::AnalyticsService::shared().endLogPageView(kPageName);
    pageViewRunning_ = false;
}

void YVProgressPanel::jindu_controlClick() { close(); }

void YVProgressPanel::overlayPanned(const std::shared_ptr<ui::GestureRecognizer>& recognizer) {
    // Only the start of a pan closes, so one drag on the overlay closes the panel once.
    if (recognizer && recognizer->state() == ui::GestureRecognizerState::Began) close();
}

void YVProgressPanel::pagesWillBeginDragging() {
    // Only hidden, so the pages get the drag; the panel stays open and the next showOverlay
    // unhides it.
    if (booomClickView) booomClickView->setHidden(true);
}

// Position 1 gives 16 + 232/N, not the 16 that going back to the first question uses.
void YVProgressPanel::placeForFirstQuestion() { placeKnob(knobXForPosition(1, count())); }

void YVProgressPanel::showIndex(long index) {
    const long n = count();
    jinduLabel->setText(positionText(index, n));
    placeKnob(knobXForPosition(clampedIndex(index, n) + 1, n));
}

void YVProgressPanel::jinduHandleGesture(const std::shared_ptr<ui::GestureRecognizer>& recognizer) {
    auto pan = std::dynamic_pointer_cast<ui::PanGestureRecognizer>(recognizer);
    auto host = host_.lock();
    if (!pan || !host) return;
    switch (pan->state()) {
    case ui::GestureRecognizerState::Began:
        // lastIndex is taken afresh at each drag start, so "返回" returns to the question shown when
        // this drag began.
        lastIndex = clampedIndex(host->progressCurrentIndex(), host->progressQuestionCount());
        startSliderX = static_cast<float>(slider->frame().origin.x);
        // Snaps the knob to a whole point before any movement.
        placeKnob(knobXForDrag(startSliderX, 0));
        return;
    case ui::GestureRecognizerState::Changed:
        placeKnob(knobXForDrag(startSliderX, static_cast<float>(pan->translationInView(jinduView).x)));
        return;
    case ui::GestureRecognizerState::Ended: {
        const long n = host->progressQuestionCount();
        // The index comes from where the knob rests, already kept on the bar; the knob stays where
        // it was dropped rather than moving to the question's position.
        const long index = indexForDrop(static_cast<float>(slider->frame().origin.x), n);
        // An empty category jumps nowhere and leaves the label as it was.
        if (index < 0) return;
        jinduLabel->setText(positionText(index, n));
        jumpTo(index);
        return;
    }
    default: return;
    }
}

void YVProgressPanel::jindu_back() {
    const long n = count();
    if (n <= 0) return;
    // Clamped again, because the count may have shrunk since lastIndex was stored.
    const long index = clampedIndex(lastIndex, n);
    jinduLabel->setText(positionText(index, n));
    placeKnob(knobXForBack(index, n));
    jumpTo(index);
}

void YVProgressPanel::jumpTo(long index) {
    // With the host gone, no jump happens.
    if (auto host = host_.lock()) host->progressJumpToIndex(index);
}
