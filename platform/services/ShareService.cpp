#include "platform/services/ShareService.h"

namespace services {

ShareService& ShareService::shared() {
    static ShareService service;
    return service;
}

bool ShareService::handleOpenURL(const std::string& url) {
    openedURLs.push_back(url);
    return handleOpenURLAnswer;
}

void ShareService::reset() { *this = ShareService(); }

}  // namespace services
