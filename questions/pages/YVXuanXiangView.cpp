/*
 * Drives one practice question page from filling to reveal. Filling restarts the second counter,
 * clears the choice, rebuilds the header and option blocks through layOut and then restores any
 * pending choice. choose and chakanJieXi change chooseArray and hand a record to the weakly held
 * practice sink; createUI marks the rows and stacks the analysis blocks. layoutSubviews reads the
 * block heights back after each layout and sizes the scroll view's content from them. revealed_ is
 * the switch each step checks.
 */
#include "questions/pages/YVXuanXiangView.h"

#include <algorithm>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"
#include "platform/ui/Image.h"
#include "questions/pages/DaTiControl.h"
#include "questions/pages/YVOptionList.h"
#include "questions/pages/YVOptionLook.h"
#include "questions/pages/YVPageBlock.h"
#include "questions/pages/YVQuestionHeader.h"
#include "questions/pages/YVQuestionLook.h"
#include "questions/records/YVAnswerChoice.h"

namespace {

// Pause between a single-choice tap and its marking, so the tapped option first shows as merely
// chosen.
constexpr double kDelay = 0.3;

}  // namespace

YVXuanXiangView::YVXuanXiangView(const ui::Rect& frame) : ui::View(frame) {}

YVXuanXiangView::~YVXuanXiangView() { zanting(); }

void YVXuanXiangView::setValueForYVXuanXiangView(const YVXingCeDetailPtr& question,
                                                 const std::shared_ptr<ui::ScrollView>& scroll, long long count,
                                                 int index) {
    if (!question) return;
    setBackgroundColor(ui::Color::whiteColor());
    // The counter restarts before anything else, so `miao` counts from this fill.
    daojisshi();
    detail = question;
    scrollView = scroll;
    if (scroll) scroll->setBackgroundColor(ui::Color::whiteColor());
    questionTitleAnswers = question->questionTitleAnswers;
    count_ = count;
    index_ = index;
    // Cleared before layOut so a refilled page draws its rows unmarked and without analysis.
    revealed_ = false;
    chooseArray.clear();
    layOut();
    // Runs after layOut, because a restored choice reveals through createUI, which needs the rows
    // and stack just built.
    restoreChoice();
}

void YVXuanXiangView::layOut() {
    auto drawnBefore = subviews();
    // Every earlier block goes, so a second layOut starts from an empty page.
    for (const auto& view : drawnBefore) view->removeFromSuperview();
    stack_ = YVPageBlock::stackPage(self<YVXuanXiangView>());
    rows_.clear();
    analysis_ = {};
    analysisButton_.reset();

    YVQuestionHeader::Options header;
    // A 0-based index of 4 shows as "5".
    header.numberText = fnd::format("%d", index_ + 1);
    header.count = count_;
    header.typeText = YVQuestionHeader::typeText(*detail);
    header.whiteBeforeStemPicture = true;
    auto drawn = YVQuestionHeader::build(*detail, header);
    const std::weak_ptr<YVDianJiViewDelegate> opener = self<YVXuanXiangView>();
    // Each header picture opens through this page as its YVDianJiViewDelegate, held weakly.
    for (const auto& picture : drawn.pictures) YVDianJiView::openOnTap(picture, opener);
    headerBlock_ = drawn.block.view;
    stack_->addView(headerBlock_);
    materialStr = drawn.materialStr;

    YVOptionList::Options options;
    options.makeRow = [](const ui::Rect& frame) { return DaTiControl::withFrame(frame); };
    options.hidePictureOfTextOption = true;
    auto list = YVOptionList::build(*detail, options);
    rows_ = list.rows;
    auto me = self<YVXuanXiangView>();
    for (const auto& row : rows_) row->addTarget(me, &YVXuanXiangView::choose, ui::ControlEvent::TouchUpInside);
    // Only funcType 3 gets "查看解析"; it sits at x 235 inside the option block, with 15 points after
    // it.
    if (detail->funcType.integerValue() == 3) {
        analysisButton_ = std::make_shared<ui::Button>(ui::Rect{235, 0, 75, 30});
        analysisButton_->setTitle("查看解析", ui::ControlState::Normal);
        analysisButton_->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
        analysisButton_->titleLabel()->setFont(YVQuestionLook::font(15));
        analysisButton_->setBackgroundImage(ui::Image::imageNamed("查看解析"), ui::ControlState::Normal);
        analysisButton_->accessibilityIdentifier = "chakanJieXi";
        analysisButton_->addTarget(me, &YVXuanXiangView::chakanJieXi, ui::ControlEvent::TouchUpInside);
        list.block.stack->addView(analysisButton_, {.spaceAfter = 15});
    }
    optionBlock_ = list.block.view;
    stack_->addView(optionBlock_);
    markRows();
    // Keeps an open analysis when the page is drawn again while revealed; a fresh fill reaches
    // here with revealed_ false.
    if (revealed_) showAnalysis();
    layoutIfNeeded();
}

void YVXuanXiangView::layoutSubviews() {
    ui::View::layoutSubviews();
    // A block not built yet counts as 0 high, so before the reveal the three analysis heights are
    // 0.
    auto heightOf = [](const std::shared_ptr<ui::View>& block) { return block ? block->frame().size.height : 0.0; };
    timuHeight = heightOf(headerBlock_);
    xuanxiangHeight = heightOf(optionBlock_);
    bijiHeight = heightOf(analysis_.note);
    jiexiHeight = heightOf(analysis_.analysis);
    yongshiHeight = heightOf(analysis_.info);
    updateContentSize();
}

void YVXuanXiangView::markRows() {
    const bool single = detail->isSingleChoice();
    for (const auto& row : rows_) {
        bool chosen = std::find(chooseArray.begin(), chooseArray.end(), row->answer) != chooseArray.end();
        YVOptionState state = chosen ? YVOptionState::Chosen : YVOptionState::NotChosen;
        if (revealed_) {
            // After the reveal, a right option shows Right whether chosen or not, a chosen wrong
            // one shows WrongPick, and an unchosen wrong one shows NotChosen.
            state = row->answer->isRightOption() ? YVOptionState::Right
                    : chosen                     ? YVOptionState::WrongPick
                                                 : YVOptionState::NotChosen;
        }
        YVOptionLook::apply(*row, state, single);
        row->userInteractionEnabled = !revealed_;
    }
}

void YVXuanXiangView::choose(const std::shared_ptr<YVOptionControl>& row) {
    // Taps after the reveal are ignored, as are rows without an answer part.
    if (!row || !row->answer || !detail || revealed_) return;
    const auto& part = row->answer;
    if (detail->isSingleChoice()) {
        // Single choice replaces the whole choice; multiple choice toggles the tapped part and
        // keeps the order of first choosing.
        chooseArray = {part};
    } else if (auto at = std::find(chooseArray.begin(), chooseArray.end(), part); at != chooseArray.end()) {
        chooseArray.erase(at);
    } else {
        chooseArray.push_back(part);
    }
    markRows();
    // The pick is the run's as soon as the tap is handled, so that a kill or
    // a page rebuilt in the next instant loses nothing; only the marking waits.
    write();
    // Only single choice reveals on its own, 0.3 s after the tap.
    if (detail->isSingleChoice()) fnd::dispatchAfter(kDelay, this, &YVXuanXiangView::createUI);
}

void YVXuanXiangView::chakanJieXi() {
    createUI();
    // Unlike a single-choice tap, the reveal and the record happen together with no delay.
    write();
}

void YVXuanXiangView::createUI() {
    if (!detail) return;
    // The seconds at the reveal are stored on the question as text, e.g. "42".
    detail->doTime = fnd::format("%d", miao());
    revealed_ = true;
    markRows();
    showAnalysis();
    layoutIfNeeded();
}

void YVXuanXiangView::showAnalysis() {
    // A second reveal replaces the blocks of the first.
    for (const auto& block : analysis_.views()) block->removeFromSuperview();
    analysis_ = YVAnalysisBlocks::build(*detail);
    for (const auto& block : analysis_.views()) stack_->addView(block);
}

std::vector<int> YVXuanXiangView::chosenPositions() const {
    std::vector<int> positions;
    for (const auto& chosen : chooseArray) {
        int position = 0;
        for (const auto& part : questionTitleAnswers) {
            // Only option parts count: for parts [stem, A, B, C], a chosen C gives position 2; a
            // chosen part not found adds nothing.
            if (!part || !part->isOption()) continue;
            if (part == chosen) {
                positions.push_back(position);
                break;
            }
            ++position;
        }
    }
    return positions;
}

void YVXuanXiangView::write() {
    if (!detail) return;
    std::vector<int> positions = chosenPositions();
    fnd::Dictionary record;
    // categoryId is left out when the question has no categories.
    if (detail->categoryIds.count() > 0) record.set("categoryId", detail->categoryIds.at(0));
    record.set("questionId", detail->questionId);
    record.set("userChoice", YVAnswerChoice::encode(positions));
    record.set("isRight", static_cast<long long>(YVAnswerChoice::isRight(*detail, positions)));
    record.set("doTime", static_cast<long long>(miao()));
    auto sink = xingceLianxiDetail.lock();
    // Nothing is handed over when the sink is gone or reports isFromCuoTiBen.
    if (!sink || sink->isFromCuoTiBen()) return;
    sink->lianxiPlistFileWrite(fnd::Value(std::move(record)));
}

void YVXuanXiangView::restoreChoice() {
    chooseArray.clear();
    // Without a live sink nothing is restored, as write hands nothing over then either.
    if (xingceLianxiDetail.expired()) return;
    for (const auto& record : datiArray.array()) {
        // Ids match by integer value; the first matching record is used.
        if (record["questionId"].integerValue() != detail->questionId.integerValue()) continue;
        for (int position : YVAnswerChoice::decode(record["userChoice"], *detail)) {
            // Positions that name no option part are skipped.
            if (auto index = YVAnswerChoice::partIndexOfOption(*detail, position))
                chooseArray.push_back(questionTitleAnswers[*index]);
        }
        // Any matching record reveals the page, even one with an empty choice.
        createUI();
        return;
    }
}

void YVXuanXiangView::updateContentSize() {
    if (auto scroll = scrollView.lock()) {
        scroll->setContentSize(
            {YVQuestionLook::screenWidth(), timuHeight + xuanxiangHeight + bijiHeight + jiexiHeight + yongshiHeight});
    }
}

void YVXuanXiangView::daojisshi() {
    // Stop, zero, start: a restart from 0 whatever the counter was doing.
    counter->stop();
    counter->setSeconds(0);
    counter->start();
}

void YVXuanXiangView::zanting() { counter->stop(); }
