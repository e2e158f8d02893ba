/*
 * Runs the report analysis pager. viewDidLoad builds the question actions with module "6", loads
 * the opener's questions into YVAnalysisList, builds the pager and the bar, and then shows the
 * chosen place. The pager asks the list shown for its page count and page contents, and a swipe
 * that settles moves the list's place. Bar taps go through bottomClick, either to the list toggle
 * or to the actions object, which calls back into loadOneQuestion and studyRecordChanged. Both
 * update the shared records, with ReadingOrder dropping a reading sent before a newer answered
 * change, and then reload the pages and redraw the note and favourite faces.
 */
#include "exam/YVChengJiJieXiViewController.h"

#include "core/ServerRequest.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Object.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusHUD.h"
#include "questions/pages/YVDaTiNoAnswerView.h"
#include "questions/pages/YVQuestionLook.h"
#include "shell/HexColor.h"

QD_REGISTER_CLASS(YVChengJiJieXiViewController);

namespace {

// The bar's height; the pager takes the view's height less this, and the bar starts at that
// offset.
constexpr double kBarHeight = 50;
// Each page view is made this tall, with its width taken from the scroll view it is put in.
constexpr double kPageHeight = 5000;
// The caption colour of a selected button; showsSelected compares a caption's colour with it to
// read the face back.
constexpr const char* kTheme = "#23ACC4";

struct BarButton {
    long tag;
    const char* image;
    const char* caption;
};
// The order here is the order across the bar: entry i starts at i times a fifth of the width.
constexpr BarButton kBarButtons[] = {{YVChengJiJieXiViewController::kToggle, "footer_错题解析.png", "错题解析"},
                                     {YVChengJiJieXiViewController::kNote, "footer_笔记.png", "笔记"},
                                     {YVChengJiJieXiViewController::kFavourite, "footer_收藏.png", "收藏"},
                                     {YVChengJiJieXiViewController::kShare, "footer_分享.png", "分享"},
                                     {YVChengJiJieXiViewController::kErrorReport, "footer_纠错.png", "纠错"}};

}  // namespace

void YVChengJiJieXiViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    edgesForExtendedLayout = ui::RectEdge::None;
    // A sideways swipe turns the page; it must not take the candidate back.
    fd_interactivePopDisabled = true;
    // A subtitle set by the opener wins over any title; with neither, the default title is used.
    if (!subTitle.empty()) title = subTitle;
    if (title.empty()) title = "答案解析";
    navigationItem()->title = title;
    view()->setBackgroundColor(ui::Color::whiteColor());
    // The actions get the report-analysis module, the timed share texts and the setChengjiVC
    // back-pointer slot, through which the note and favourite screens reach this controller.
    YVQuestionActions::Rules rules;
    rules.moduleId = "6";
    rules.shareTexts = YVQuestionShare::Screen::Timed;
    rules.backPointer = &YVStudyRecordOpeners::setChengjiVC;
    rules.isKaoShi = isKaoShi;
    actions_ = YVQuestionActions::make(rules, self<YVChengJiJieXiViewController>());
    // The opener's index goes through setCurrent and is clamped, so 9 with 4 questions opens on
    // index 3.
    list_.setData(data);
    list_.setCurrent(selectedIndex);
    buildViews();
    showQuestionAtIndex(list_.current());
}

void YVChengJiJieXiViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // Begin and end use the same page name, which depends only on isKaoShi, so each pair matches.
    services::AnalyticsService::shared().beginLogPageView(analyticsPageName());
}

void YVChengJiJieXiViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    services::AnalyticsService::shared().endLogPageView(analyticsPageName());
}

std::string YVChengJiJieXiViewController::analyticsPageName() const {
    return isKaoShi ? "ExamReport_ResolutionView" : "testReport_ResolutionView";
}

void YVChengJiJieXiViewController::buildViews() {
    const ui::Rect bounds = view()->bounds();
    const double width = bounds.size.width;

    // The pages fill the view above the bar; the title names the paper or the category.
    const double pagesHeight = bounds.size.height - kBarHeight;
    // The pager fills the width above the bar, and its page height is that same height.
    pager_ = YVQuestionPager::make(ui::Rect{0, 0, width, pagesHeight}, pagesHeight);
    pager_->table()->accessibilityIdentifier = "analysisPager";
    pager_->setOwner(self<YVChengJiJieXiViewController>());
    view()->addSubview(pager_->table());
    emptyLabel_ = std::make_shared<ui::Label>(ui::Rect{0, 120, width, 30});
    emptyLabel_->setTextAlignment(ui::TextAlignment::Center);
    emptyLabel_->setTextColor(ui::Color::grayColor());
    emptyLabel_->setFont(YVQuestionLook::font(16));
    emptyLabel_->setText(kEmptyText);
    emptyLabel_->setHidden(true);
    view()->addSubview(emptyLabel_);
    buildBar(bounds.size.height - kBarHeight, width);

    auto lesson = ui::BarButtonItem::withImage(
        ui::Image::imageNamed("content_btn讲解"), ui::BarButtonItemStyle::Plain,
        ui::TargetAction::block(fnd::bindToOwner<const fnd::ObjectPtr&>(this, &YVChengJiJieXiViewController::lianxi),
                                "lianxi"));
    lesson->accessibilityIdentifier = "讲解";
    navigationItem()->setRightBarButtonItem(lesson);
}

void YVChengJiJieXiViewController::buildBar(double top, double width) {
    bar_ = std::make_shared<ui::View>(ui::Rect{0, top, width, kBarHeight});
    bar_->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleTopMargin;
    bar_->setBackgroundColor(BgColor::hexStringToColor("#F7F7F7"));
    bar_->layer().setBorderWidth(0.5);
    bar_->layer().setBorderColor(BgColor::hexStringToColor("#DDDDDD"));
    view()->addSubview(bar_);
    // Five equal buttons: on a view 375 points wide each is 75 wide, and the fourth starts at 225.
    const double buttonWidth = width / std::size(kBarButtons);
    auto me = self<YVChengJiJieXiViewController>();
    for (std::size_t i = 0; i < std::size(kBarButtons); ++i) {
        const auto& look = kBarButtons[i];
        auto button = std::make_shared<ui::Button>(ui::Rect{buttonWidth * i, 0, buttonWidth, kBarHeight});
        button->tag = look.tag;
        button->accessibilityIdentifier = fnd::format("analysisBar%ld", look.tag);
        button->addTarget(me, &YVChengJiJieXiViewController::bottomClick, ui::ControlEvent::TouchUpInside);
        // A 24-point icon, centred in its button 4 points from the top; the caption sits below it
        // at 30.
        auto icon = std::make_shared<ui::ImageView>(ui::Rect{(buttonWidth - 24) / 2, 4, 24, 24});
        icon->tag = look.tag + 10;
        icon->setImage(ui::Image::imageNamed(look.image));
        icon->accessibilityIdentifier = look.image;
        // The icon and caption take no touches, so a tap anywhere on a button reaches bottomClick.
        icon->userInteractionEnabled = false;
        button->addSubview(icon);
        auto caption = std::make_shared<ui::Label>(ui::Rect{0, 30, buttonWidth, 16});
        caption->tag = look.tag + 20;
        caption->setText(look.caption);
        caption->setFont(ui::Font::systemFontOfSize(11));
        caption->setTextAlignment(ui::TextAlignment::Center);
        caption->userInteractionEnabled = false;
        button->addSubview(caption);
        bar_->addSubview(button);
    }
}

// ---- pages ----------------------------------------------------------------------------------

void YVChengJiJieXiViewController::showQuestionAtIndex(long index) {
    // Clamping before the scroll keeps the target a valid page; an empty list shows the label and
    // makes no scroll.
    list_.setCurrent(index);
    const bool empty = list_.shown().empty();
    emptyLabel_->setHidden(!empty);
    pager_->reloadData();
    if (!empty) pager_->scrollToPage(list_.current(), false);
    setIcons(list_.currentQuestion());
}

std::shared_ptr<ui::ScrollView> YVChengJiJieXiViewController::pageScrollView() const {
    // Uses the list's place, so it names the same page the bar buttons act on.
    return pager_ ? pager_->scrollViewOfPage(list_.current()) : nullptr;
}

long YVChengJiJieXiViewController::numberOfPagesInQuestionPager(YVQuestionPager&) {
    return static_cast<long>(list_.shown().size());
}

void YVChengJiJieXiViewController::questionPager_fillPage(YVQuestionPager&, long index,
                                                          const std::shared_ptr<ui::ScrollView>& scrollView) {
    const auto& shown = list_.shown();
    // A page asked for outside the list shown, for example after a toggle shrank it, is left
    // empty.
    if (index < 0 || index >= static_cast<long>(shown.size())) return;
    auto page = std::make_shared<YVDaTiNoAnswerView>(ui::Rect{0, 0, scrollView->bounds().size.width, kPageHeight});
    // The identifier counts from 1: index 0 is analysisPage1.
    page->accessibilityIdentifier = fnd::format("analysisPage%ld", index + 1);
    scrollView->addSubview(page);
    // The page gets the shown count and the shown index, so its numbering follows the list shown,
    // not all questions.
    page->setValueForYVXuanXiangView(shown[static_cast<std::size_t>(index)], scrollView,
                                     static_cast<long long>(shown.size()), index);
}

void YVChengJiJieXiViewController::questionPager_didSettleOnPage(YVQuestionPager&, long index) {
    // A settled swipe moves the place, and the note and favourite faces follow the new question.
    list_.setCurrent(index);
    setIcons(list_.currentQuestion());
}

// ---- the bar ---------------------------------------------------------------------------------

bool YVChengJiJieXiViewController::showsSelected(long tag) {
    // Reads the state from the caption's colour rather than from the question, so it reports what
    // the bar actually shows.
    auto caption = std::dynamic_pointer_cast<ui::Label>(bar_ ? bar_->viewWithTag(tag + 20) : nullptr);
    return caption && caption->textColor() == BgColor::hexStringToColor(kTheme);
}

void YVChengJiJieXiViewController::setIcons(const YVXingCeDetailPtr& question) {
    if (!bar_) return;
    auto face = [this](long tag, bool selected, const char* normal, const char* pressed) {
        if (auto icon = std::dynamic_pointer_cast<ui::ImageView>(bar_->viewWithTag(tag + 10))) {
            icon->setImage(ui::Image::imageNamed(selected ? pressed : normal));
            // The picture's name tells a script which face the button shows.
            icon->accessibilityIdentifier = selected ? pressed : normal;
        }
        if (auto caption = std::dynamic_pointer_cast<ui::Label>(bar_->viewWithTag(tag + 20)))
            caption->setTextColor(selected ? BgColor::hexStringToColor(kTheme) : ui::Color::blackColor());
    };
    // With no question on show, both buttons take their normal face.
    face(kNote, question && YVQuestionActions::hasNote(*question), "footer_笔记.png", "footer_笔记_pressed.png");
    face(kFavourite, question && YVQuestionActions::isFavourite(*question), "footer_收藏.png",
         "footer_收藏_pressed.png");
}

void YVChengJiJieXiViewController::setToggleFace() {
    const bool all = list_.showsAll();
    // While all questions are shown the toggle carries the 错题解析 face; after a toggle it carries
    // the 全部解析 face. The image, identifier and caption change together.
    if (auto icon = std::dynamic_pointer_cast<ui::ImageView>(bar_->viewWithTag(kToggle + 10))) {
        icon->setImage(ui::Image::imageNamed(all ? "footer_错题解析.png" : "footer_全部解析.png"));
        icon->accessibilityIdentifier = all ? "footer_错题解析.png" : "footer_全部解析.png";
    }
    if (auto caption = std::dynamic_pointer_cast<ui::Label>(bar_->viewWithTag(kToggle + 20)))
        caption->setText(all ? "错题解析" : "全部解析");
}

void YVChengJiJieXiViewController::bottomClick(const fnd::ObjectPtr& sender) {
    auto view = std::dynamic_pointer_cast<ui::View>(sender);
    // A sender that is not a view has no tag and counts as the error-report button.
    const long tag = view ? view->tag : kErrorReport;
    if (tag == kToggle) {
        // The toggle is handled before the empty check, so it still works when the list shown is
        // empty. Its face is redrawn before the pages reload.
        list_.toggle();
        setToggleFace();
        showQuestionAtIndex(list_.current());
        return;
    }
    // Past the end of the list shown there is nothing to act on (the list keeps the place within it).
    if (!list_.currentQuestion()) return;
    // Any tag other than note, favourite or share falls through to the error report.
    if (tag == kNote) actions_->note();
    else if (tag == kFavourite) actions_->favourite();
    else if (tag == kShare) actions_->share();
    else actions_->reportError();
}

void YVChengJiJieXiViewController::lianxi(const fnd::ObjectPtr&) {
    auto question = list_.currentQuestion();
    // When no question is on show, or no lesson opens for its categories, the no-lesson message is
    // shown.
    if (!question || !actions_->openLessonsOf(question->categoryIds, "", navigationController()))
        ui::StatusHUD::showErrorWithStatus(kNoLesson);
}

// ---- one question again ----------------------------------------------------------------------

std::shared_ptr<ui::ViewController> YVChengJiJieXiViewController::questionScreen() {
    return self<YVChengJiJieXiViewController>();
}

void YVChengJiJieXiViewController::loadOneQuestion(const std::string& questionId) {
    // Without a callback; the reading still passes the ReadingOrder check.
    loadOneQuestion(questionId, nullptr);
}

void YVChengJiJieXiViewController::loadOneQuestion(const std::string& questionId,
                                                   std::function<void(bool read)> readBack) {
    // The ticket is taken when the request is sent, so a change answered before the reply arrives
    // makes this reading stale.
    ServerRequest{"question/getOne", fnd::Dictionary{{"questionId", questionId}}, ServerRequest::Road::OldStyle,
                  ServerRequest::Data::Dictionary}
        .send(this,
              [this, readBack = std::move(readBack), sent = readings_.sending(questionId)](const ServerAnswer& answer) {
                  // readBack gets false for a failed request, true for a stale reading that was
                  // dropped, and otherwise whether the reply matched a question by id.
                  const bool read = oneQuestionArrived(answer, sent);
                  if (readBack) readBack(read);
              });
}

bool YVChengJiJieXiViewController::oneQuestionArrived(const ServerAnswer& answer, const ReadingOrder::Ticket& sent) {
    // A failed request changes nothing and counts as not read.
    if (!answer) return false;
    // Sent before a newer change was answered: the list holds the newer already.
    if (!readings_.take(sent)) return true;
    auto fresh = YVXingCeDetail::withDict(answer->data());
    auto taken = list_.takeFresh(fresh);
    pager_->reloadData();
    setIcons(list_.currentQuestion());
    // takeFresh falls back to the first question, so ids are compared again: a fresh id 42 against
    // a list without 42 gives false.
    return taken && taken->questionId.integerValue() == fresh->questionId.integerValue();
}

void YVChengJiJieXiViewController::studyRecordChanged(const std::string& questionId,
                                                      const YVStudyRecordChange& change) {
    // Only an accepted change advances the order for this id, so a reading sent before it is
    // dropped on arrival. A may-be-stale change lets those readings through.
    if (change.accepted()) readings_.changeAnswered(questionId);
    // The report's records are these: what it shows when opened again agrees.
    if (!list_.takeChange(questionId, change)) return;
    pager_->reloadData();
    setIcons(list_.currentQuestion());
}
