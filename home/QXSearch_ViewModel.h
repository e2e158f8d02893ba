// The question search's one request, through the shared HTTP client: POST
// "/qx-search/search/query" on the search service's host, which is the
// setting "search.host" (host and optional port; https unless the host is
// among "net.plainHttpHosts"). Being another origin than the API, the
// request carries platform, version and device_id but none of the session's
// headers (JWHTTPSessionManager).
//
// Parameters: "page" = page + 1 (the service counts from 1), "size", and
// "word" and "type" only when not empty; the word goes exactly as given.
// Its answer is ServerRequest's. A page of hits is the reply's "data" as a
// QXSearchListModel; no "data" is a page without hits, data that is no
// object no page. No state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ServerRequest.h"
#include "home/QXSearchModel.h"
#include "platform/foundation/Object.h"

class QXSearch_ViewModel : public fnd::Object {
public:
    // The one instance, made on first use.
    static std::shared_ptr<QXSearch_ViewModel> sharedViewModel();

    // The search service's address, read from the settings now.
    static std::string searchURL();

    [[nodiscard]] static ServerRequest requestToSearchWithWord(const std::string& word, std::uint64_t page,
                                                               std::uint64_t size, const std::string& type);
    // The hits of an accepted reply appended to `rows`: how many it held, or nothing when it is no page.
    static std::optional<std::size_t> readHits(const ServerReply& reply, std::vector<QXSearchModelPtr>& rows);
};
