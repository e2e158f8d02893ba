/*
 * Builds the words for a failed progress write from the defaults' last refusal. It shows them as a
 * brief text status over the top screen and takes it down early once a written-back store leaves
 * nothing unsaved.
 */
#include "core/UnsavedProgressNotice.h"

#include "core/ProgressWrites.h"
#include "platform/foundation/HeldStores.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScreenDeparture.h"
#include "platform/ui/Window.h"

namespace {

// This is the lead shared by kText and kNotWritableText; remedy supplies the rest.
constexpr const char* kWhatCouldNotBeSaved = "答案未能保存，";

}  // namespace

// A folder that may not be written is not helped by room: its rights are
// what the candidate must give back, so it is named.
std::string UnsavedProgressNotice::remedy() {
    auto& defaults = fnd::UserDefaults::standard();
    // Any refusal other than NotWritable gets the storage advice, and that includes having no
    // refusal at all; otherwise the folder named is the parent of the defaults file.
    if (defaults.lastWriteRefusal() != fnd::WriteRefusal::NotWritable) return "请检查存储空间";
    return "数据目录无法写入：" + defaults.file().parent_path().string();
}

std::string UnsavedProgressNotice::text() { return kWhatCouldNotBeSaved + remedy(); }

void UnsavedProgressNotice::show() { show(text(), ProgressWrites::waiting); }

void UnsavedProgressNotice::show(const std::string& words, std::function<bool()> unsaved) {
    auto app = ui::Application::sharedApplication();
    auto window = app ? app->keyWindow() : nullptr;
    if (!window) return;
    auto screen = ui::topScreen(*window);
    auto navigation = screen ? screen->navigationController() : nullptr;
    // The status goes over the navigation's view when there is one, else over a loaded top
    // screen's view, else over the window itself.
    ui::ViewPtr over = window;
    if (navigation) over = navigation->view();
    else if (screen && screen->isViewLoaded()) over = screen->view();
    auto status = ui::ProgressHUD::showHUDAddedTo(over, true);
    status->setMode(ui::ProgressHUD::Mode::Text);
    status->setDetailsLabelText(words);
    status->userInteractionEnabled = false;
    status->accessibilityIdentifier = kStatusIdentifier;
    status->hide(true, kSeconds);
    // Held weakly: the status's end ends the observation.
    fnd::NotificationCenter::defaultCenter().addObserver(
        status, fnd::heldstores::kStoreWrittenBackNotification,
        [status = status.get(), unsaved = std::move(unsaved)](const fnd::Notification&) {
            // An empty predicate counts as saved, so such a status is hidden at the first
            // write-back.
            if (!unsaved || !unsaved()) status->hide(true);
        });
}
