// What the two course cards share (prototype "QXLive_RootCell" of the
// storyboard "QXLive"): the outlets, the title, the date line, the price and
// the teachers (as many as there are avatar views, names cut to four plus
// ".."). Each card adds its own sales state and marks.
#pragma once

#include <memory>
#include <vector>

#include "live/QXLiveListModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewCell.h"

class LiveCourseCell : public ui::TableViewCell {
public:
    std::weak_ptr<ui::Label> titleLabel;
    std::weak_ptr<ui::Label> detailTitleLabel;
    std::weak_ptr<ui::Label> detailStatusLabel;
    std::weak_ptr<ui::Label> priceLabel;
    std::weak_ptr<ui::Label> priceTypeLabel;
    std::vector<std::weak_ptr<ui::ImageView>> iconImageViews;
    std::vector<std::weak_ptr<ui::Label>> iconTitleViews;
    QXLiveListModelPtr model;

    // The card's height in the storyboard: every card is as tall, whatever it shows.
    static constexpr double kCardHeight = 140;

    virtual void setModel(const QXLiveListModelPtr& course);
    ui::Size sizeThatFits(ui::Size size) const override { return {size.width, kCardHeight}; }

    template <class Cell>
    static void cardOutlets(ui::OutletTable<Cell>& table) {
        // The fields are the base's: their member pointers are made the card's own.
        using Labels = std::weak_ptr<ui::Label> Cell::*;
        table.outlet("titleLabel", static_cast<Labels>(&Cell::titleLabel))
            .outlet("detailTitleLabel", static_cast<Labels>(&Cell::detailTitleLabel))
            .outlet("detailStatusLabel", static_cast<Labels>(&Cell::detailStatusLabel))
            .outlet("priceLabel", static_cast<Labels>(&Cell::priceLabel))
            .outlet("priceTypeLabel", static_cast<Labels>(&Cell::priceTypeLabel))
            .outlet("iconImageViews",
                    static_cast<std::vector<std::weak_ptr<ui::ImageView>> Cell::*>(&Cell::iconImageViews))
            .outlet("iconTitleViews",
                    static_cast<std::vector<std::weak_ptr<ui::Label>> Cell::*>(&Cell::iconTitleViews));
    }

protected:
    void showPrice(const QXLiveListModel& course);
    void showTeachers(const QXLiveListModel& course);
};
