// Opens the exam-point lesson of the question on show in the analyses,
// registered on the facade as "QXMocksAnalyzeDetailMediator".
// "kMocksAnalyzeEnterIntoDetailVcNotification" (the category id, a number)
// shows the one kept lesson screen for that category, pushed or gone back
// to, never pushed twice. The lesson's page itself comes with its own
// feature; until then the screen names the category.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mocks/analysis/QXMocksAnalyzeDetailViewController.h"
#include "platform/mvc/Mediator.h"

class QXMocksAnalyzeDetailMediator : public mvc::Mediator {
public:
    static constexpr const char* kOpen = "kMocksAnalyzeEnterIntoDetailVcNotification";

    std::vector<std::string> listNotificationInterests() override { return {kOpen}; }
    void handleNotification(const mvc::Notification& notification) override;

    std::shared_ptr<QXMocksAnalyzeDetailViewController> detailScreen();

private:
    std::shared_ptr<QXMocksAnalyzeDetailViewController> screen_;
};
