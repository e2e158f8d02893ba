#include "practice/drill/YVXingCeLianXiDetailViewController.h"

#include <algorithm>

#include "core/QXSimpleAPI.h"
#include "core/QXSystemConfig.h"
#include "core/YVNetWorkTool.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/Label.h"
#include "practice/pages/YVDaTiNoAnswerView.h"
#include "practice/pages/YVQuestionLook.h"
#include "practice/pages/YVXuanXiangView.h"
#include "practice/records/YVXingCeDetail.h"
#include "shell/HexColor.h"

QD_REGISTER_CLASS(YVXingCeLianXiDetailViewController);

namespace {

constexpr double kBarHeight = 44;
constexpr double kPageHeight = 5000;
constexpr const char* kPageSize = "10";

bool isAnswered(const YVXingCeDetail& question) {
    return !question.userChoice.isNil() && !question.userChoice.stringValue().empty();
}

std::shared_ptr<ui::Button> barButton(const std::string& title, const std::string& identifier, const ui::Rect& frame) {
    auto button = std::make_shared<ui::Button>(frame);
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleColor(YVQuestionLook::chosenColor(), ui::ControlState::Normal);
    button->setTitleColor(ui::Color::lightGrayColor(), ui::ControlState::Disabled);
    button->titleLabel()->setFont(YVQuestionLook::font(16));
    button->accessibilityIdentifier = identifier;
    return button;
}

}  // namespace

void YVXingCeLianXiDetailViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    title = categoryName.empty() ? "练习" : categoryName;
    view()->setBackgroundColor(ui::Color::whiteColor());
    buildBars();
    loadQuestions();
}

void YVXingCeLianXiDetailViewController::buildBars() {
    ui::Rect bounds = view()->bounds();
    const double width = bounds.size.width;
    scrollView_ = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, width, bounds.size.height - kBarHeight});
    scrollView_->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;
    scrollView_->setBackgroundColor(ui::Color::whiteColor());
    scrollView_->accessibilityIdentifier = "questionScrollView";
    view()->addSubview(scrollView_);

    auto bar = std::make_shared<ui::View>(ui::Rect{0, bounds.size.height - kBarHeight, width, kBarHeight});
    bar->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleTopMargin;
    bar->setBackgroundColor(BgColor::hexStringToColor("#F7F7F7"));
    bar->layer().setBorderWidth(0.5);
    bar->layer().setBorderColor(BgColor::hexStringToColor("#DDDDDD"));
    view()->addSubview(bar);
    previousButton_ = barButton("上一题", "previousQuestion", {0, 0, width / 2, kBarHeight});
    nextButton_ = barButton("下一题", "nextQuestion", {width / 2, 0, width / 2, kBarHeight});
    auto me = self<YVXingCeLianXiDetailViewController>();
    previousButton_->addTarget(me, &YVXingCeLianXiDetailViewController::previous, ui::ControlEvent::TouchUpInside);
    nextButton_->addTarget(me, &YVXingCeLianXiDetailViewController::next, ui::ControlEvent::TouchUpInside);
    bar->addSubview(previousButton_);
    bar->addSubview(nextButton_);

    emptyLabel_ = std::make_shared<ui::Label>(ui::Rect{0, 120, width, 30});
    emptyLabel_->setTextAlignment(ui::TextAlignment::Center);
    emptyLabel_->setTextColor(ui::Color::grayColor());
    emptyLabel_->setFont(YVQuestionLook::font(16));
    emptyLabel_->setText("正在加载题目...");
    scrollView_->addSubview(emptyLabel_);
    updateButtons();
}

void YVXingCeLianXiDetailViewController::loadQuestions() {
    fnd::Dictionary parameters;
    parameters.set("categoryIds", categoryIds);
    parameters.set("page", 1LL);
    parameters.set("size", kPageSize);
    fnd::Dictionary form;
    form.set("data", QXSimpleAPI::objectConvertJson(fnd::Value(parameters)).value_or("{}"));
    std::string url = fnd::format("%@%@", QXSystemConfig::sharedQXSystemConfig()->APIUrl(), "question/practice");
    YVNetWorkTool::postHttpResquestWithUrl(
        url, fnd::Value(form),
        fnd::bindToOwner<const fnd::Value&>(this, &YVXingCeLianXiDetailViewController::questionsArrived),
        fnd::bindToOwner<const net::ErrorPtr&>(
            this, [this](const net::ErrorPtr&) { emptyLabel_->setText("网络异常，请稍后再试"); }));
}

void YVXingCeLianXiDetailViewController::questionsArrived(const fnd::Value& reply) {
    // A refusal, or a list that is no list, is a failure with its message, not an empty run.
    const fnd::Value& list = reply["data"];
    fnd::Value code = reply.safeObjectForKey("respCode");
    if (code.isNil() || code.integerValue() != 0) {
        std::string message = reply.safeObjectForKey("respDesc").stringValue();
        emptyLabel_->setText(message.empty() ? "题目加载失败" : message);
        return;
    }
    if (!list.isArray()) {
        emptyLabel_->setText("题目加载失败");
        return;
    }
    data.clear();
    for (const auto& element : list.array()) data.push_back(YVXingCeDetail::withDict(element));
    if (data.empty()) {
        emptyLabel_->setText("这个考点还没有题目");
        return;
    }
    showQuestionAtIndex(0);
}

void YVXingCeLianXiDetailViewController::showQuestionAtIndex(std::size_t index) {
    if (data.empty()) return;
    currentIndex = std::min(index, data.size() - 1);
    if (page_) page_->removeFromSuperview();
    emptyLabel_->setHidden(true);
    scrollView_->setContentOffset({0, 0});
    const auto& question = data[currentIndex];
    ui::Rect frame{0, 0, YVQuestionLook::screenWidth(), kPageHeight};
    auto count = static_cast<long long>(data.size());
    if (isAnswered(*question)) {
        auto page = std::make_shared<YVDaTiNoAnswerView>(frame);
        scrollView_->addSubview(page);
        page->setValueForYVXuanXiangView(question, scrollView_, count, static_cast<long long>(currentIndex));
        page_ = page;
    } else {
        auto page = std::make_shared<YVXuanXiangView>(frame);
        scrollView_->addSubview(page);
        page->xingceLianxiDetail = self<YVXingCeLianXiDetailViewController>();
        page->datiArray = datiArray;
        page->setValueForYVXuanXiangView(question, scrollView_, count, static_cast<int>(currentIndex));
        page_ = page;
    }
    page_->accessibilityIdentifier = fnd::format("questionPage%zu", currentIndex + 1);
    updateButtons();
}

void YVXingCeLianXiDetailViewController::lianxiPlistFileWrite(const fnd::Value& record) {
    // One pending answer per question: a new answer replaces the earlier one.
    fnd::Array pending;
    for (const auto& kept : datiArray.array())
        if (kept["questionId"].integerValue() != record["questionId"].integerValue()) pending.push_back(kept);
    pending.push_back(record);
    datiArray = fnd::Value(std::move(pending));
    for (const auto& question : data) {
        if (question->questionId.integerValue() != record["questionId"].integerValue()) continue;
        question->userChoice = record["userChoice"];
        question->isRight = record["isRight"];
        question->doTime = record["doTime"];
    }
}

void YVXingCeLianXiDetailViewController::next() {
    if (currentIndex + 1 < data.size()) showQuestionAtIndex(currentIndex + 1);
}

void YVXingCeLianXiDetailViewController::previous() {
    if (currentIndex > 0) showQuestionAtIndex(currentIndex - 1);
}

void YVXingCeLianXiDetailViewController::updateButtons() {
    previousButton_->setEnabled(!data.empty() && currentIndex > 0);
    nextButton_->setEnabled(currentIndex + 1 < data.size());
}
