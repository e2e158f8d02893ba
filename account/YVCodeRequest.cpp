/*
 * Takes the countdown's single request pass, sends "vcode" on the old-style road, and handles the
 * answer in one callback. The pass is landed first, so the next tap can send again whatever the
 * outcome.
 */
#include "account/YVCodeRequest.h"

#include "account/YVCodeCountdown.h"
#include "core/ServerRequest.h"
#include "platform/ui/StatusHUD.h"

void YVCodeRequest::requestCode(const std::string& func, const std::string& typ, const std::string& account,
                                const std::shared_ptr<YVCodeCountdown>& countdown,
                                std::function<bool(long long)> showsRefusal, std::string networkFailureText) {
    // A null countdown, or a pass still out, means nothing is sent.
    auto pass = countdown ? countdown->requests.take() : nullptr;
    if (!pass) return;
    fnd::Value parameters(fnd::Dictionary{{"typ", typ}, {"text", account}, {"func", func}});
    ServerRequest{"vcode", parameters, ServerRequest::Road::OldStyle}.send(
        countdown, [pass, running = countdown.get(), showsRefusal = std::move(showsRefusal),
                    text = std::move(networkFailureText)](const ServerAnswer& answer) {
            pass->land();
            // On success the countdown starts only after the server's answer.
            if (answer) {
                ui::StatusHUD::showSuccessWithStatus(answer->respDesc());
                running->start();
            } else if (answer.error().failed()) {
                ui::StatusHUD::showErrorWithStatus(text);
            } else if (!showsRefusal || showsRefusal(answer.error().code())) {
                ui::StatusHUD::showErrorWithStatus(answer.error().respDesc());
            }
        });
}
