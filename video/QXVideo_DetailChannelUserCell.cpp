/*
 * Fills a row of one or two teachers from the given users. Each index fills the half at that same
 * index: the picture, the nickname, the signature or the no-signature text, and the half's
 * control, which carries the teacher. The halves are then shown to match the number of users.
 */
#include "video/QXVideo_DetailChannelUserCell.h"

#include "core/TextFields.h"
#include "platform/netimage/URLImage.h"
#include "video/OutletCollections.h"
#include "video/PairRow.h"

QD_REGISTER_UI_CLASS(QXVideo_DetailChannelUserCell);

void QXVideo_DetailChannelUserCell::setData(const std::vector<std::shared_ptr<QXUserModel>>& users) {
    models = users;
    // The index joins each user to its half, so the first user fills the first picture, label and
    // control.
    for (std::size_t i = 0; i < models.size(); ++i) {
        const auto& user = models[i];
        // A null entry is skipped and its half is left as it was, but it still counts towards the
        // halves shown.
        if (!user) continue;
        if (auto view = outlets::at(iconView, i)) {
            netimage::setImageWithURL(view, textfields::textOrEmpty(user->headUrl),
                                      ui::Image::imageNamed(kAvatarPlaceholder));
        }
        outlets::setText(titleLabel, i, textfields::textOrEmpty(user->nickName));
        const std::string intro = textfields::textOrEmpty(user->intro);
        outlets::setText(introLabel, i, intro.empty() ? kNoSignature : intro);
        if (auto control = outlets::at(controlView, i)) control->userObject = fnd::Value(user);
    }
    // This runs after the loop, with the full count, so a list of one shows a single half.
    pairrow::showHalves(controlView, models.size());
}
