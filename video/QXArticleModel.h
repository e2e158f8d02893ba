// An article attached to a video. Text fields optional; `evaluate` the
// rating; `content` the body as HTML, rendered once into
// `contentAttributedString` (11-point system font, body colour #787878) and
// kept, so template cells measuring a row do not render it again.
#pragma once

#include <memory>
#include <optional>

#include "core/QXJsonModel.h"
#include "platform/ui/AttributedString.h"

class QXArticleModel : public QXJsonModel {
public:
    fnd::Value articleId;
    fnd::Value title;
    fnd::Value commentCount;
    fnd::Value content;
    fnd::Value viewCount;
    fnd::Value screenshot;
    fnd::Value price;
    fnd::Value updateTime;
    float evaluate = 0;

    bool initWithDictionary(const fnd::Value& dictionary) override;

    // Rendered from `content` on the first read, then the kept text.
    const ui::AttributedString& contentAttributedString();
    // Replaces the kept text.
    void setContentAttributedString(ui::AttributedString text) { _contentAttributedString = std::move(text); }

    QD_DESCRIBED_CODING(QXArticleModel)
    BOOST_DESCRIBE_CLASS(QXArticleModel, (QXJsonModel),
                         (articleId, title, commentCount, content, viewCount, screenshot, price, updateTime), (), ())

private:
    std::optional<ui::AttributedString> _contentAttributedString;
};

using QXArticleModelPtr = std::shared_ptr<QXArticleModel>;
