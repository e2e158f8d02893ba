// The offer to go on with a timed attempt that the end of the application
// interrupted: the alert "自动保存" (tag 4) with "放弃" and "恢复". It only
// asks; what each answer does is its owner's, given as two owner-bound
// blocks. Kept by its owner while the alert is up (the alert holds its
// delegate weakly).
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Object.h"
#include "platform/ui/AlertView.h"

class YVRestoreOffer : public fnd::Object, public ui::AlertViewDelegate {
public:
    static constexpr long kAlertTag = 4;

    [[nodiscard]] static std::shared_ptr<YVRestoreOffer> show(std::function<void()> discard,
                                                              std::function<void()> restore);
    YVRestoreOffer(std::function<void()> discard, std::function<void()> restore)
        : discard_(std::move(discard)), restore_(std::move(restore)) {}

    // 0 "放弃", 1 "恢复".
    void answer(long buttonIndex);
    void alertView_clickedButtonAtIndex(const std::shared_ptr<ui::AlertView>& alertView, long buttonIndex) override;

private:
    std::function<void()> discard_;
    std::function<void()> restore_;
};
