/*
 * Fills a related-article row from one article record. A null article is stored, but the labels
 * keep what they showed before.
 */
#include "video/QXVideo_DetailArticleCell.h"

#include "core/TextFields.h"
#include "platform/foundation/Format.h"
#include "video/OutletCollections.h"

QD_REGISTER_UI_CLASS(QXVideo_DetailArticleCell);

void QXVideo_DetailArticleCell::setData(const QXArticleModelPtr& article) {
    model = article;
    if (!article) return;
    outlets::setText(titleLabel, textfields::textOrEmpty(article->title));
    // One decimal, as the video tiles write it: 3.8 shows as "3.8".
    outlets::setText(evaluateLabel, fnd::format("%0.1f", static_cast<double>(article->evaluate)));
    // A count of 8 shows as "(8人评论)".
    outlets::setText(commentCountLabel, fnd::format("(%@人评论)", textfields::countOrZero(article->commentCount)));
    if (auto label = contentLabel.lock()) label->setAttributedText(article->contentAttributedString());
}
