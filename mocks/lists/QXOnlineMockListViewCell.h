// One online mock of the mock main screen's third page, from the nib
// "QXOnlineMockListViewCell": title, exam time, sign-ups, what the
// candidate can do and, while it runs, "进行中", as its view model says.
#pragma once

#include <memory>

#include "mocks/lists/QXOnlineMockViewModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/TableViewCell.h"

class QXOnlineMockListViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "QXOnlineMockListViewCell";
    // The time label is as wide as its text, within this.
    static constexpr double kTimeLabelMostWidth = 210;
    static constexpr double kTimeLabelHeight = 15;

    using TableViewCell::TableViewCell;

    void setViewModel(const std::shared_ptr<QXOnlineMockViewModel>& viewModel);
    const std::shared_ptr<QXOnlineMockViewModel>& viewModel() const { return viewModel_; }

    std::weak_ptr<ui::Label> _mpTitleLabel;
    std::weak_ptr<ui::Label> _mpTimeLabel;
    std::weak_ptr<ui::Label> _mpRegistedCountLabel;
    std::weak_ptr<ui::Label> _mpUserStatusLabel;
    std::weak_ptr<ui::Label> _mpExamStatusLabel;
    std::weak_ptr<ui::Label> _mpFlagLabel;

    static void outlets(ui::OutletTable<QXOnlineMockListViewCell>& table);

private:
    // The time label is as wide as its text.
    void fitTimeLabel();

    std::shared_ptr<QXOnlineMockViewModel> viewModel_;
};
