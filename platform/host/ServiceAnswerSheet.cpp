/*
 * Routes the share, Alipay and WeChat services' questions to an action sheet over the key window
 * and turns the tapped button into the answer each service expects. ServiceAnswerSheet is the
 * sheet's delegate and owns itself through a shared pointer until a button is tapped. The tap
 * hands the stored callback its answer once and drops that self-reference. When there is no key
 * window, each asker answers at once with success or payment, so a run without a window is never
 * left waiting.
 */
#include "platform/host/ServiceAnswerSheet.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AlipayService.h"
#include "platform/services/ShareService.h"
#include "platform/services/WeChatService.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace host {

namespace {

// Holds the service's answer until the person taps a button; kept alive by
// itself while the sheet is up.
class ServiceAnswerSheet : public ui::ActionSheetDelegate {
public:
    using Answer = std::function<void(const ui::ActionSheet& sheet, long buttonIndex)>;

    // Shows a sheet over the key window; false when there is no window to show it in.
    static bool ask(const std::string& title, const std::string& destructive, std::vector<std::string> others,
                    Answer answer) {
        auto window = ui::Application::sharedApplication()->keyWindow();
        if (!window) return false;
        auto delegate = std::make_shared<ServiceAnswerSheet>(std::move(answer));
        // This cycle keeps the delegate alive after this call returns, whatever the sheet holds,
        // until the first tap breaks it.
        delegate->keepAlive_ = delegate;
        ui::ActionSheet::make(title, delegate, "取消", destructive, std::move(others))->showInView(window);
        return true;
    }

    explicit ServiceAnswerSheet(Answer answer) : answer_(std::move(answer)) {}

    void actionSheet_clickedButtonAtIndex(const std::shared_ptr<ui::ActionSheet>& sheet, long buttonIndex) override {
        // Both are moved out before the answer runs, so a second tap finds nothing to call. The
        // local `self` keeps this object alive while the answer runs and frees it when the method
        // returns.
        auto answer = std::move(answer_);
        auto self = std::move(keepAlive_);
        if (answer) answer(*sheet, buttonIndex);
    }

private:
    Answer answer_;
    std::shared_ptr<ServiceAnswerSheet> keepAlive_;
};

// For example, titleFor("share", "WeChat") gives "share · WeChat".
std::string titleFor(const std::string& operation, const std::string& platform) { return operation + " · " + platform; }

void askForPayment(const std::string& title, std::function<void(services::PaymentChoice)> answer) {
    using services::PaymentChoice;
    bool shown =
        ServiceAnswerSheet::ask(title, "支付失败", {"支付"}, [answer](const ui::ActionSheet& sheet, long index) {
            // The sheet's own cancel and destructive indices decide the choice; every other
            // button, here only the single pay button, means paid.
            if (index == sheet.cancelButtonIndex()) answer(PaymentChoice::Cancel);
            else if (index == sheet.destructiveButtonIndex()) answer(PaymentChoice::Fail);
            else answer(PaymentChoice::Pay);
        });
    // With no window the payment counts as made, so the caller still gets an answer.
    if (!shown) answer(PaymentChoice::Pay);
}

}  // namespace

void askThePersonForServiceAnswers() {
    services::ShareService::shared().setAnswerer(
        [](const std::string& operation, const std::string& platform, std::function<void(int)> answer) {
            bool shown = ServiceAnswerSheet::ask(titleFor(operation, platform), "", {"成功"},
                                                 [answer](const ui::ActionSheet& sheet, long index) {
                                                     // Any button but cancel, which here is only the
                                                     // success button, answers 200; cancel answers 5052.
                                                     answer(index == sheet.cancelButtonIndex() ? 5052 : 200);
                                                 });
            if (!shown) answer(200);
        });
    // Installs the payment answerers too, so this one call covers shares, logins and payments.
    askThePersonForPaymentAnswers();
}

void askThePersonForPaymentAnswers() {
    services::AlipayService::shared().setAnswerer(askForPayment);
    services::WeChatService::shared().setAnswerer(askForPayment);
}

}  // namespace host
