#include "records/YVNotesViewController.h"

#include "core/ServerRequest.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/StatusHUD.h"
#include "shell/HexColor.h"

QD_REGISTER_UI_CLASS(YVNotesViewController);

namespace {

constexpr double kMargin = 15;
constexpr double kTextHeight = 180;
constexpr double kButtonHeight = 40;

}  // namespace

void YVNotesViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    title = isCorr ? "纠错" : "笔记";
    edgesForExtendedLayout = ui::RectEdge::None;
    view()->setBackgroundColor(ui::Color::whiteColor());
    const double width = view()->bounds().size.width - 2 * kMargin;

    textView_ = std::make_shared<ui::TextView>(ui::Rect{kMargin, kMargin, width, kTextHeight});
    textView_->setFont(ui::Font::systemFontOfSize(15));
    textView_->layer().setBorderWidth(0.5);
    textView_->layer().setBorderColor(ui::Color::lightGrayColor());
    textView_->accessibilityIdentifier = "noteText";
    if (!isCorr) textView_->setText(noteString);
    view()->addSubview(textView_);

    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(ui::Rect{kMargin, 2 * kMargin + kTextHeight, width, kButtonHeight});
    button->setTitle("提交", ui::ControlState::Normal);
    button->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    button->setBackgroundColor(BgColor::hexStringToColor("#23ACC4"));
    button->accessibilityIdentifier = "noteSubmit";
    button->addTarget(self<YVNotesViewController>(), &YVNotesViewController::submit, ui::ControlEvent::TouchUpInside);
    view()->addSubview(button);
}

void YVNotesViewController::submit() {
    const std::string text = textView_ ? textView_->text() : std::string();
    fnd::Dictionary parameters;
    std::string path;
    if (isCorr) {
        path = "correct/addCorr";
        parameters = {{"correct", text}, {"typ", type}, {"questionId", questionId}, {"moduleId", moduleId}};
    } else {
        path = "note/operateNote";
        parameters = {
            {"note", text},        {"typ", type}, {"moduleId", moduleId}, {"id", noteID}, {"questionId", questionId},
            {"userChoice", choice}};
    }
    auto answered = fnd::bindToOwner<const ServerAnswer&>(this, [this](const ServerAnswer& answer) {
        if (answer) accepted();
        else ui::StatusHUD::showErrorWithStatus(answer.error().respDesc());
    });
    ServerRequest{path, fnd::Value(parameters), ServerRequest::Road::OldStyle}.send(
        [answered](const ServerAnswer& answer) {
            // A failed transfer is told even after the editor was left.
            if (!hasReply(answer)) ui::StatusHUD::showErrorWithStatus("提交失败！");
            else answered(answer);
        });
}

void YVNotesViewController::accepted() {
    ui::StatusHUD::showSuccessWithStatus("提交成功！");
    if (auto screen = questionScreen.lock(); screen && !isCorr) screen->loadOneQuestion(questionId);
    if (callback) callback();
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
