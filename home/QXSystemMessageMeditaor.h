// Opens the live room or the recording of a lesson from a live-lesson
// notice: it hears "kGotoLiveClassRommNotification" and
// "kGotoPlayBackClassRommNotification" (body: the lesson id), asks the
// server through QXSystemMessageProxy and pushes the live room on the one
// navigation controller. Registered on the facade by name alone; the notice
// screen sets its navigation controller's view as the view component, where
// the toasts appear.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "live/QXLiveLivePlayModel.h"
#include "live/chat/QXLivePlaybackModel.h"
#include "platform/mvc/Mediator.h"

class QXSystemMessageMeditaor : public mvc::Mediator {
public:
    static constexpr const char* kGotoLive = "kGotoLiveClassRommNotification";
    static constexpr const char* kGotoPlayBack = "kGotoPlayBackClassRommNotification";
    static constexpr const char* kNetworkWeak = "网络不给力啊!";

    std::vector<std::string> listNotificationInterests() override { return {kGotoLive, kGotoPlayBack}; }
    void handleNotification(const mvc::Notification& notification) override;

    void roomArrived(const QXLiveLivePlayModelPtr& room, const std::string& text);
    void playbackArrived(const std::shared_ptr<QXLivePlaybackModel>& playback, const std::string& text);

private:
    void showToast(const std::string& text) const;
};
