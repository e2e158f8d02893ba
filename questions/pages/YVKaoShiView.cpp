/*
 * Runs one timed question page: filling, picking and handing each pick on.
 * `setValueForYVKaoShiView` restarts the counter, copies the option parts, clears `picked_`,
 * restores any choice the sink kept and calls `layOut`. `layOut` builds the caption, header and
 * option rows and makes `choose` the action of every row. `choose` updates `chooseArray`, records
 * the pick through the sink, redraws the rows with `markRows` and, for single choice, schedules
 * `next`. `markRows` derives every row's look and enabled state from `chooseArray`, `isPause` and
 * `picked_`.
 */
#include "questions/pages/YVKaoShiView.h"

#include <algorithm>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/foundation/Timer.h"
#include "questions/pages/YVOptionList.h"
#include "questions/pages/YVOptionLook.h"
#include "questions/pages/YVPageBlock.h"
#include "questions/pages/YVQuestionHeader.h"
#include "questions/pages/YVQuestionLook.h"
#include "questions/records/YVAnswerChoice.h"

namespace {

constexpr double kCaptionTop = 10;
constexpr double kCaptionHeight = 15;
constexpr double kCaptionSize = 15;
constexpr double kHeaderTopWithCaption = 23;
constexpr double kTextMargins = 8;

template <class T>
bool contains(const std::vector<T>& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

YVKaoShiView::YVKaoShiView(const ui::Rect& frame) : ui::View(frame) {}

// The destructor and leaving the superview both stop the counter.
YVKaoShiView::~YVKaoShiView() { zanting(); }

void YVKaoShiView::willMoveToSuperview(const ui::ViewPtr& newSuperview) {
    if (!newSuperview) zanting();
}

void YVKaoShiView::setValueForYVKaoShiView(const YVXingCeDetailPtr& question, long long count, long long number) {
    if (!question) return;
    // The counter restarts at every fill, so `miao` counts from this fill.
    daojisshi();
    setBackgroundColor(ui::Color::whiteColor());
    detail = question;
    questionTitleAnswers = question->questionTitleAnswers;
    count_ = count;
    number_ = number;
    // `picked_` is cleared before the restore, so a restored choice does not disable its row; only
    // taps on this page do.
    picked_.clear();
    // The restore reads `detail` and `questionTitleAnswers`, so it must come after they are set.
    restoreChoice();
    layOut();
}

void YVKaoShiView::layOut() {
    auto drawnBefore = subviews();
    for (const auto& view : drawnBefore) view->removeFromSuperview();
    // Clearing `rows_` leaves `markRows` only the rows built below.
    rows_.clear();
    const double width = YVQuestionLook::screenWidth();
    auto stack = YVPageBlock::stackPage(self<YVKaoShiView>());

    YVQuestionHeader::Options header;
    // Without a caption the header keeps its default top; with one it starts at 23.
    if (!cateGoryName.empty()) {
        auto caption = std::make_shared<ui::Label>(ui::Rect{0, kCaptionTop, width, kCaptionHeight});
        caption->setBackgroundColor(ui::Color::clearColor());
        caption->setTextColor(ui::Color::darkGrayColor());
        caption->setTextAlignment(ui::TextAlignment::Center);
        caption->setFont(YVQuestionLook::font(kCaptionSize));
        caption->setText(cateGoryName);
        addSubview(caption);
        header.top = kHeaderTopWithCaption;
    }
    header.numberText = fnd::format("%lld", number_);
    header.count = count_;
    header.typeText = YVQuestionHeader::typeText(*detail);
    header.textWidth = width - kTextMargins;
    header.gapBelow = false;
    header.firstPictureWidth = width - 2 * YVQuestionHeader::kPictureX;
    header.laterPictureWidth = width;
    auto drawn = YVQuestionHeader::build(*detail, header);
    stack->addView(drawn.block.view);
    timuHeight = drawn.height;
    materialStr = drawn.materialStr;
    pictures_ = drawn.pictures;
    const std::weak_ptr<YVDianJiViewDelegate> opener = self<YVKaoShiView>();
    for (const auto& picture : pictures_) YVDianJiView::openOnTap(picture, opener);

    YVOptionList::Options options;
    options.makeRow = [](const ui::Rect& frame) { return DaTiControl1::withFrame(frame); };
    auto list = YVOptionList::build(*detail, options);
    stack->addView(list.block.view);
    auto me = self<YVKaoShiView>();
    for (const auto& row : list.rows) {
        // The cast holds because `makeRow` builds only `DaTiControl1` rows.
        auto timedRow = std::static_pointer_cast<DaTiControl1>(row);
        timedRow->id1 = row->answer->id1;
        timedRow->tag = static_cast<long>(row->answer->id1.integerValue());
        timedRow->addTarget(me, &YVKaoShiView::choose, ui::ControlEvent::TouchUpInside);
        rows_.push_back(timedRow);
    }
    xuanxiangHeight = list.height;
    markRows();
    layoutIfNeeded();
    // The content size is the header height plus the option height.
    if (auto scroll = scrollView.lock()) scroll->setContentSize({width, timuHeight + xuanxiangHeight});
}

void YVKaoShiView::markRows() {
    const bool single = detail->isSingleChoice();
    for (const auto& row : rows_) {
        bool chosen = contains(chooseArray, row->answer);
        YVOptionLook::apply(*row, chosen ? YVOptionState::Chosen : YVOptionState::NotChosen, single);
        // A row takes taps only while the page is not paused and its part has not been picked as a
        // single choice.
        row->userInteractionEnabled = !isPause && !contains(picked_, row->answer);
    }
}

void YVKaoShiView::choose(const std::shared_ptr<YVOptionControl>& row) {
    if (!row || !row->answer || !detail) return;
    const auto& part = row->answer;
    const bool single = detail->isSingleChoice();
    if (single) {
        // Single choice replaces the choice; otherwise a tap toggles: {A} plus a tap on B gives
        // {A, B}, and a further tap on A gives {B}.
        chooseArray = {part};
    } else if (auto at = std::find(chooseArray.begin(), chooseArray.end(), part); at != chooseArray.end()) {
        chooseArray.erase(at);
    } else {
        chooseArray.push_back(part);
    }
    // Every tap is recorded, including one that removes an option, before rows are disabled or
    // redrawn.
    recordPick();
    if (single) picked_.push_back(part);
    markRows();
    // Each single-choice tap schedules its own timer, 0.2 s later.
    if (single) fnd::Timer::scheduled(kNextDelay, false, this, &YVKaoShiView::next);
}

void YVKaoShiView::next() {
    if (auto host = delegate.lock()) host->next();
}

std::vector<int> YVKaoShiView::chosenPositions() const {
    std::vector<int> positions;
    for (const auto& chosen : chooseArray) {
        auto at = std::find(questionTitleAnswers.begin(), questionTitleAnswers.end(), chosen);
        // Parts not found among the option parts, or with no option position, are left out of the
        // pick.
        if (at == questionTitleAnswers.end()) continue;
        auto position =
            YVAnswerChoice::optionPositionOfPart(*detail, static_cast<std::size_t>(at - questionTitleAnswers.begin()));
        if (position) positions.push_back(*position);
    }
    return positions;
}

void YVKaoShiView::recordPick() {
    auto sink = answerSink.lock();
    if (!sink) return;
    std::vector<int> positions = chosenPositions();
    AnswerPick pick;
    pick.questionId = detail->questionId;
    // The place is the number shown less one, e.g. question 5 is place 4.
    pick.index = number_ - 1;
    pick.userChoice = YVAnswerChoice::encode(positions);
    pick.isRight = YVAnswerChoice::isRight(*detail, positions) != 0;
    // The time is the counter's seconds at the tap.
    pick.doTime = miao();
    sink->record(pick);
}

void YVKaoShiView::restoreChoice() {
    chooseArray.clear();
    auto sink = answerSink.lock();
    if (!sink) return;
    fnd::Value kept = sink->keptChoice(detail->questionId, number_ - 1);
    // A nil kept choice leaves nothing chosen.
    if (kept.isNil()) return;
    for (int position : YVAnswerChoice::decode(kept, *detail)) {
        // Kept positions with no matching option part are dropped.
        if (auto index = YVAnswerChoice::partIndexOfOption(*detail, position))
            chooseArray.push_back(questionTitleAnswers[*index]);
    }
}

void YVKaoShiView::daojisshi() {
    // Stop, reset to 0, then start, so a running counter is not left running on.
    counter->stop();
    counter->setSeconds(0);
    counter->start();
}

void YVKaoShiView::zanting() { counter->stop(); }
