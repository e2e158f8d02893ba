#include "mocks/hall/QXOnlineMockAssignmentViewController.h"

#include "core/NavigationAccess.h"
#include "mocks/QXMocksMainTabViewController.h"
#include "platform/foundation/Format.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

QD_REGISTER_SCREEN(QXOnlineMockAssignmentViewController);

void QXOnlineMockAssignmentViewController::setTipsContent(const std::string& when) {
    tipsContent_ = fnd::format("%@公布成绩，请耐心等待!", when.empty() ? std::string("即将") : when);
    if (timeTipsLabel_) timeTipsLabel_->setText(tipsContent_);
}

void QXOnlineMockAssignmentViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    title = "交卷";
    navigationItem()->title = title;
    fd_interactivePopDisabled = true;
    edgesForExtendedLayout = ui::RectEdge::None;
    view()->setBackgroundColor(ui::Color::hex(0xF5F5F5));
    const double width = ui::Screen::mainScreen().bounds().size.width;
    timeTipsLabel_ = std::make_shared<ui::Label>(ui::Rect{20, 120, width - 40, 60});
    timeTipsLabel_->setNumberOfLines(0);
    timeTipsLabel_->setTextAlignment(ui::TextAlignment::Center);
    timeTipsLabel_->setFont(ui::Font::systemFontOfSize(17));
    timeTipsLabel_->setTextColor(ui::Color::darkGrayColor());
    timeTipsLabel_->setText(tipsContent_);
    view()->addSubview(timeTipsLabel_);
}

bool QXOnlineMockAssignmentViewController::navigationShouldPopOnBackButton() {
    // Back leads to the mock main screen (one screen back without one), never into the hall.
    if (auto navigation = NavigationAccess::current())
        navigation->popToAppointViewController(NavigationAccess::kindOf<QXMocksMainTabViewController>(), true);
    else if (auto controller = navigationController()) controller->popViewControllerAnimated(true);
    return false;
}
