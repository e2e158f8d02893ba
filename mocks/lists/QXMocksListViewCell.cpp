/*
 * Fills a paper row from its nib. outlets binds the nib's label names to the weak label fields,
 * then setModel writes title, best score and rank into whichever labels are still alive; each lock
 * skips a label that is gone.
 */
#include "mocks/lists/QXMocksListViewCell.h"

#include "core/TextFields.h"
#include "platform/foundation/Format.h"

QD_REGISTER_UI_CLASS(QXMocksListViewCell);

void QXMocksListViewCell::outlets(ui::OutletTable<QXMocksListViewCell>& table) {
    table.outlet("nameLabel", &QXMocksListViewCell::nameLabel)
        .outlet("zuihaochengji", &QXMocksListViewCell::zuihaochengji)
        .outlet("paiming", &QXMocksListViewCell::paiming)
        .outlet("_mpFlagLabel", &QXMocksListViewCell::_mpFlagLabel);
}

void QXMocksListViewCell::setModel(const YVKaoshi& paper) {
    if (auto label = nameLabel.lock()) label->setText(textfields::textOrEmpty(paper.questionSubjectTitle));
    // A score is no count: it may be fractional ("85.5").
    if (auto label = zuihaochengji.lock()) {
        const std::string score = textfields::textOrEmpty(paper.score);
        // An absent or empty score reads "0分", and "85.5" reads "85.5分".
        label->setText(fnd::format("%@分", score.empty() ? std::string("0") : score));
    }
    if (auto label = paiming.lock()) {
        // Rank 3 among 120 candidates reads "3/120".
        label->setText(
            fnd::format("%@/%@", textfields::countOrZero(paper.rank), textfields::countOrZero(paper.doUsersCount)));
    }
    if (auto label = _mpFlagLabel.lock()) label->setHidden(true);
}
