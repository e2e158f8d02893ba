// The application delegate role: the callbacks the application sends
// through the life of the process. Every callback is optional; the defaults
// do what the platform does for a delegate that does not answer. The three
// open-URL forms fall through to one another (newest first), so a delegate
// answers whichever it implements.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Responder.h"

namespace ui {

class Application;
class Window;

class ApplicationDelegate : public Responder {
public:
    using App = std::shared_ptr<Application>;

    // The one window; the application sets it from the main interface.
    std::shared_ptr<Window> window;

    virtual bool application_willFinishLaunchingWithOptions(const App& app, const fnd::Value& options);
    // `options` is nil when the application was started plainly.
    virtual bool application_didFinishLaunchingWithOptions(const App& app, const fnd::Value& options);
    virtual void applicationWillResignActive(const App& app) { (void)app; }
    virtual void applicationDidEnterBackground(const App& app) { (void)app; }
    virtual void applicationWillEnterForeground(const App& app) { (void)app; }
    virtual void applicationDidBecomeActive(const App& app) { (void)app; }
    virtual void applicationWillTerminate(const App& app) { (void)app; }

    virtual bool application_openURL_options(const App& app, const std::string& url, const fnd::Value& options);
    virtual bool application_openURL_sourceApplication_annotation(const App& app, const std::string& url,
                                                                  const std::string& sourceApplication,
                                                                  const fnd::Value& annotation);
    virtual bool application_handleOpenURL(const App& app, const std::string& url);

    virtual void application_didRegisterForRemoteNotificationsWithDeviceToken(const App& app,
                                                                              const fnd::Data& deviceToken);
    virtual void application_didFailToRegisterForRemoteNotificationsWithError(const App& app, const std::string& error);
    virtual void application_didReceiveRemoteNotification(const App& app, const fnd::Value& userInfo);
};

// The keys of the open-URL options.
inline constexpr const char* kOpenURLOptionsSourceApplicationKey = "UIApplicationOpenURLOptionsSourceApplicationKey";
inline constexpr const char* kOpenURLOptionsAnnotationKey = "UIApplicationOpenURLOptionsAnnotationKey";
// The launch options' entry of the push payload that launched the application.
inline constexpr const char* kLaunchOptionsRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";

}  // namespace ui
