/*
 * Records share, authorisation and user-information calls along with the configuration they set.
 * Each request is answered by answer, which takes a scripted response, else the default success,
 * else asks the answerer once. Every answer reaches its completion later on the main queue via
 * deliver, with the platform name filled in. Each request kind has its own scripted queue, filled
 * by the script methods.
 */
#include "platform/services/ShareService.h"

#include <utility>

#include "platform/foundation/Dispatch.h"

namespace services {

namespace {

fnd::Value texts(const std::vector<std::string>& values) {
    fnd::Array array(values.begin(), values.end());
    return fnd::Value(std::move(array));
}

// Hands the answer over on the main queue, as the service answers after the
// person comes back from the platform.
void deliver(const ShareService::Completion& completion, ServiceResponse response) {
    // Even a response that is ready at once is posted, so the completion never runs inside the
    // request call; an empty completion is skipped.
    fnd::dispatchAsyncMain([completion, response = std::move(response)] {
        if (completion) completion(response);
    });
}

}  // namespace

ShareService& ShareService::shared() {
    static ShareService service;
    return service;
}

void ShareService::setAppKey(std::string key) {
    log_.record("setAppKey", {{"appKey", key}}, CallLog::Logged::NameOnly);
    configuration_.appKey = std::move(key);
}

void ShareService::hideNotInstallPlatforms(std::vector<std::string> platforms) {
    log_.record("hideNotInstallPlatforms", {{"platforms", texts(platforms)}});
    configuration_.hiddenPlatforms = std::move(platforms);
}

void ShareService::setQQ(std::string appId, std::string appKey, std::string url) {
    // The key and URL go only into the call log's stored arguments, never into the log line;
    // setWeChat does the same.
    log_.record("setQQ", {{"appId", appId}, {"appKey", appKey}, {"url", url}}, CallLog::Logged::NameOnly);
    configuration_.qq = {std::move(appId), std::move(appKey), std::move(url)};
}

void ShareService::setWeChat(std::string appId, std::string appSecret, std::string url) {
    log_.record("setWeChat", {{"appId", appId}, {"appSecret", appSecret}, {"url", url}}, CallLog::Logged::NameOnly);
    configuration_.weChat = {std::move(appId), std::move(appSecret), std::move(url)};
}

void ShareService::openSinaSSO(std::string redirectURL) {
    log_.record("openSinaSSO", {{"redirectURL", redirectURL}});
    configuration_.sinaRedirectURL = std::move(redirectURL);
}

void ShareService::setLinkData(const std::string& platform, LinkData link) {
    log_.record("setLinkData", {{"platform", platform}, {"url", link.url}, {"title", link.title}});
    links_[platform] = std::move(link);
}

ShareService::LinkData ShareService::linkData(const std::string& platform) const {
    auto found = links_.find(platform);
    // An unknown platform gives a default-constructed LinkData, which postSNS records as it is.
    return found == links_.end() ? LinkData{} : found->second;
}

void ShareService::postSNS(const std::string& platform, const std::string& content, const fnd::ObjectPtr& image,
                           const fnd::ObjectPtr& presenter, Completion completion) {
    const LinkData link = linkData(platform);
    log_.record("postSNS", {{"platform", platform},
                            {"content", content},
                            {"image", fnd::Value(image)},
                            {"presenter", fnd::Value(presenter)},
                            {"linkURL", link.url},
                            {"linkTitle", link.title}});
    // Posts and authorisations pass an empty value as their success data; only user-information
    // requests have a default.
    answer("post", platform, posts_, {}, std::move(completion));
}

void ShareService::authorize(const std::string& platform, const fnd::ObjectPtr& presenter, Completion completion) {
    log_.record("authorize", {{"platform", platform}, {"presenter", fnd::Value(presenter)}});
    answer("authorize", platform, authorizations_, {}, std::move(completion));
}

void ShareService::requestUserInfo(const std::string& platform, Completion completion) {
    log_.record("requestUserInfo", {{"platform", platform}});
    answer("userInfo", platform, userInfos_, developmentUserInfo(platform), std::move(completion));
}

bool ShareService::handleOpenURL(const std::string& url) {
    log_.record("handleOpenURL", {{"url", url}});
    // Every opened URL is kept, and the result is whatever handleOpenURLAnswer holds, whichever
    // URL came.
    openedURLs.push_back(url);
    return handleOpenURLAnswer;
}

// The scripted response leaves data and platform empty; answer fills in the platform and, for a
// success, the data.
void ShareService::scriptPost(int responseCode) { posts_.push({responseCode, {}, {}}); }

void ShareService::scriptAuthorization(int responseCode) { authorizations_.push({responseCode, {}, {}}); }

void ShareService::scriptUserInfo(int responseCode, fnd::Value userInfo) {
    userInfos_.push({responseCode, std::move(userInfo), {}});
}

void ShareService::answer(const std::string& operation, const std::string& platform, ScriptedResponses& script,
                          fnd::Value successData, Completion completion) {
    if (!script.empty()) {
        ServiceResponse response = script.take();
        // A scripted success without data gets the default, so scriptUserInfo(200) still answers
        // with developmentUserInfo; scripted data is kept as given.
        if (response.succeeded() && response.data.isNil()) response.data = successData;
        response.platformName = platform;
        deliver(completion, std::move(response));
        return;
    }
    if (!answerer_) {
        deliver(completion, {kResponseSuccess, std::move(successData), platform});
        return;
    }
    // The answerer is asked once and may answer once; later answers are ignored.
    auto pending = std::make_shared<Completion>(std::move(completion));
    // The answerer is told the operation and the platform; success data travels only with code
    // 200, and any other code delivers an empty value.
    answerer_(operation, platform, [pending, platform, successData](int responseCode) {
        // This is the same one-shot slot as in PaymentStandIn: the first answer empties it with
        // std::exchange.
        if (!*pending) return;
        Completion completion = std::exchange(*pending, nullptr);
        deliver(completion, {responseCode, responseCode == kResponseSuccess ? successData : fnd::Value(), platform});
    });
}

fnd::Value ShareService::developmentUserInfo(const std::string& platform) {
    return fnd::Dictionary{{"uid", "dev-" + platform + "-0001"},
                           {"screen_name", "开发用户"},
                           {"gender", "男"},
                           {"profile_image_url", "http://127.0.0.1/avatar-" + platform + ".png"}};
}

// Assigning a fresh instance clears the configuration, links, scripted queues, opened URLs and
// call log at once.
void ShareService::reset() { *this = ShareService(); }

}  // namespace services
