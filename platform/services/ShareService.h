// The social-share and social-login service (QQ, Qzone, WeChat, Sina Weibo).
// It cannot exist here, so this stand-in records what it is asked (calls(),
// one log line each) and answers as scripted.
//
// Answers. A share, an authorisation or a request for a platform user's
// information answers on the UI thread's main queue, never inside the call,
// as the real service does once the person is back from the platform's
// application. The answer is the next one a test scripted for that kind of
// request; without one, the answerer decides (an interactive run lets the
// person choose); without an answerer, it is a success.
//
// Screens and images are passed as plain objects: the service only shows
// them and hands them on, and this layer stays below the UI toolkit.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/services/StandInService.h"
#include "platform/services/ServiceResponse.h"

namespace services {

class ShareService : public StandInService {
public:
    ShareService() : StandInService("share service") {}

    using Completion = std::function<void(const ServiceResponse&)>;
    // Decides an unscripted answer. Told the operation ("post", "authorize",
    // "userInfo") and the platform; calls `answer` with a response code.
    using Answerer = std::function<void(const std::string& operation, const std::string& platform,
                                        std::function<void(int responseCode)> answer)>;

    // A platform's registration: application id, key (or secret) and link URL.
    struct PlatformHandler {
        std::string appId;
        std::string appKey;
        std::string url;
    };
    // What the service was told at set-up.
    struct Configuration {
        std::string appKey;
        std::vector<std::string> hiddenPlatforms;
        PlatformHandler qq;
        PlatformHandler weChat;
        std::string sinaRedirectURL;
    };
    // The link a platform shows with a post.
    struct LinkData {
        std::string url;
        std::string title;
        bool operator==(const LinkData&) const = default;
    };

    static ShareService& shared();

    // --- set-up
    void setAppKey(std::string key);
    // Platforms whose application is not installed are left out of the service's own panels.
    void hideNotInstallPlatforms(std::vector<std::string> platforms);
    void setQQ(std::string appId, std::string appKey, std::string url);
    void setWeChat(std::string appId, std::string appSecret, std::string url);
    void openSinaSSO(std::string redirectURL);
    const Configuration& configuration() const { return configuration_; }

    // --- per-platform link data, kept between posts
    void setLinkData(const std::string& platform, LinkData link);
    // Empty when never set.
    LinkData linkData(const std::string& platform) const;

    // --- sharing: text and image to one platform, from a presenting screen
    void postSNS(const std::string& platform, const std::string& content, const fnd::ObjectPtr& image,
                 const fnd::ObjectPtr& presenter, Completion completion);

    // --- social login: authorise at a platform, then fetch the platform user's
    // information ("uid", "screen_name", "gender", "profile_image_url").
    void authorize(const std::string& platform, const fnd::ObjectPtr& presenter, Completion completion);
    void requestUserInfo(const std::string& platform, Completion completion);

    // The open-URL hand-off of a share or login return; the scripted answer.
    bool handleOpenURL(const std::string& url);

    // --- scripting (tests, the sample server's control interface)
    void scriptPost(int responseCode);
    void scriptAuthorization(int responseCode);
    // Nil data on a success gives the development user's information.
    void scriptUserInfo(int responseCode, fnd::Value userInfo = {});
    void setAnswerer(Answerer answerer) { answerer_ = std::move(answerer); }

    std::vector<std::string> openedURLs;
    bool handleOpenURLAnswer = false;

    // Forgets what was recorded and scripted (between tests).
    void reset();

    // The platform user an unscripted success answers with.
    static fnd::Value developmentUserInfo(const std::string& platform);

private:
    void answer(const std::string& operation, const std::string& platform, ScriptedResponses& script,
                fnd::Value successData, Completion completion);

    Configuration configuration_;
    std::map<std::string, LinkData> links_;
    ScriptedResponses posts_;
    ScriptedResponses authorizations_;
    ScriptedResponses userInfos_;
    Answerer answerer_;
};

}  // namespace services
