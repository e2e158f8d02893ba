// The home feed as a list of one page that the pull header reloads: the
// feed kept from the last run ("QX_HOME_JSON_INFO", the reply's raw "data")
// until a refresh ("index/newIndex") brings a valid one, which becomes the
// feed and the cache. A reply without a feed (`QXMainModel::isFeed`) is no
// page: feed and cache stay, and the list says "首页加载失败"; a refused or
// lost one says the server's "error" before its "respDesc", or the
// transfer's own text. Either shows for two seconds over the feed.
#pragma once

#include <memory>
#include <optional>

#include "home/QXMainModel.h"
#include "shell/PagedList.h"

class HomeFeedList : public PagedList {
public:
    static constexpr const char* kCacheKey = "QX_HOME_JSON_INFO";
    static constexpr const char* kNoFeedText = "首页加载失败";

    // Reads the kept feed.
    HomeFeedList();
    static std::shared_ptr<HomeFeedList> make();

    // The feed taken last, else the one kept from the last run; nothing before either.
    const QXMainModelPtr& feed() const { return feed_; }
    std::size_t rowCount() const override { return feed_ ? 1 : 0; }

protected:
    std::optional<std::size_t> take(const ServerReply& reply, bool replaces) override;

private:
    QXMainModelPtr feed_;
};
