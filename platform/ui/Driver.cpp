/*
 * Drives the interface as a test script would. It searches the windows' view trees, topmost window
 * first, for views that are showing. It synthesizes touches through the window's touch calls,
 * types into the first responder, and reads alerts and visible text. After each injected event,
 * settle drains the main run loop, and passTime either advances a manual clock or lets real time
 * pass, so gestures, callbacks and animations run before the next call. selected_ remembers a
 * select-all target until the next typing call or tap uses it up.
 */
#include "platform/ui/Driver.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertBoxView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarItemView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextBuffer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

// This is how long, in seconds, a tap holds the finger down between touch down and touch up.
constexpr double kTapHold = 0.05;

// The application's window list is reversed so that the last window is searched and hit-tested
// first. Each window is prepared for display before its tree is read.
std::vector<std::shared_ptr<Window>> topWindowsFirst() {
    auto windows = Application::sharedApplication()->windows();
    std::reverse(windows.begin(), windows.end());
    for (const auto& window : windows) window->prepareForDisplay();
    return windows;
}

// A view counts as showing only if neither it nor any ancestor is hidden or has an alpha below
// 0.01.
bool showing(const View& view) {
    for (const View* v = &view; v; v = v->superview().get()) {
        if (v->isHidden() || v->alpha() < 0.01) return false;
    }
    return true;
}

// Depth-first with each parent before its subviews, so find returns the first match in that order
// within the topmost window that has one.
void collect(const ViewPtr& view, const std::function<bool(const View&)>& matches, std::vector<ViewPtr>& found) {
    if (matches(*view)) found.push_back(view);
    for (const auto& sub : view->subviews()) collect(sub, matches, found);
}

void dump(const View& view, int depth, std::string& out) {
    // Indents two spaces per level, then adds the class, frame, and any text, identifier, non-zero
    // tag or hidden flag.
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += view.className() + " " + toString(view.frame());
    if (auto text = view.visibleText(); !text.empty()) out += " \"" + text + "\"";
    if (!view.accessibilityIdentifier.empty()) out += " #" + view.accessibilityIdentifier;
    if (view.tag != 0) out += " tag=" + std::to_string(view.tag);
    if (view.isHidden()) out += " hidden";
    out += "\n";
    for (const auto& sub : view.subviews()) dump(*sub, depth + 1, out);
}

Point centreOnScreen(const ViewPtr& view) {
    Rect bounds = view->bounds();
    // Converting to a null view gives the bounds' centre in window coordinates, which the touch
    // calls take.
    return view->convertPointToView(bounds.center(), nullptr);
}

std::shared_ptr<Responder> typingTarget() { return Responder::currentFirstResponder(); }

}  // namespace

// --- finding

std::vector<ViewPtr> Driver::findAll(const std::function<bool(const View&)>& matches) const {
    std::vector<ViewPtr> found;
    for (const auto& window : topWindowsFirst()) {
        collect(
            window, [&](const View& v) { return showing(v) && matches(v); }, found);
    }
    return found;
}

ViewPtr Driver::find(const std::function<bool(const View&)>& matches) const {
    auto found = findAll(matches);
    return found.empty() ? nullptr : found.front();
}

ViewPtr Driver::viewWithAccessibilityIdentifier(const std::string& identifier) const {
    return find([&](const View& v) { return v.accessibilityIdentifier == identifier; });
}

ViewPtr Driver::viewWithText(const std::string& text) const {
    return find([&](const View& v) { return v.visibleText() == text; });
}

ViewPtr Driver::viewWithTag(long tag) const {
    return find([&](const View& v) { return v.tag == tag; });
}

// The view's rect is cut by every clipping ancestor and by its window, then by the main screen. An
// empty intersection returns an empty rect at once.
Rect Driver::rectOnScreen(const View& view) const {
    Rect seen = view.convertRectToView(view.bounds(), nullptr);
    for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
        if (!ancestor->clips() && !ancestor->isWindow()) continue;
        seen = seen.intersection(ancestor->convertRectToView(ancestor->bounds(), nullptr));
        if (seen.isEmpty()) return {};
    }
    seen = seen.intersection(Screen::mainScreen().bounds());
    return seen.isEmpty() ? Rect{} : seen;
}

bool Driver::isOnScreen(const View& view) const { return showing(view) && !rectOnScreen(view).isEmpty(); }

ViewPtr Driver::viewOnScreenWithText(const std::string& text) const {
    return find([&](const View& v) { return v.visibleText() == text && isOnScreen(v); });
}

ViewPtr Driver::viewOnScreenWithAccessibilityIdentifier(const std::string& identifier) const {
    return find([&](const View& v) { return v.accessibilityIdentifier == identifier && isOnScreen(v); });
}

// --- touches

std::shared_ptr<Window> Driver::windowAt(Point point) const {
    for (const auto& window : topWindowsFirst()) {
        if (window->hitTest(window->convertPointFromView(point, nullptr), nullptr)) return window;
    }
    return nullptr;
}

Driver::TapOutcome Driver::tapAt(Point point, bool checked) {
    // Any tap ends a pending select-all.
    selected_.reset();
    auto window = windowAt(point);
    if (!window) return TapOutcome::Nothing;
    auto touch = window->touchDown(point);
    settle();
    passTime(kTapHold);
    auto touched = touch->view();
    // When checked, a touched view that no longer belongs to the window it was touched in gets a
    // cancel instead of a touch-up, and the result is Lost.
    if (checked && touched && touched->window() != window) {
        window->touchCancelled(touch);
        settle();
        return TapOutcome::Lost;
    }
    window->touchUp(touch, point);
    settle();
    return TapOutcome::Landed;
}

// An unchecked tap never yields Lost, so this is true whenever some window took the touch.
bool Driver::tapPoint(Point point) { return tapAt(point, false) != TapOutcome::Nothing; }

Driver::TapOutcome Driver::tapPointChecked(Point point) { return tapAt(point, true); }

std::optional<Point> Driver::tapPointFor(const ViewPtr& view) const {
    if (!view || !view->window()) return std::nullopt;
    Rect seen = rectOnScreen(*view);
    // The centre of the visible part is used; a view with no visible part falls back to the centre
    // of its whole bounds.
    Point point = seen.isEmpty() ? centreOnScreen(view) : seen.center();
    auto window = windowAt(point);
    if (!window) return std::nullopt;
    auto hit = window->hitTest(window->convertPointFromView(point, nullptr), nullptr);
    // A finger on a row's title is a touch on the row: the hit view may be
    // the view, one inside it, or one it sits in; anything else covers it.
    bool reaches = hit && (hit == view || hit->isDescendantOfView(view.get()) || view->isDescendantOfView(hit.get()));
    if (!reaches) return std::nullopt;
    return point;
}

bool Driver::tap(const ViewPtr& view) {
    auto point = tapPointFor(view);
    return point && tapPoint(*point);
}

Driver::TapOutcome Driver::tapChecked(const ViewPtr& view) {
    auto point = tapPointFor(view);
    return point ? tapPointChecked(*point) : TapOutcome::Nothing;
}

bool Driver::tapText(const std::string& text) { return tap(viewOnScreenWithText(text)); }

bool Driver::tapIdentifier(const std::string& identifier) {
    return tap(viewOnScreenWithAccessibilityIdentifier(identifier));
}

bool Driver::drag(Point from, Point to, int steps, double secondsPerStep) {
    return dragAndRest(from, to, steps, secondsPerStep, 0);
}

bool Driver::dragAndRest(Point from, Point to, int steps, double secondsPerStep, double restSeconds) {
    auto window = windowAt(from);
    if (!window) return false;
    // A step count of zero or less still makes one move, straight to `to`.
    steps = std::max(steps, 1);
    auto touch = window->touchDown(from);
    settle();
    // The moves fall due on the schedule from the touch down: on a busy
    // machine the work between moves would otherwise add to the drag, and a
    // finger held for a long press would stay down far longer than asked.
    // The last move alone waits its whole share after the work of the one
    // before, as every move did before: the release speed is read from
    // those two, and the glides that scripts count on depend on it.
    auto& loop = fnd::RunLoop::main();
    const double start = loop.now();
    for (int i = 1; i <= steps; ++i) {
        // Example: four steps from (0, 0) to (100, 0) move the finger to x = 25, 50, 75 and 100.
        double share = static_cast<double>(i) / steps;
        // Example: with 0.1 s per step from a start of 0, move 2 is due at 0.2; if the clock
        // already reads 0.15 it waits 0.05, and if it is past 0.2 it waits nothing. The last move
        // waits the full 0.1.
        passTime(i == steps ? secondsPerStep : std::max(0.0, start + i * secondsPerStep - loop.now()));
        window->touchMoved(touch, {from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share});
        settle();
    }
    // The finger rests at `to` before lifting; step also settles the run loop.
    if (restSeconds > 0) step(restSeconds);
    window->touchUp(touch, to);
    settle();
    return true;
}

void Driver::pan(const ViewPtr& view, Point translation, int steps) {
    if (!view || !view->window()) return;
    Point from = centreOnScreen(view);
    drag(from, {from.x + translation.x, from.y + translation.y}, steps);
}

void Driver::longPress(const ViewPtr& view, double seconds) {
    if (!view || !view->window()) return;
    Point point = centreOnScreen(view);
    auto window = windowAt(point);
    if (!window) return;
    auto touch = window->touchDown(point);
    settle();
    step(seconds);
    window->touchUp(touch, point);
    settle();
}

bool Driver::pinch(Point centre, double fromSpan, double toSpan, int steps, double secondsPerStep) {
    auto window = windowAt(centre);
    if (!window) return false;
    steps = std::max(steps, 1);
    // The two fingers lie on a horizontal line through the centre: centre (100, 200) with span 80
    // puts them at (60, 200) and (140, 200).
    auto at = [&](double span, double side) { return Point{centre.x + side * span / 2, centre.y}; };
    auto left = window->touchDown(at(fromSpan, -1));
    auto right = window->touchDown(at(fromSpan, 1));
    settle();
    // Both fingers move before settling, so recognizers see the pair move together at each step.
    for (int i = 1; i <= steps; ++i) {
        double span = fromSpan + (toSpan - fromSpan) * static_cast<double>(i) / steps;
        passTime(secondsPerStep);
        window->touchMoved(left, at(span, -1));
        window->touchMoved(right, at(span, 1));
        settle();
    }
    window->touchUp(left, at(toSpan, -1));
    window->touchUp(right, at(toSpan, 1));
    settle();
    return true;
}

bool Driver::isScreenMoving() const {
    // A run loop in tracking mode counts as moving on its own, before any scroll view is checked.
    if (fnd::RunLoop::main().currentMode() == fnd::RunLoopMode::Tracking) return true;
    for (const auto& scroll : viewsOfClass<ScrollView>()) {
        if (isOnScreen(*scroll) &&
            (scroll->isDragging() || scroll->isDecelerating() || scroll->isZooming() || scroll->isAnimating()))
            return true;
    }
    return false;
}

bool Driver::isScreenLoading() const {
    return find([&](const View& v) { return v.isLoadingContent() && isOnScreen(v); }) != nullptr;
}

// --- typing

bool Driver::typeText(const std::string& text) {
    auto target = typingTarget();
    // The return key ends the selection and leaves the text as it is.
    if (text == "\n") selected_.reset();
    // After selectAll on this same responder, the text replaces the whole contents instead of
    // being inserted.
    if (replaceSelection(target, text)) return true;
    if (auto field = std::dynamic_pointer_cast<TextField>(target)) {
        field->insertText(text);
    } else if (auto textView = std::dynamic_pointer_cast<TextView>(target)) {
        textView->insertText(text);
    } else {
        return false;
    }
    settle();
    return true;
}

bool Driver::deleteBackward(int count) {
    auto target = typingTarget();
    auto field = std::dynamic_pointer_cast<TextField>(target);
    auto textView = std::dynamic_pointer_cast<TextView>(target);
    if (!field && !textView) return false;
    // A pending selection is cleared as one deletion: after selectAll, deleteBackward(3) empties
    // the text and then sends two more backward deletes.
    if (count > 0 && replaceSelection(target, "")) --count;
    for (int i = 0; i < count; ++i) field ? field->deleteBackward() : textView->deleteBackward();
    settle();
    return true;
}

bool Driver::selectAll() {
    auto target = typingTarget();
    if (!std::dynamic_pointer_cast<TextField>(target) && !std::dynamic_pointer_cast<TextView>(target)) return false;
    // Only a text field or text view can be selected; anything else leaves an earlier selection in
    // place.
    selected_ = target;
    return true;
}

bool Driver::replaceSelection(const std::shared_ptr<Responder>& target, const std::string& text) {
    auto selected = selected_.lock();
    // The selection is used up even when the target differs, so a stale selection never applies
    // later.
    selected_.reset();
    if (!target || selected != target) return false;
    if (auto field = std::dynamic_pointer_cast<TextField>(target)) {
        // The range runs from 0 to the end location, which covers the whole text.
        field->replaceRange({0, TextBuffer::endRange(field->text()).location}, text);
    } else if (auto textView = std::dynamic_pointer_cast<TextView>(target)) {
        textView->replaceRange({0, TextBuffer::endRange(textView->text()).location}, text);
    }
    settle();
    return true;
}

// --- alerts

std::shared_ptr<AlertBoxView> Driver::topAlertBox() const {
    // findAll keeps only showing boxes, in topmost-window-first order; the loop then keeps the
    // last box found in the first window that has one.
    auto boxes = findAll([](const View& v) { return dynamic_cast<const AlertBoxView*>(&v) != nullptr; });
    // Windows are searched top first; within one, later (higher) boxes come later.
    std::shared_ptr<Window> topWindow;
    std::shared_ptr<AlertBoxView> top;
    for (const auto& box : boxes) {
        auto window = std::static_pointer_cast<Window>(box->window());
        if (!topWindow) topWindow = window;
        if (window == topWindow) top = std::static_pointer_cast<AlertBoxView>(box);
    }
    return top;
}

bool Driver::hasAlert() const { return topAlertBox() != nullptr; }

bool Driver::tapAlertButton(long index) {
    auto box = topAlertBox();
    return box && tap(box->buttonAtIndex(index));
}

bool Driver::tapAlertButton(const std::string& title) {
    auto box = topAlertBox();
    return box && tap(box->buttonWithTitle(title));
}

// --- time

void Driver::settle() {
    // Drains until the run loop reports no work, stopping after 100 rounds so work that keeps
    // rescheduling itself cannot hang the script.
    for (int round = 0; round < 100 && fnd::RunLoop::main().drain(); ++round) {}
}

void Driver::step(double seconds) {
    passTime(seconds);
    settle();
}

void Driver::passTime(double seconds) {
    auto& loop = fnd::RunLoop::main();
    // Tests step the manual clock; a running application lets real time pass.
    if (loop.manualClock()) loop.advance(seconds);
    else loop.runFor(seconds);
}

// --- reading

std::string Driver::dumpTree() const {
    std::string out;
    auto windows = topWindowsFirst();
    // Reversed back into the application's order, so the bottom window is dumped first and the top
    // window last.
    std::reverse(windows.begin(), windows.end());
    for (const auto& window : windows) dump(*window, 0, out);
    return out;
}

std::vector<std::string> Driver::visibleTexts() const {
    std::vector<std::string> texts;
    for (const auto& view : findAll([this](const View& v) { return !v.visibleText().empty() && isOnScreen(v); })) {
        // A button and its title label show one text.
        std::string text = view->visibleText();
        // Duplicates are dropped in first-seen order.
        if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace ui
