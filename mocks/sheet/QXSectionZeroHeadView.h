// The first heading of a score sheet (nib "QXSectionZeroHeadView"): the
// score summary of the report above the first part's heading, its fold
// button (tag 1000) and the show-all button that folds or opens every part.
#pragma once

#include <memory>
#include <string>

#include "mocks/sheet/QXAnswerSheetHeadView.h"
#include "mocks/sheet/QXMockExamScoreModel.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"

class QXSectionZeroHeadViewDelegate : public virtual HeaderViewDelegate {
public:
    virtual void showAllBtnClick(const std::shared_ptr<ui::Button>& button) { (void)button; }
};

class QXSectionZeroHeadView : public ui::CollectionReusableView {
public:
    static constexpr const char* kIdentifier = "QXSectionZeroHeadView";

    using CollectionReusableView::CollectionReusableView;

    // Fills the summary's labels from the report.
    void setDataModel(const QXMockExamScoreModelPtr& model);
    const QXMockExamScoreModelPtr& dataModel() const { return dataModel_; }
    void setFolded(bool folded);
    // The remark as the summary shows it: from its fourth character on, all
    // but the last three in the theme's blue. A remark shorter than six
    // characters has no such middle and shows plain.
    static ui::AttributedString percentText(const std::string& tip);

    std::weak_ptr<ui::Label> subjectLabel;
    std::weak_ptr<ui::Label> teacherLabel;
    std::weak_ptr<ui::Label> socreLabel;
    std::weak_ptr<ui::Label> percentLabel;
    std::weak_ptr<ui::Label> timeLabel;
    std::weak_ptr<ui::Label> speedLabel;
    std::weak_ptr<ui::Label> rateLabel;
    std::weak_ptr<ui::Label> totalCountLabel;
    std::weak_ptr<ui::Label> firstPartLabel;
    std::weak_ptr<ui::Button> clickBtn;
    std::weak_ptr<ui::Button> showAllBtn;
    std::weak_ptr<ui::ImageView> TypeImage;
    std::weak_ptr<QXSectionZeroHeadViewDelegate> delegate;

    void awakeFromNib() override;
    void headTap(const std::shared_ptr<ui::Button>& sender);
    void showAllTap(const std::shared_ptr<ui::Button>& sender);
    static void outlets(ui::OutletTable<QXSectionZeroHeadView>& table);

private:
    QXMockExamScoreModelPtr dataModel_;
};
