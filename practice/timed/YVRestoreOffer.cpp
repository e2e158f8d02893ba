/*
 * Shows the restore alert with this offer as its delegate and passes the tapped button's index to
 * answer, which runs the matching owner block. The tag check keeps clicks from other alerts from
 * triggering either block.
 */
#include "practice/timed/YVRestoreOffer.h"

namespace {

constexpr const char* kTitle = "自动保存";
constexpr const char* kMessage = "Durel检测到应用异常退出，自动为您保存了未完成的测试/模拟考试，恢复答题？";
constexpr const char* kDiscard = "放弃";
constexpr const char* kRestore = "恢复";

}  // namespace

std::shared_ptr<YVRestoreOffer> YVRestoreOffer::show(std::function<void()> discard, std::function<void()> restore) {
    auto offer = std::make_shared<YVRestoreOffer>(std::move(discard), std::move(restore));
    auto alert = ui::AlertView::make(kTitle, kMessage, offer, kDiscard, {kRestore});
    alert->tag = kAlertTag;
    alert->show();
    return offer;
}

void YVRestoreOffer::alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView, long buttonIndex) {
    // Clicks from an alert without this tag are ignored.
    if (alertView && alertView->tag == kAlertTag) answer(buttonIndex);
}

void YVRestoreOffer::answer(long buttonIndex) {
    // The owner may let the offer go once it is answered.
    auto keepAlive = self<YVRestoreOffer>();
    // A missing block is skipped; any index other than 0 or 1 runs nothing.
    if (buttonIndex == 0 && discard_) discard_();
    if (buttonIndex == 1 && restore_) restore_();
}
