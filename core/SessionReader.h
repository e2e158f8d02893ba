// Reads a screen again for a new login session. A screen that lives on
// from one session into the next (the first screens of the tabs, a screen
// kept under the login that 重新登录 opens) shows what it read for the
// session before, and its reading of that session may have been dropped
// on the way (ServerSession). Once the session has changed to another
// login, the reader runs the screen's reading again: at once when the
// screen shows, else when it is shown next. Nothing is read while nobody
// is logged in.
//
//   void Screen::viewDidLoad() {
//       ...
//       load();
//       rereads_ = SessionReader::watch(self<Screen>(), fnd::bindToOwner<>(this, &Screen::load));
//   }
//
// The screen keeps the reader; it reads nothing once dropped.
#pragma once

#include <functional>
#include <memory>

#include "core/ServerSession.h"
#include "platform/foundation/Object.h"
#include "platform/ui/View.h"

namespace ui {
class ViewController;
}

class SessionReader : public fnd::Object, public ui::View::WindowObserver {
public:
    // Watches `screen` (its view loaded), read for the session now.
    static std::shared_ptr<SessionReader> watch(const std::shared_ptr<ui::ViewController>& screen,
                                                std::function<void()> read);

    SessionReader(std::weak_ptr<ui::View> view, std::function<void()> read);

    void viewWillMoveToWindow(ui::View& view, const ui::ViewPtr& newWindow) override;
    void viewDidMoveToWindow(ui::View& view) override;

private:
    void sessionChanged();
    // Reads when the screen shows and its reading is another session's.
    void readIfShownAndStale();

    std::weak_ptr<ui::View> view_;
    std::function<void()> read_;
    ServerSession::Mark readUnder_;
};
