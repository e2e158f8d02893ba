/*
 * Fills the version label once loaded, and brackets each showing with the analytics page "About".
 */
#include "account/YVAboutViewController.h"

#include "core/QXSysytemParameters.h"
#include "platform/foundation/Format.h"
#include "platform/services/AnalyticsService.h"

QD_REGISTER_UI_CLASS(YVAboutViewController);

namespace {

constexpr const char* kPage = "About";

}  // namespace

void YVAboutViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    if (auto label = _mpVersionNOLabel.lock()) {
        // The client version text comes from QXSysytemParameters.
        label->setText(fnd::format("QuorexDurel v%@", QXSysytemParameters::curClientVersion()));
    }
}

void YVAboutViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // Began on each appearance and ended on each disappearance, so every showing is logged as one
    // page view.
    services::AnalyticsService::shared().beginLogPageView(kPage);
}

void YVAboutViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    services::AnalyticsService::shared().endLogPageView(kPage);
}
