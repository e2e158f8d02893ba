// A listener for facade notifications through one callback, without
// registering a mediator. Its holder calls shutDown before letting it go.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/mvc/Notification.h"

class EasyMediator : public fnd::Object {
public:
    using Handler = std::function<void(const mvc::Notification&)>;

    EasyMediator() = default;
    explicit EasyMediator(std::string debugInfo) : mpDebugInfo_(std::move(debugInfo)) {}
    ~EasyMediator() override;

    void startUpListen(Handler handler, std::vector<std::string> listInterests);
    void handleNotification(const mvc::Notification& notification);
    void shutDown();
    void listenNotify(bool listen);

    bool isListening() const { return mbListen_; }

private:
    bool mbListen_ = false;
    std::vector<std::string> mpListInterests_;
    std::string mpDebugInfo_;
    Handler mHandleFunc_;
};
