/*
 * Shows the hand-in confirmation: a ticked disc, "交卷成功", the publish-time tip and where to find
 * the score, all built once in viewDidLoad. setTipsContent can run before or after the view loads.
 * It always keeps the text in tipsContent_, and it writes the text to the label only once the
 * label exists. viewDidLoad then copies whatever text is kept at that moment. The back button
 * skips the usual pop and leaves for the mock main screen.
 */
#include "mocks/hall/QXOnlineMockAssignmentViewController.h"

#include "core/NavigationAccess.h"
#include "mocks/QXMocksMainTabViewController.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

QD_REGISTER_SCREEN(QXOnlineMockAssignmentViewController);

void QXOnlineMockAssignmentViewController::setTipsContent(const std::string& when) {
    // An empty time falls back to "即将", which gives the same text as the default; "明天" gives
    // "明天公布成绩，请耐心等待!".
    tipsContent_ = fnd::format("%@公布成绩，请耐心等待!", when.empty() ? std::string("即将") : when);
    if (timeTipsLabel_) timeTipsLabel_->setText(tipsContent_);
}

void QXOnlineMockAssignmentViewController::viewDidLoad() {
    QXUViewController::viewDidLoad();
    title = "交卷";
    navigationItem()->title = title;
    // Swipe-back is off, so leaving goes only through navigationShouldPopOnBackButton below.
    fd_interactivePopDisabled = true;
    edgesForExtendedLayout = ui::RectEdge::None;
    view()->setBackgroundColor(ui::Color::hex(0xF5F5F5));
    const double width = ui::Screen::mainScreen().bounds().size.width;
    // First that the paper is in, then when the score comes and where to find it:
    // a candidate leaving the hall must not wonder whether the hand-in went through.
    auto disc = std::make_shared<ui::ImageView>(ui::Rect{(width - 72) / 2, 70, 72, 72});
    // The 72-point disc is centred: on a 375-point screen its x is (375 − 72) / 2 = 151.5.
    disc->setImage(ui::Image::imageNamed("content_题号-正确"));
    view()->addSubview(disc);
    // The tick label takes the disc's own bounds, so the character sits centred over the image.
    auto tick = std::make_shared<ui::Label>(disc->bounds());
    tick->setText("✓");
    tick->setFont(ui::Font::boldSystemFontOfSize(40));
    tick->setTextColor(ui::Color::whiteColor());
    tick->setTextAlignment(ui::TextAlignment::Center);
    disc->addSubview(tick);
    auto done = std::make_shared<ui::Label>(ui::Rect{15, 160, width - 30, 30});
    done->setText("交卷成功");
    done->setFont(ui::Font::boldSystemFontOfSize(20));
    done->setTextColor(ui::Color::hex(0x333333));
    done->setTextAlignment(ui::TextAlignment::Center);
    view()->addSubview(done);
    timeTipsLabel_ = std::make_shared<ui::Label>(ui::Rect{15, 200, width - 30, 48});
    // Zero lines lets a long time wrap within the label's 48 points.
    timeTipsLabel_->setNumberOfLines(0);
    timeTipsLabel_->setTextAlignment(ui::TextAlignment::Center);
    timeTipsLabel_->setFont(ui::Font::systemFontOfSize(16));
    timeTipsLabel_->setTextColor(ui::Color::darkGrayColor());
    timeTipsLabel_->setText(tipsContent_);
    view()->addSubview(timeTipsLabel_);
    auto where = std::make_shared<ui::Label>(ui::Rect{15, 252, width - 30, 40});
    where->setText("成绩公布后，可在在线模考列表中查看成绩单");
    where->setNumberOfLines(0);
    where->setFont(ui::Font::systemFontOfSize(13));
    where->setTextColor(ui::Color::hex(0x999999));
    where->setTextAlignment(ui::TextAlignment::Center);
    view()->addSubview(where);
}

bool QXOnlineMockAssignmentViewController::navigationShouldPopOnBackButton() {
    // Back leads to the mock main screen (one screen back without one), never into the hall.
    if (auto navigation = NavigationAccess::current())
        navigation->popToAppointViewController(NavigationAccess::kindOf<QXMocksMainTabViewController>(), true);
    else if (auto controller = navigationController()) controller->popViewControllerAnimated(true);
    // false stops the navigation controller's own pop, since the pop has already been made above.
    return false;
}
