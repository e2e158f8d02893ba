#include "platform/web/URLRequest.h"

#include "platform/foundation/Text.h"

namespace web {

bool isWebAddress(const std::string& url) {
    std::string lower = fnd::text::lowercased(url);
    return lower.starts_with("http://") || lower.starts_with("https://") || lower == "about:blank";
}

}  // namespace web
