// A related article: title, rating, comments and the first lines of its
// body (rendered once from HTML and kept in the record).
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewCell.h"
#include "video/QXArticleModel.h"

class QXVideo_DetailArticleCell : public ui::TableViewCell {
public:
    void setData(const QXArticleModelPtr& article);

    QXArticleModelPtr model;
    std::weak_ptr<ui::Label> titleLabel;
    std::weak_ptr<ui::Label> evaluateLabel;
    std::weak_ptr<ui::Label> contentLabel;
    std::weak_ptr<ui::Label> commentCountLabel;

    static void outlets(ui::OutletTable<QXVideo_DetailArticleCell>& table) {
        table.outlet("titleLabel", &QXVideo_DetailArticleCell::titleLabel)
            .outlet("evaluateLabel", &QXVideo_DetailArticleCell::evaluateLabel)
            .outlet("contentLabel", &QXVideo_DetailArticleCell::contentLabel)
            .outlet("commentCountLabel", &QXVideo_DetailArticleCell::commentCountLabel);
    }
};
