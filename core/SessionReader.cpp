/*
 * Runs a screen's read again once the login session has changed, but only while the screen's view
 * is in a window. Each read records the session mark it ran under; arriving in a window or the
 * session-change notification leads to readIfShownAndStale, which reads only when a session exists
 * and differs from that mark.
 */
#include "core/SessionReader.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ViewController.h"

std::shared_ptr<SessionReader> SessionReader::watch(const std::shared_ptr<ui::ViewController>& screen,
                                                    std::function<void()> read) {
    // Without a loaded view the weak pointer stays empty, so readIfShownAndStale always returns
    // early and this reader never reads.
    auto view = screen ? screen->viewIfLoaded() : nullptr;
    auto reader = std::make_shared<SessionReader>(view, std::move(read));
    if (view) view->addWindowObserver(reader);
    fnd::NotificationCenter::defaultCenter().addObserver(reader, ServerSession::kChangedNotification,
                                                         &SessionReader::sessionChanged);
    return reader;
}

SessionReader::SessionReader(std::weak_ptr<ui::View> view, std::function<void()> read)
    : view_(std::move(view)), read_(std::move(read)), readUnder_(ServerSession::now()) {}

void SessionReader::viewWillMoveToWindow(ui::View&, const ui::ViewPtr&) {}

void SessionReader::viewDidMoveToWindow(ui::View& view) {
    if (view.window()) readIfShownAndStale();
}

void SessionReader::sessionChanged() {
    // After the login's own steps (its screen popped, the session written):
    // the screen shows by then, or reads when it next does.
    fnd::dispatchAsyncMain(this, &SessionReader::readIfShownAndStale);
}

void SessionReader::readIfShownAndStale() {
    auto view = view_.lock();
    if (!view || !view->window()) return;
    ServerSession::Mark now = ServerSession::now();
    // A logout does not read; a new session reads once, since readUnder_ then moves to it.
    if (now.isNone() || now == readUnder_) return;
    readUnder_ = std::move(now);
    if (read_) read_();
}
