// The application delegate: the launch sequence, the pause and restart of
// the older timed screens across background and foreground (announced on the
// facade), incoming URLs, the push device token and incoming pushes; and the
// word to the candidate when a local store could not be read (LocalStoreNotice)
// or the data folders cannot take what the run writes (DataFolderCheck).
#pragma once

#include <memory>

#include "platform/ui/ApplicationDelegate.h"

class DataFolderCheck;
class LocalStoreNotice;

class YVAppDelegate : public ui::ApplicationDelegate {
public:
    ~YVAppDelegate() override;

    bool application_didFinishLaunchingWithOptions(const App& app, const fnd::Value& options) override;
    void applicationWillResignActive(const App& app) override;
    void applicationDidEnterBackground(const App& app) override;
    void applicationWillEnterForeground(const App& app) override;
    void applicationDidBecomeActive(const App& app) override;
    void applicationWillTerminate(const App& app) override;
    bool application_openURL_options(const App& app, const std::string& url, const fnd::Value& options) override;
    bool application_handleOpenURL(const App& app, const std::string& url) override;
    bool application_openURL_sourceApplication_annotation(const App& app, const std::string& url,
                                                          const std::string& sourceApplication,
                                                          const fnd::Value& annotation) override;
    void application_didRegisterForRemoteNotificationsWithDeviceToken(const App& app,
                                                                      const fnd::Data& deviceToken) override;
    void application_didReceiveRemoteNotification(const App& app, const fnd::Value& userInfo) override;

    bool misInBackGround = false;

private:
    bool routeURL(const std::string& url);

    std::shared_ptr<LocalStoreNotice> mStoreNotice;
    std::shared_ptr<DataFolderCheck> mFolderCheck;
};
