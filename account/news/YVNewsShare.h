// Sharing a news article to one of the five platforms of the share picker
// (1 QQ, 2 WeChat friends, 3 Sina Weibo, 4 Qzone, 5 WeChat Moments): the
// text "<title> 分享自:QuorexDurel_<screen name>" with the article's web
// address as link data, except on Sina, which takes the text followed by
// the address and no link data. The result shows as "分享成功！",
// "分享取消！" or "分享失败！". Another type posts nothing.
#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Object.h"

class YVNewsShare {
public:
    struct Post {
        std::string platform;
        std::string content;
        bool withLink = false;  // the link data (address, "QuorexDurel") set first
    };

    static std::string textOf(const std::string& newsTitle, const std::string& screenName);
    static std::string addressOf(const std::string& homeUrl, const std::string& newsId);
    static std::optional<Post> postFor(long type, const std::string& text, const std::string& address);
    // How a Sina result shows: as the others', or only a success (the news
    // list stays silent on a Sina share that did not go out).
    enum class Sina { LikeTheOthers, OnlySuccessShown };

    static void showResult(int responseCode);
    // Posts the article; nothing for a type outside 1–5.
    static void share(long type, const std::string& newsTitle, const std::string& screenName, const std::string& newsId,
                      const fnd::ObjectPtr& presenter, Sina sina = Sina::LikeTheOthers);
};
