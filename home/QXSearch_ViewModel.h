// The question search's one request, through the shared HTTP client: POST
// "/qx-search/search/query" on the search service's host, which is the
// setting "search.host" (host and optional port; https unless the host is
// among "net.plainHttpHosts"). Being another origin than the API, the
// request carries platform, version and device_id but none of the session's
// headers (JWHTTPSessionManager).
//
// Parameters: "page" = page + 1 (the service counts from 1), "size", and
// "word" and "type" only when not empty; the word goes exactly as given.
// The completion (never called when it is nothing) gets one envelope on the
// UI thread: from the reply whatever its code, with `data` a
// QXSearchListModel of the reply's "data" (nil when that is no object), or
// from the transport error. No state.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/QXHttpObject.h"
#include "platform/foundation/Object.h"
#include "platform/net/DataTask.h"

class QXSearch_ViewModel : public fnd::Object {
public:
    using Completion = std::function<void(const std::shared_ptr<QXHttpObject>& envelope)>;

    // The one instance, made on first use.
    static std::shared_ptr<QXSearch_ViewModel> sharedViewModel();

    // The search service's address, read from the settings now.
    static std::string searchURL();

    net::DataTaskPtr requestToSearchWithWord(const std::string& word, std::uint64_t page, std::uint64_t size,
                                             const std::string& type, Completion completed);
};
