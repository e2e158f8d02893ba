// Drives the user interface the way a person would, for tests and
// automation: finds views, taps and drags with real touches (hit-tested in
// the topmost window under the point and delivered through the window),
// types into the first responder, answers alerts and sheets, steps the run
// loop's manual clock, and prints the view tree.
//
// Every action lets the main run loop run what became due (transitions,
// posted blocks) before it returns.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace ui {

class Window;
class AlertBoxView;

class Driver {
public:
    // --- finding views (in the visible windows, top window first, depth first)
    std::vector<ViewPtr> findAll(const std::function<bool(const View&)>& matches) const;
    ViewPtr find(const std::function<bool(const View&)>& matches) const;
    ViewPtr viewWithAccessibilityIdentifier(const std::string& identifier) const;
    // A visible view showing exactly the text.
    ViewPtr viewWithText(const std::string& text) const;
    ViewPtr viewWithTag(long tag) const;
    // As a person sees the screen: a view that is not hidden and of which
    // some part lies on the screen, inside every ancestor that clips (a
    // side panel pushed off the edge, the next page before it slides in and
    // a row scrolled out of its list are not on screen).
    bool isOnScreen(const View& view) const;
    ViewPtr viewOnScreenWithText(const std::string& text) const;
    ViewPtr viewOnScreenWithAccessibilityIdentifier(const std::string& identifier) const;
    template <class T>
    std::vector<std::shared_ptr<T>> viewsOfClass() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& view : findAll([](const View& v) { return dynamic_cast<const T*>(&v) != nullptr; })) {
            found.push_back(std::static_pointer_cast<T>(view));
        }
        return found;
    }

    // --- touches (points in screen coordinates)
    // Taps the centre of the view's part on the screen, as a finger would:
    // whatever takes the touch there gets it, the view itself, a view inside
    // it, or the button, row or tile it sits in. False when nothing takes
    // the touch or an unrelated view is over it.
    bool tap(const ViewPtr& view);
    // Taps the view on screen showing the text / with the identifier; false when there is none.
    bool tapText(const std::string& text);
    bool tapIdentifier(const std::string& identifier);
    // False when no window takes a touch at the point.
    bool tapPoint(Point point);

    // A tap that checks, before the finger lifts, that the view it went
    // down on is still in its window. When the screen changed under the
    // finger (its row reloaded away, the screen replaced) the touch is
    // cancelled, so it does nothing, and the tap is Lost: a script taps
    // again on the screen as it is now.
    enum class TapOutcome { Nothing, Lost, Landed };
    TapOutcome tapChecked(const ViewPtr& view);
    TapOutcome tapPointChecked(Point point);
    // Finger down at `from`, moved to `to` in `steps` moves due `secondsPerStep`
    // apart on the clock from the touch down (the last one a whole share after
    // the one before, however late that was), then up.
    // False when no window takes a touch at `from`.
    bool drag(Point from, Point to, int steps = 10, double secondsPerStep = 0.016);
    // The same, but the finger rests at `to` for `restSeconds` on the clock
    // before it lifts, as a person's does who wants the content left where
    // the finger put it: a scroll view counts a finger still that long as
    // having no speed, so nothing glides on after the drag.
    bool dragAndRest(Point from, Point to, int steps, double secondsPerStep, double restSeconds);
    // A drag starting at the view's centre by the translation.
    void pan(const ViewPtr& view, Point translation, int steps = 10);
    // Finger held at the view's centre for the time on the clock, then lifted.
    void longPress(const ViewPtr& view, double seconds = 1.0);
    // Two fingers on a horizontal line through `centre`, `fromSpan` apart,
    // moved in `steps` moves to `toSpan` apart, then lifted. False when no
    // window takes a touch at the centre.
    bool pinch(Point centre, double fromSpan, double toSpan, int steps = 10, double secondsPerStep = 0.016);

    // --- typing into the first responder (a text field or text view)
    // False when nothing takes text. After selectAll the typed text (or one
    // deleteBackward) replaces the whole text, as the keyboard replaces a
    // selection; a tap or another first responder ends the selection.
    bool typeText(const std::string& text);
    bool deleteBackward(int count = 1);
    bool selectAll();

    // Something on the screen is still moving under a finger or on its own:
    // a scroll view on screen dragged, decelerating, zooming or settling on a page
    // (the run loop is then in its tracking mode). A touch now would stop
    // the motion rather than reach what is under it, as it would for a person.
    bool isScreenMoving() const;
    // A view on screen is still fetching what it shows (a web page loading).
    bool isScreenLoading() const;

    // --- alerts, sheets and alert controllers: the topmost one
    bool tapAlertButton(long index);
    bool tapAlertButton(const std::string& title);
    bool hasAlert() const;

    // --- time
    // Runs what is due now (posted blocks, transitions) until nothing is left.
    void settle();
    // Steps the manual clock, then settles.
    void step(double seconds);

    // --- reading the screen: one line per view, indented by depth:
    //   Label {{16, 80}, {288, 21}} "登录" #title tag=3 hidden
    std::string dumpTree() const;
    // The texts of the views on screen, each once, in the order findAll meets them.
    std::vector<std::string> visibleTexts() const;

private:
    // Steps the manual clock, or waits real time while the run loop runs.
    static void passTime(double seconds);
    std::shared_ptr<AlertBoxView> topAlertBox() const;
    // Finger down at the point, held, and up (or cancelled when `checked`
    // and the touched view left its window meanwhile).
    TapOutcome tapAt(Point point, bool checked);
    // The point a tap on the view lands on, when the view is there to be tapped.
    std::optional<Point> tapPointFor(const ViewPtr& view) const;
    // The topmost visible window whose tree takes a touch at the point.
    std::shared_ptr<Window> windowAt(Point point) const;
    // The part of the view a person sees, in screen coordinates (empty when none).
    Rect rectOnScreen(const View& view) const;
    // Replaces the selected text of the target, when selectAll chose it; false otherwise.
    bool replaceSelection(const std::shared_ptr<Responder>& target, const std::string& text);

    // The responder whose whole text selectAll selected.
    std::weak_ptr<Responder> selected_;
};

}  // namespace ui
