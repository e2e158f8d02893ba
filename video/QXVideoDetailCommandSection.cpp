/*
 * Fills the single action-bar row from the detail record and wires its four buttons to the
 * screen's handlers. Captions and selected states come from the user's flags on the record, and
 * the counts come from its video. A missing record reads as neither liked nor favourite, and a
 * missing video shows counts of 0.
 */
#include "video/QXVideoDetailCommandSection.h"

#include "core/TextFields.h"
#include "platform/foundation/Format.h"
#include "video/QXVideo_DetailCommandCell.h"
#include "video/QXVideo_DetailViewController.h"

void QXVideoDetailCommandSection::configure(const ui::TableViewCellPtr& row, long) const {
    auto cell = std::dynamic_pointer_cast<QXVideo_DetailCommandCell>(row);
    if (!cell) return;
    const auto& model = screen_.content->model;
    const bool liked = model && model->voteStatus;
    const bool favourite = model && model->favoriteStatus;
    // Without a video, the like count shows 0 and the comment count "0".
    auto counts = model ? model->video : nullptr;
    // For example, liked with voteCount 12 reads "已赞 (12)", and not liked with no video reads "赞
    // (0)".
    if (auto label = cell->zanTitleView.lock())
        label->setText(fnd::format(liked ? "已赞 (%@)" : "赞 (%@)", std::to_string(counts ? counts->voteCount : 0)));
    if (auto label = cell->favTitleView.lock()) label->setText(favourite ? "已收藏" : "收藏");
    if (auto label = cell->commentTitleView.lock())
        label->setText(fnd::format("评论 (%@)", counts ? textfields::countOrZero(counts->commentCount) : "0"));
    using Screen = QXVideo_DetailViewController;
    // The screen, as a shared pointer, is the target of every button below.
    auto screen = screen_.self<Screen>();
    if (auto button = cell->zanView.lock()) {
        button->setSelected(liked);
        button->addTarget(screen, &Screen::onZan, ui::ControlEvent::TouchUpInside);
    }
    if (auto button = cell->favView.lock()) {
        button->setSelected(favourite);
        button->addTarget(screen, &Screen::onFav, ui::ControlEvent::TouchUpInside);
    }
    if (auto button = cell->commentView.lock())
        button->addTarget(screen, &Screen::onComment, ui::ControlEvent::TouchUpInside);
    if (auto button = cell->shareView.lock())
        button->addTarget(screen, &Screen::onShare, ui::ControlEvent::TouchUpInside);
}
