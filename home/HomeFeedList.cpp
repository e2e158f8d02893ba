/*
 * Keeps the home feed as a one-page list. The constructor loads the cached feed from user
 * defaults, each refresh asks the shared view model for the index, and take() replaces both the
 * feed and its cached copy only when the reply passes QXMainModel::isFeed.
 */
#include "home/HomeFeedList.h"

#include "core/EnvelopeText.h"
#include "home/QXMain_ViewModel.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"

namespace {

PagedList::Settings feedSettings() {
    PagedList::Settings settings;
    // A single page with no footer: nothing asks for a further page.
    settings.more = PagedList::More::Never;
    settings.footer = false;
    // The feed on show stays under the failure's text.
    settings.failureInPlace = false;
    settings.failureText = HomeFeedList::kNoFeedText;
    settings.failureTextOf = envelopeFailureText;
    return settings;
}

void askForTheFeed(const PagedList::Ask&, PagedList::Reply reply) {
    QXMain_ViewModel::sharedViewModel()->requestGetIndex(std::move(reply));
}

}  // namespace

HomeFeedList::HomeFeedList() : PagedList(feedSettings(), askForTheFeed) {
    const fnd::Value cached = fnd::UserDefaults::standard().objectForKey(kCacheKey);
    // A nil cache leaves feed_ empty, so rowCount() stays 0 until a reply is taken.
    if (!cached.isNil()) feed_ = QXMainModel::modelWithData(cached);
}

std::shared_ptr<HomeFeedList> HomeFeedList::make() { return std::make_shared<HomeFeedList>(); }

std::optional<std::size_t> HomeFeedList::take(const ServerReply& reply, bool) {
    const fnd::Value data = reply.data();
    if (!QXMainModel::isFeed(data)) {
        // Accepted but no feed: the feed on screen and the one kept for an offline start stay.
        fnd::logWarning("index/newIndex: the reply holds no feed");
        return std::nullopt;
    }
    feed_ = QXMainModel::modelWithData(data);
    auto& defaults = fnd::UserDefaults::standard();
    // The raw reply data is cached, not the model, so the next start rebuilds the model from it
    // through modelWithData.
    defaults.setObject(data, kCacheKey);
    defaults.synchronize();
    return 1;
}
