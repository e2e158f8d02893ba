/*
 * Shows a question that has already been answered: the header, the options marked right or wrongly
 * picked, and the analysis blocks, all in this view inside a scroll view.
 * setValueForYVXuanXiangView stores the question, scroll view, count and row, then calls layOut.
 * layOut removes everything and rebuilds from the top, summing the section heights into the scroll
 * view's content size. pictureArrived runs when an analysis picture arrives and asks relayout_ for
 * another layOut; relayout_ merges several such requests into one pass.
 */
#include "practice/pages/YVDaTiNoAnswerView.h"

#include <algorithm>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/OwnerBound.h"
#include "practice/pages/DaTiControl3.h"
#include "practice/pages/YVAnalysisBlocks.h"
#include "practice/pages/YVOptionList.h"
#include "practice/pages/YVQuestionHeader.h"
#include "practice/pages/YVQuestionLook.h"
#include "practice/records/YVAnswerChoice.h"

namespace {
// This provisional content height holds until layOut sets the real sum.
constexpr double kStartHeight = 5000;
}

YVDaTiNoAnswerView::YVDaTiNoAnswerView(const ui::Rect& frame) : ui::View(frame) {}

void YVDaTiNoAnswerView::setValueForYVXuanXiangView(const YVXingCeDetailPtr& question,
                                                    const std::shared_ptr<ui::ScrollView>& scroll, long long count,
                                                    long long row) {
    // A null question leaves the view and its stored state as they were.
    if (!question) return;
    detail = question;
    scrollView = scroll;
    if (scroll) scroll->setContentSize({YVQuestionLook::screenWidth(), kStartHeight});
    count_ = count;
    row_ = row;
    layOut();
}

YVOptionState YVDaTiNoAnswerView::stateOfOption(const YVXingCeDetail& question, const YVQuestionTitleAnswer& option,
                                                int position) {
    // The right option shows as right whether or not it was chosen.
    if (option.isRightOption()) return YVOptionState::Right;
    // Wrong picks are marked only when the answer was wrong (isRight 0); `position` is the
    // zero-based index among the option rows.
    if (question.isRight.integerValue() == 0) {
        std::vector<int> chosen = YVAnswerChoice::decode(question.userChoice, question);
        if (std::find(chosen.begin(), chosen.end(), position) != chosen.end()) return YVOptionState::WrongPick;
    }
    return YVOptionState::NotChosen;
}

void YVDaTiNoAnswerView::layOut() {
    auto drawnBefore = subviews();
    // Removing every earlier subview first keeps repeated layouts from stacking duplicate views.
    for (const auto& view : drawnBefore) view->removeFromSuperview();

    YVQuestionHeader::Options header;
    // `row_` is zero-based, so the first question shows "1".
    header.numberText = fnd::format("%lld", row_ + 1);
    header.count = count_;
    header.typeText = YVQuestionHeader::typeText(*detail);
    auto drawn = YVQuestionHeader::build(*this, *detail, header);
    const std::weak_ptr<YVDianJiViewDelegate> opener = self<YVDaTiNoAnswerView>();
    for (const auto& picture : drawn.pictures) YVDianJiView::openOnTap(picture, opener);
    timuHeight = static_cast<float>(drawn.height);
    materialStr = drawn.materialStr;

    YVOptionList::Options options;
    options.top = timuHeight;
    options.makeRow = [](const ui::Rect& frame) { return DaTiControl3::withFrame(frame); };
    auto list = YVOptionList::build(*this, *detail, options);
    rows_ = list.rows;
    xuanxiangHeight = static_cast<float>(list.height);
    const bool single = detail->isSingleChoice();
    int position = 0;
    // This replaces the NotChosen look that YVOptionList gave every row; `position` counts the
    // rows in list order.
    for (const auto& row : rows_) YVOptionLook::apply(*row, stateOfOption(*detail, *row->answer, position++), single);

    auto blocks = YVAnalysisBlocks::build(*this, *detail, timuHeight + xuanxiangHeight,
                                          fnd::bindToOwner<>(this, &YVDaTiNoAnswerView::pictureArrived));
    bijiHeight = static_cast<float>(blocks.bijiHeight);
    jiexiHeight = static_cast<float>(blocks.jiexiHeight);
    yongshiHeight = static_cast<float>(blocks.yongshiHeight);
    if (auto scroll = scrollView.lock()) {
        // The content height is the sum of all five sections, so the whole page scrolls into view.
        scroll->setContentSize(
            {YVQuestionLook::screenWidth(), timuHeight + xuanxiangHeight + bijiHeight + jiexiHeight + yongshiHeight});
    }
}

void YVDaTiNoAnswerView::pictureArrived() {
    // Before a question is set there is nothing to lay out.
    if (detail) relayout_.request(this, [this] { layOut(); });
}
