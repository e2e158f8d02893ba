#include "core/UnsavedProgressNotice.h"

#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScreenDeparture.h"
#include "platform/ui/Window.h"

void UnsavedProgressNotice::show() {
    auto app = ui::Application::sharedApplication();
    auto window = app ? app->keyWindow() : nullptr;
    if (!window) return;
    auto screen = ui::topScreen(*window);
    auto navigation = screen ? screen->navigationController() : nullptr;
    ui::ViewPtr over = window;
    if (navigation) over = navigation->view();
    else if (screen && screen->isViewLoaded()) over = screen->view();
    auto status = ui::ProgressHUD::showHUDAddedTo(over, true);
    status->setMode(ui::ProgressHUD::Mode::Text);
    status->setDetailsLabelText(kText);
    status->userInteractionEnabled = false;
    status->hide(true, kSeconds);
}
