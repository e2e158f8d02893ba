// What a push or a banner brings into the application: a push payload (the
// message in its "custom" JSON text) and an in-app command ("cmd", "title",
// "linkUrl") routed by prefix. Any JSON gives a message or none and routes
// somewhere or nowhere, never a crash. Screens the route would open are not
// linked here (the router then skips them), so only its reading is fuzzed.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/QXSystemInterceptionCmdMediator.h"
#include "core/QXUMProxy.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Sandbox.h"
#include "platform/mvc/Notification.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The router reads the session from the user defaults: a home of its own, never the person's.
    auto home = std::filesystem::temp_directory_path() / ("qd-fuzz-push-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    fnd::sandbox::setHome(home);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    fnd::Value value = fnd::json::parse(text);

    // A push that launched the application: its payload as given, and the text as its "custom" entry.
    (void)QXUMProxy::launchPushMessage(
        fnd::Value(fnd::Dictionary{{"UIApplicationLaunchOptionsRemoteNotificationKey", value}}));
    (void)QXUMProxy::launchPushMessage(fnd::Value(fnd::Dictionary{
        {"UIApplicationLaunchOptionsRemoteNotificationKey", fnd::Dictionary{{"custom", std::string(text)}}}}));

    // The text as a command, and the JSON as a banner record.
    (void)QXSystemInterceptionCmdMediator::commandArgument(std::string(text));
    (void)QXSystemInterceptionCmdMediator::onlineExamSubjectId(std::string(text));
    static const auto router = std::make_shared<QXSystemInterceptionCmdMediator>();
    for (const fnd::Value& banner :
         {value, fnd::Value(fnd::Dictionary{{"cmd", std::string(text)}, {"title", "标题"}})}) {
        (void)QXSystemInterceptionCmdMediator::bannerText(banner, "cmd");
        router->handleNotification(
            mvc::Notification(QXSystemInterceptionCmdMediator::kInterceptionRequestionCommandNotification, banner));
    }
    return 0;
}
