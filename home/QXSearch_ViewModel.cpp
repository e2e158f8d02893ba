/*
 * Builds the search request and reads its replies. `searchURL` reads the host setting again on
 * every call and picks the scheme from it. `requestToSearchWithWord` turns the 0-based page into
 * the service's 1-based parameter. `readHits` appends an accepted reply's hits to the caller's
 * rows.
 */
#include "home/QXSearch_ViewModel.h"

#include "core/ServerRequest.h"
#include "home/QXSearchListModel.h"
#include "platform/foundation/Settings.h"
#include "platform/net/URL.h"

QD_REGISTER_CLASS(QXSearch_ViewModel);

namespace {

constexpr const char* kSearchPath = "/qx-search/search/query";
constexpr const char* kDefaultHost = "search.quorexdurel.example";

}  // namespace

std::shared_ptr<QXSearch_ViewModel> QXSearch_ViewModel::sharedViewModel() {
    static const auto instance = std::make_shared<QXSearch_ViewModel>();
    return instance;
}

std::string QXSearch_ViewModel::searchURL() {
    std::string host = fnd::Settings::shared().string("search.host", kDefaultHost);
    // An empty setting falls back to the default host as well.
    if (host.empty()) host = kDefaultHost;
    // The host without its port decides whether plain http may go there.
    auto parts = net::parseURL("http://" + host);
    bool plain = parts && net::isPlainHttpHost(parts->host);
    return (plain ? "http://" : "https://") + host + kSearchPath;
}

ServerRequest QXSearch_ViewModel::requestToSearchWithWord(const std::string& word, std::uint64_t page,
                                                          std::uint64_t size, const std::string& type) {
    fnd::Dictionary parameters;
    // Page 0 is sent as 1, page 1 as 2.
    parameters.set("page", static_cast<long long>(page) + 1);
    parameters.set("size", static_cast<long long>(size));
    if (!word.empty()) parameters.set("word", word);
    if (!type.empty()) parameters.set("type", type);
    return ServerRequest{searchURL(), fnd::Value(std::move(parameters))};
}

std::optional<std::size_t> QXSearch_ViewModel::readHits(const ServerReply& reply, std::vector<QXSearchModelPtr>& rows) {
    const fnd::Value data = reply.data();
    auto page = QXSearchListModel::modelWithDictionary(data);
    // Nil data counts as a page with no hits: nothing is appended, and the total is still
    // returned.
    if (!page && !data.isNil()) return std::nullopt;
    if (page) rows.insert(rows.end(), page->list.begin(), page->list.end());
    // This is the total number of rows after appending, earlier pages included.
    return rows.size();
}
