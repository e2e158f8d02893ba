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
        emptyLabel_->setHidden(false);
        updateTitleLine();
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

    const double pagesHeight = bounds.size.height - kTitleLineHeight - kBarHeight;
    pager_ = YVQuestionPager::make(ui::Rect{0, kTitleLineHeight, width, pagesHeight}, pagesHeight);
    pager_->table()->accessibilityIdentifier = "analysisPager";
    pager_->setOwner(self<YVChengJiJieXiViewController>());
    view()->addSubview(pager_->table());
    emptyLabel_ = std::make_shared<ui::Label>(ui::Rect{0, kTitleLineHeight + 120, width, 30});
    emptyLabel_->setTextAlignment(ui::TextAlignment::Center);
    emptyLabel_->setTextColor(ui::Color::grayColor());
    emptyLabel_->setFont(YVQuestionLook::font(16));
    emptyLabel_->setText("没有可查看的题目");
    emptyLabel_->setHidden(true);
    view()->addSubview(emptyLabel_);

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
    pager_->scrollToPage(current_, false);
    updateTitleLine();
}

void YVChengJiJieXiViewController::next() { showQuestionAtIndex(current_ + 1); }

void YVChengJiJieXiViewController::previous() { showQuestionAtIndex(current_ - 1); }

std::shared_ptr<ui::ScrollView> YVChengJiJieXiViewController::pageScrollView() const {
    return pager_ ? pager_->scrollViewOfPage(current_) : nullptr;
}

long YVChengJiJieXiViewController::numberOfPagesInQuestionPager(YVQuestionPager&) {
    return static_cast<long>(data.size());
}

void YVChengJiJieXiViewController::questionPager_fillPage(YVQuestionPager&, long index,
                                                          const std::shared_ptr<ui::ScrollView>& scrollView) {
    if (index < 0 || index >= static_cast<long>(data.size())) return;
    auto page = std::make_shared<YVDaTiNoAnswerView>(ui::Rect{0, 0, scrollView->bounds().size.width, kPageHeight});
    page->accessibilityIdentifier = fnd::format("analysisPage%ld", index + 1);
    scrollView->addSubview(page);
    page->setValueForYVXuanXiangView(data[index], scrollView, static_cast<long long>(data.size()), index);
}

void YVChengJiJieXiViewController::questionPager_didSettleOnPage(YVQuestionPager&, long index) {
    current_ = index;
    updateTitleLine();
}

void YVChengJiJieXiViewController::updateTitleLine() {
    const long count = static_cast<long>(data.size());
    placeLabel_->setText(fnd::format("%ld/%ld", count == 0 ? 0 : current_ + 1, count));
    previousButton_->setEnabled(current_ > 0);
    nextButton_->setEnabled(current_ + 1 < count);
}
