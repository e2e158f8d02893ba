// One recommended news row of the home table (prototypes
// "QXMain_RootNewOneCell" for the first row and "QXMain_RootNewListCell" for
// the others: filled alike, laid out differently). Filling only sets views,
// so the home screen can measure a row on a template cell.
#pragma once

#include <memory>
#include <string>

#include "home/QXNewsModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewCell.h"

class QXMain_RootNewCell : public ui::TableViewCell {
public:
    static constexpr const char* kPlaceholderImage = "默认图_资讯图";

    // Headline, "[column]", "N条" comments, the time without its seconds
    // (a text shorter than "2000-01-01 00:00:00" as it is) and the picture of
    // the record's full address (the placeholder when it has none; the base
    // address is not applied to news pictures).
    void setData_baseUrl(const QXNewsModelPtr& model, const fnd::Value& baseUrl);
    // The time as a row shows it.
    static std::string displayTime(const fnd::Value& createTime);

    std::weak_ptr<ui::ImageView> iconView;
    std::weak_ptr<ui::Label> titleLabel;
    std::weak_ptr<ui::Label> titleTypeLabel;
    std::weak_ptr<ui::Label> timeLabel;
    std::weak_ptr<ui::Label> commentLabel;
    QXNewsModelPtr model;

    static void outlets(ui::OutletTable<QXMain_RootNewCell>& table);
};
