/*
 * Fills a paper-list row from a YVKaoshi: the title, the score followed by 分, and the rank over
 * the number of candidates.
 */
#include "practice/papers/YVKaoshiHomeCell.h"

#include "core/TextFields.h"
#include "platform/foundation/Format.h"

QD_REGISTER_UI_CLASS(YVKaoshiHomeCell);

namespace {

// An absent figure reads as 0, as every field of the row does.
std::string figure(const fnd::Value& value) { return value.isNil() ? "0" : value.stringValue(); }

}  // namespace

void YVKaoshiHomeCell::outlets(ui::OutletTable<YVKaoshiHomeCell>& outletTable) {
    outletTable.outlet("nameLabel", &YVKaoshiHomeCell::nameLabel)
        .outlet("zuihaochengji", &YVKaoshiHomeCell::zuihaochengji)
        .outlet("paiming", &YVKaoshiHomeCell::paiming);
}

void YVKaoshiHomeCell::showPaper(const YVKaoshi& paper) {
    // Each outlet is locked first, so a label missing from the row is skipped.
    if (auto label = nameLabel.lock()) label->setText(textfields::textOrEmpty(paper.questionSubjectTitle));
    if (auto label = zuihaochengji.lock()) label->setText(fnd::format("%@分", figure(paper.score)));
    if (auto label = paiming.lock()) {
        // A rank of 3 among 120 reads "3/120"; a missing rank reads "0/120".
        label->setText(fnd::format("%@/%@", figure(paper.rank), figure(paper.doUsersCount)));
    }
}
