#include "platform/host/PaymentStandInLink.h"

#include <memory>

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/net/SessionManager.h"
#include "platform/services/AlipayService.h"
#include "platform/services/WeChatService.h"
#include "platform/ui/Application.h"

namespace host {

namespace {

void returnToTheApplication(const std::string& url, const std::string& sourceApplication) {
    ui::Application::sharedApplication()->openURLFromApplication(url, sourceApplication);
}

void postNotice(const fnd::Dictionary& notice, std::function<void()> done) {
    // One session manager, made on first use, is shared by every notice posted.
    static const auto session = std::make_shared<net::SessionManager>();
    const std::string url = paymentNoticeURL(notice);
    if (url.empty()) return done();
    // The whole notice goes as JSON in the one form field data; if writing it fails, an empty
    // object is sent.
    fnd::Value form(fnd::Dictionary{{"data", fnd::json::write(fnd::Value(notice)).value_or("{}")}});
    session->POST(
        url, form, [done](const net::DataTaskPtr&, const fnd::Value&) { done(); },
        [done, url](const net::DataTaskPtr&, const net::ErrorPtr& error) {
            fnd::logWarning("the payment notice to %@ failed: %@", url,
                            error ? error->localizedDescription() : std::string("unknown error"));
            done();
        });
}

}  // namespace

std::string paymentNoticeURL(const fnd::Dictionary& notice) {
    const fnd::Value given = fnd::Value(notice)["notify_url"];
    if (given.isText() && !given.stringValue().empty()) return given.stringValue();
    auto& settings = fnd::Settings::shared();
    const std::string host = settings.string("server.host");
    if (host.empty()) return {};
    std::string apiPath = settings.string("server.apiPath", "qxapp_server/");
    while (!apiPath.empty() && apiPath.front() == '/') apiPath.erase(0, 1);
    if (!apiPath.empty() && apiPath.back() != '/') apiPath += '/';
    return settings.string("server.scheme", "https") + "://" + host + "/" + apiPath + "pay/notify";
}

void linkPaymentStandIns() {
    for (services::PaymentStandIn* service :
         {static_cast<services::PaymentStandIn*>(&services::AlipayService::shared()),
          static_cast<services::PaymentStandIn*>(&services::WeChatService::shared())}) {
        service->setReturnRoute(returnToTheApplication);
        service->setPaymentNotice(postNotice);
    }
}

}  // namespace host
