#include "exam/YVChengJiJieXiViewController.h"

#include <algorithm>

#include "platform/foundation/Format.h"
#include "platform/foundation/Object.h"
#include "practice/pages/YVDaTiNoAnswerView.h"
#include "practice/pages/YVQuestionLook.h"
#include "shell/HexColor.h"

QD_REGISTER_CLASS(YVChengJiJieXiViewController);

namespace {

constexpr double kTitleLineHeight = 36;
constexpr double kBarHeight = 44;
constexpr double kPageHeight = 5000;

}  // namespace

void YVChengJiJieXiViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    if (title.empty()) title = "答案解析";
    view()->setBackgroundColor(ui::Color::whiteColor());
    buildViews();
    if (data.empty()) {
        placeLabel_->setText("0/0");
        auto empty = std::make_shared<ui::Label>(ui::Rect{0, 120, YVQuestionLook::screenWidth(), 30});
        empty->setTextAlignment(ui::TextAlignment::Center);
        empty->setTextColor(ui::Color::grayColor());
        empty->setFont(YVQuestionLook::font(16));
        empty->setText("没有可查看的题目");
        scrollView_->addSubview(empty);
        previousButton_->setEnabled(false);
        nextButton_->setEnabled(false);
        return;
    }
    showQuestionAtIndex(selectedIndex);
}

void YVChengJiJieXiViewController::buildViews() {
    const ui::Rect bounds = view()->bounds();
    const double width = bounds.size.width;

    auto line = std::make_shared<ui::View>(ui::Rect{0, 0, width, kTitleLineHeight});
    line->autoresizingMask = ui::Autoresizing::FlexibleWidth;
    line->setBackgroundColor(BgColor::hexStringToColor("#F0F0F0"));
    view()->addSubview(line);
    titleLine_ = std::make_shared<ui::Label>(ui::Rect{12, 0, width - 90, kTitleLineHeight});
    titleLine_->setFont(YVQuestionLook::font(14));
    titleLine_->setText(subTitle);
    titleLine_->accessibilityIdentifier = "analysisSubTitle";
    line->addSubview(titleLine_);
    placeLabel_ = std::make_shared<ui::Label>(ui::Rect{width - 78, 0, 66, kTitleLineHeight});
    placeLabel_->setTextAlignment(ui::TextAlignment::Right);
    placeLabel_->setFont(YVQuestionLook::font(14));
    placeLabel_->setTextColor(YVQuestionLook::chosenColor());
    placeLabel_->accessibilityIdentifier = "analysisPlace";
    line->addSubview(placeLabel_);

    scrollView_ = std::make_shared<ui::ScrollView>(
        ui::Rect{0, kTitleLineHeight, width, bounds.size.height - kTitleLineHeight - kBarHeight});
    scrollView_->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;
    scrollView_->accessibilityIdentifier = "analysisScrollView";
    view()->addSubview(scrollView_);

    auto bar = std::make_shared<ui::View>(ui::Rect{0, bounds.size.height - kBarHeight, width, kBarHeight});
    bar->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleTopMargin;
    bar->setBackgroundColor(BgColor::hexStringToColor("#F7F7F7"));
    bar->layer().setBorderWidth(0.5);
    bar->layer().setBorderColor(BgColor::hexStringToColor("#DDDDDD"));
    view()->addSubview(bar);
    auto me = self<YVChengJiJieXiViewController>();
    auto makeButton = [&](const char* text, const char* identifier, double x,
                          void (YVChengJiJieXiViewController::*action)()) {
        auto button = std::make_shared<ui::Button>(ui::Rect{x, 0, width / 2, kBarHeight});
        button->setTitle(std::string(text), ui::ControlState::Normal);
        button->setTitleColor(YVQuestionLook::chosenColor(), ui::ControlState::Normal);
        button->setTitleColor(ui::Color::lightGrayColor(), ui::ControlState::Disabled);
        button->titleLabel()->setFont(YVQuestionLook::font(16));
        button->accessibilityIdentifier = identifier;
        button->addTarget(me, action, ui::ControlEvent::TouchUpInside);
        bar->addSubview(button);
        return button;
    };
    previousButton_ = makeButton("上一题", "analysisPrevious", 0, &YVChengJiJieXiViewController::previous);
    nextButton_ = makeButton("下一题", "analysisNext", width / 2, &YVChengJiJieXiViewController::next);
}

void YVChengJiJieXiViewController::showQuestionAtIndex(long index) {
    if (data.empty()) return;
    current_ = std::clamp<long>(index, 0, static_cast<long>(data.size()) - 1);
    if (page_) page_->removeFromSuperview();
    scrollView_->setContentOffset({0, 0});
    auto page = std::make_shared<YVDaTiNoAnswerView>(ui::Rect{0, 0, scrollView_->bounds().size.width, kPageHeight});
    page->accessibilityIdentifier = fnd::format("analysisPage%ld", current_ + 1);
    scrollView_->addSubview(page);
    page->setValueForYVXuanXiangView(data[current_], scrollView_, static_cast<long long>(data.size()), current_);
    page_ = page;
    updateTitleLine();
}

void YVChengJiJieXiViewController::next() { showQuestionAtIndex(current_ + 1); }

void YVChengJiJieXiViewController::previous() { showQuestionAtIndex(current_ - 1); }

void YVChengJiJieXiViewController::updateTitleLine() {
    placeLabel_->setText(fnd::format("%ld/%zu", current_ + 1, data.size()));
    previousButton_->setEnabled(current_ > 0);
    nextButton_->setEnabled(current_ + 1 < static_cast<long>(data.size()));
}
