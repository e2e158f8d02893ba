/*
 * Shows one text status over the key window for the local stores that were set aside, then marks
 * them as told once the status has had its time. listen ties tellUntold to the set-aside
 * notification. tellUntold takes the untold files, gets each one's words through wordsFor, and
 * joins their costs one per line.
 */
#include "core/LocalStoreNotice.h"

#include <vector>

#include "core/QXDataBaseProxy.h"
#include "core/WQClient.h"
#include "platform/foundation/BrokenStores.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/CredentialStore.h"
#include "platform/ui/Application.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"

void LocalStoreNotice::listen() {
    fnd::NotificationCenter::defaultCenter().addObserver(
        self<LocalStoreNotice>(), fnd::brokenstores::kStoreSetAsideNotification, &LocalStoreNotice::tellUntold);
}

void LocalStoreNotice::tellUntold() {
    auto window = ui::Application::sharedApplication()->keyWindow();
    // Returning before takeUntold leaves the files untold, so a later call can still show them.
    if (!window) return;
    const auto files = fnd::brokenstores::takeUntold();
    if (files.empty()) return;
    std::vector<Words> told;
    for (const auto& file : files) told.push_back(wordsFor(file));
    std::string costs;
    for (const auto& words : told) costs += (costs.empty() ? "" : "\n") + std::string(words.cost);
    auto status = ui::ProgressHUD::showHUDAddedTo(window, true);
    status->setMode(ui::ProgressHUD::Mode::Text);
    status->setLabelText(told.size() == 1 ? told.front().headline : kSeveralHeadline);
    status->setDetailsLabelText(costs);
    status->userInteractionEnabled = false;
    status->hide(true, kSeconds);
    // Only the captured list is marked told after kSeconds, so files set aside while the status
    // shows stay untold for the next call.
    fnd::dispatchAfter(kSeconds, this, [files] { fnd::brokenstores::told(files); });
}

LocalStoreNotice::Words LocalStoreNotice::wordsFor(const std::filesystem::path& file) {
    auto mocks = WQClient::getInstance()->retrieveProxyAs<QXDataBaseProxy>("QXDataBaseProxy");
    if (mocks && file == mocks->dataBasePath()) return kMockStore;
    if (fnd::UserDefaults::hasStandard() && file == fnd::UserDefaults::standard().file()) return kDefaults;
    if (file == sec::CredentialStore::path()) return kCredentials;
    return kOtherStore;
}
