// The social-share and social-login service. It cannot exist here, so this
// stand-in records what it is asked and answers as scripted.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace services {

class ShareService {
public:
    static ShareService& shared();

    // The open-URL hand-off of a share or login return; the scripted answer.
    bool handleOpenURL(const std::string& url);

    std::vector<std::string> openedURLs;
    bool handleOpenURLAnswer = false;

    // Forgets what was recorded and scripted (between tests).
    void reset();
};

}  // namespace services
