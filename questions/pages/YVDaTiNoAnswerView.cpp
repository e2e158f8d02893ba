/*
 * Fills a read-only question page once and keeps its scroll view's content size in step with it.
 * `setValueForYVXuanXiangView` stores the question, scroll view, count and row, then `layOut`
 * clears any earlier drawing and stacks the header, the option list and the analysis blocks in
 * that order. Each option row is marked through `stateOfOption`. `layoutSubviews` then reads each
 * block's height back into the five height fields and gives their sum to the scroll view as
 * content height. Header pictures open the picture viewer, with this page as its delegate.
 */
#include "questions/pages/YVDaTiNoAnswerView.h"

#include <algorithm>
#include <vector>

#include "platform/foundation/Format.h"
#include "questions/pages/DaTiControl3.h"
#include "questions/pages/YVAnalysisBlocks.h"
#include "questions/pages/YVOptionList.h"
#include "questions/pages/YVPageBlock.h"
#include "questions/pages/YVQuestionHeader.h"
#include "questions/pages/YVQuestionLook.h"
#include "questions/records/YVAnswerChoice.h"

YVDaTiNoAnswerView::YVDaTiNoAnswerView(const ui::Rect& frame) : ui::View(frame) {}

void YVDaTiNoAnswerView::setValueForYVXuanXiangView(const YVXingCeDetailPtr& question,
                                                    const std::shared_ptr<ui::ScrollView>& scroll, long long count,
                                                    long long row) {
    // A null question leaves the page as it was, including any earlier fill.
    if (!question) return;
    detail = question;
    scrollView = scroll;
    count_ = count;
    row_ = row;
    layOut();
}

YVOptionState YVDaTiNoAnswerView::stateOfOption(const YVXingCeDetail& question, const YVQuestionTitleAnswer& option,
                                                int position) {
    // A right option is checked first, so it shows as right even when the candidate also picked
    // it.
    if (option.isRightOption()) return YVOptionState::Right;
    // The recorded answer is read only when the question was answered wrong; e.g. a decoded answer
    // {0, 2} with option 2 not right marks position 2 as a wrong pick.
    if (question.isRight.integerValue() == 0) {
        std::vector<int> chosen = YVAnswerChoice::decode(question.userChoice, question);
        if (std::find(chosen.begin(), chosen.end(), position) != chosen.end()) return YVOptionState::WrongPick;
    }
    return YVOptionState::NotChosen;
}

void YVDaTiNoAnswerView::layOut() {
    // Removing earlier subviews means a second fill replaces the page instead of stacking a second
    // one under it.
    auto drawnBefore = subviews();
    for (const auto& view : drawnBefore) view->removeFromSuperview();
    auto stack = YVPageBlock::stackPage(self<YVDaTiNoAnswerView>());

    YVQuestionHeader::Options header;
    header.numberText = fnd::format("%lld", row_ + 1);
    header.count = count_;
    header.typeText = YVQuestionHeader::typeText(*detail);
    auto drawn = YVQuestionHeader::build(*detail, header);
    // The viewer holds the page weakly, so a picture's tap action does not keep the page alive.
    const std::weak_ptr<YVDianJiViewDelegate> opener = self<YVDaTiNoAnswerView>();
    for (const auto& picture : drawn.pictures) YVDianJiView::openOnTap(picture, opener);
    headerBlock_ = drawn.block.view;
    stack->addView(headerBlock_);
    materialStr = drawn.materialStr;

    YVOptionList::Options options;
    options.makeRow = [](const ui::Rect& frame) { return DaTiControl3::withFrame(frame); };
    auto list = YVOptionList::build(*detail, options);
    rows_ = list.rows;
    optionBlock_ = list.block.view;
    stack->addView(optionBlock_);
    const bool single = detail->isSingleChoice();
    // The position is the row's index in `rows_`, in the order the option list built them.
    int position = 0;
    for (const auto& row : rows_) YVOptionLook::apply(*row, stateOfOption(*detail, *row->answer, position++), single);

    analysis_ = YVAnalysisBlocks::build(*detail);
    for (const auto& block : analysis_.views()) stack->addView(block);
    // Runs `layoutSubviews` now, so the height fields and the content size are set when filling
    // returns.
    layoutIfNeeded();
}

void YVDaTiNoAnswerView::layoutSubviews() {
    ui::View::layoutSubviews();
    auto heightOf = [](const std::shared_ptr<ui::View>& block) {
        // An absent block (no note written) counts as 0 high.
        return block ? static_cast<float>(block->frame().size.height) : 0.0f;
    };
    timuHeight = heightOf(headerBlock_);
    xuanxiangHeight = heightOf(optionBlock_);
    bijiHeight = heightOf(analysis_.note);
    jiexiHeight = heightOf(analysis_.analysis);
    yongshiHeight = heightOf(analysis_.info);
    // If the scroll view is gone, only the height fields are updated.
    if (auto scroll = scrollView.lock()) {
        scroll->setContentSize(
            {YVQuestionLook::screenWidth(), timuHeight + xuanxiangHeight + bijiHeight + jiexiHeight + yongshiHeight});
    }
}
