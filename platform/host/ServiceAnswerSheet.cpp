#include "platform/host/ServiceAnswerSheet.h"

#include <functional>
#include <memory>
#include <string>

#include "platform/services/ShareService.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace host {

namespace {

// Holds the service's answer until the person taps a button; kept alive by
// the sheet's button handler while the sheet is up.
class ServiceAnswerSheet : public ui::ActionSheetDelegate {
public:
    explicit ServiceAnswerSheet(std::function<void(int)> answer) : answer_(std::move(answer)) {}

    void actionSheet_clickedButtonAtIndex(const std::shared_ptr<ui::ActionSheet>& sheet, long buttonIndex) override {
        auto answer = std::move(answer_);
        keepAlive_.reset();
        if (answer) answer(buttonIndex == sheet->cancelButtonIndex() ? 5052 : 200);
    }

    std::shared_ptr<ServiceAnswerSheet> keepAlive_;

private:
    std::function<void(int)> answer_;
};

std::string titleFor(const std::string& operation, const std::string& platform) { return operation + " · " + platform; }

}  // namespace

void askThePersonForServiceAnswers() {
    services::ShareService::shared().setAnswerer(
        [](const std::string& operation, const std::string& platform, std::function<void(int)> answer) {
            auto window = ui::Application::sharedApplication()->keyWindow();
            if (!window) return answer(200);
            auto delegate = std::make_shared<ServiceAnswerSheet>(std::move(answer));
            delegate->keepAlive_ = delegate;
            auto sheet = ui::ActionSheet::make(titleFor(operation, platform), delegate, "取消", "", {"成功"});
            sheet->showInView(window);
        });
}

}  // namespace host
