// The shortcut keys across the foot of a mock's analysis screen (the
// reference analyses' 错题解析 / 全部解析, 笔记, 收藏, 分享, 纠错; the lesson's
// 笔记, 收藏, 分享, 纠错) as one item list on the button bar. The screen lists
// each key once: caption, icon, lit icon and caption, and the notification
// its one handler posts through the facade — only while the screen is on
// show (`setOnScreen`); otherwise a tap does nothing.
//
// A key has no lasting state of its own: a tap leaves it unlit, and a
// favourite, a note or the toggle is lit only by the status notification the
// screen names ("1" lit, "0" not; the body names the key by its place). While
// a finger is down a key shows its lit look; a touch that is cancelled or
// lifted outside puts back the look it had and posts nothing. The status is
// heard from the first showing on, and either only while the screen is on
// show or from then on (the lesson's faces follow a change made from the
// note editor or the folder chooser over it).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/EasyMediator.h"
#include "platform/foundation/Object.h"
#include "platform/ui/Geometry.h"
#include "questions/toolbar/YVButtonBar.h"

class QXAnalysisShortCuts : public fnd::Object {
public:
    struct Key {
        Key(std::string caption, std::string icon, std::string litIcon, const char* notification,
            std::string litCaption = {})
            : caption(std::move(caption)),
              icon(std::move(icon)),
              litIcon(std::move(litIcon)),
              notification(notification),
              litCaption(std::move(litCaption)) {}
        std::string caption;
        std::string icon;
        std::string litIcon;
        // What a tap posts while the screen is on show.
        const char* notification = "";
        // The caption while lit; "" keeps `caption`.
        std::string litCaption;
    };
    enum class Status { WhileOnScreen, FromFirstShowing };

    // The keys across the frame; nothing acts or is heard until the screen is on show.
    static std::shared_ptr<QXAnalysisShortCuts> make(const ui::Rect& frame, const std::vector<Key>& keys,
                                                     const char* statusNotification, Status status);
    ~QXAnalysisShortCuts() override;

    const std::shared_ptr<YVButtonBar>& bar() const { return bar_; }

    // On show: the keys post and the status is heard; off: they do not, and
    // the status is heard on only from the first showing on.
    void setOnScreen(bool onScreen);
    bool isOnScreen() const { return onScreen_; }
    bool isListening() const { return listener_ && listener_->isListening(); }

private:
    std::function<void()> handing(const std::string& caption, const char* notification);
    void statusHeard(const mvc::Notification& notification);

    std::shared_ptr<YVButtonBar> bar_;
    std::shared_ptr<EasyMediator> listener_;
    std::string statusNotification_;
    Status status_ = Status::WhileOnScreen;
    bool onScreen_ = false;
};
