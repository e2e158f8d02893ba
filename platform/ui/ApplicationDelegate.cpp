/*
 * Gives the delegate's default behaviour: launch callbacks return true, and event callbacks do
 * nothing. URL opening falls through a chain, from the options form to the source-and-annotation
 * form to handleOpenURL, which returns false. A subclass that overrides any link in the chain
 * receives every URL that reaches that link.
 */
#include "platform/ui/ApplicationDelegate.h"

namespace ui {

bool ApplicationDelegate::application_willFinishLaunchingWithOptions(const App&, const fnd::Value&) { return true; }

bool ApplicationDelegate::application_didFinishLaunchingWithOptions(const App&, const fnd::Value&) { return true; }

bool ApplicationDelegate::application_openURL_options(const App& app, const std::string& url,
                                                      const fnd::Value& options) {
    // Unpacks the source-application and annotation entries that Application puts in the options
    // back into separate arguments.
    return application_openURL_sourceApplication_annotation(
        app, url, options[kOpenURLOptionsSourceApplicationKey].stringValue(), options[kOpenURLOptionsAnnotationKey]);
}

bool ApplicationDelegate::application_openURL_sourceApplication_annotation(const App& app, const std::string& url,
                                                                           const std::string&, const fnd::Value&) {
    return application_handleOpenURL(app, url);
}

bool ApplicationDelegate::application_handleOpenURL(const App&, const std::string&) { return false; }

void ApplicationDelegate::application_didRegisterForRemoteNotificationsWithDeviceToken(const App&, const fnd::Data&) {}

void ApplicationDelegate::application_didFailToRegisterForRemoteNotificationsWithError(const App&, const std::string&) {
}

void ApplicationDelegate::application_didReceiveRemoteNotification(const App&, const fnd::Value&) {}

}  // namespace ui
