// The sheet of numbered tiles grouped by the parts of a paper, each part
// under a heading that folds. Kind 0 is the exam hall's answer sheet (tiles
// answered or not); kind 1 the score sheet of a score report (tiles right or
// wrong, with the report's summary above the first part and a show-all
// button that folds or opens every part).
//
//   auto sheet = QXAnswerSheetView::make({0, 0, 320, 454});
//   sheet->setType(QXAnswerSheetView::kScoreSheet);
//   sheet->delegate = self<Screen>();            // hears tile taps
//   sheet->setScoreReport(report);               // or the three lists, then reloadData()
//
// dataArray, headInforArray and closeArray hold one entry per section, in
// the same order; the owner fills all three and reloads. A score sheet
// whose report has no parts still shows the summary.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mocks/answers/QXAssignmentQuestionViewModel.h"
#include "mocks/sheet/QXAnswerSheetHeadView.h"
#include "mocks/sheet/QXAnswerSheetViewDelegate.h"
#include "mocks/sheet/QXMockExamScoreModel.h"
#include "mocks/sheet/QXSectionZeroHeadView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/View.h"

class QXAnswerSheetView : public ui::View,
                          public ui::CollectionViewDataSource,
                          public ui::CollectionViewDelegate,
                          public QXSectionZeroHeadViewDelegate {
public:
    static constexpr long kAnswerSheet = 0;
    static constexpr long kScoreSheet = 1;
    // A fold button's tag is this plus its section.
    static constexpr long kFoldTagBase = 1000;
    static constexpr double kHeaderHeight = 40;
    static constexpr double kSummaryHeaderHeight = 380;

    // `initWithFrame:`: the sheet with its collection view, scrolling.
    static std::shared_ptr<QXAnswerSheetView> make(const ui::Rect& frame);
    explicit QXAnswerSheetView(const ui::Rect& frame) : ui::View(frame) {}

    void setType(long value) { type = value; }
    void setDataArray(std::vector<std::vector<QXAssignmentQuestionViewModelPtr>> value) {
        dataArray = std::move(value);
    }
    void setHeadInforArray(std::vector<std::string> value) { headInforArray = std::move(value); }
    void setCloseArray(std::vector<bool> value) { closeArray = std::move(value); }
    void setDataModel(QXMockExamScoreModelPtr value) { dataModel = std::move(value); }
    // Whether the sheet scrolls; applies at once.
    void setCanScroll(bool value);
    bool canScroll() const { return canScroll_; }

    // A score report's parts as sections, every part open, each titled with
    // its partName and marked by its doRightNos, the report as the summary;
    // then reloads.
    void setScoreReport(const QXMockExamScoreModelPtr& report);
    void reloadData();

    long type = kAnswerSheet;
    std::vector<std::vector<QXAssignmentQuestionViewModelPtr>> dataArray;
    std::vector<std::string> headInforArray;
    std::vector<bool> closeArray;  // true: the section is folded
    QXMockExamScoreModelPtr dataModel;
    std::weak_ptr<QXAnswerSheetViewDelegate> delegate;

    const ui::CollectionViewPtr& collectionView() const { return collectionView_; }
    // The section heading made last.
    std::shared_ptr<QXAnswerSheetHeadView> headView() const { return headView_.lock(); }

    // --- data source and layout
    long numberOfSectionsInCollectionView(const Collection& collectionView) override;
    long collectionView_numberOfItemsInSection(const Collection& collectionView, long section) override;
    ui::CollectionViewCellPtr collectionView_cellForItemAtIndexPath(const Collection& collectionView,
                                                                    const ui::IndexPath& indexPath) override;
    ui::CollectionReusableViewPtr collectionView_viewForSupplementaryElementOfKind_atIndexPath(
        const Collection& collectionView, const std::string& kind, const ui::IndexPath& indexPath) override;
    ui::Size collectionView_layout_sizeForItemAtIndexPath(const Collection& collectionView, const Layout& layout,
                                                          const ui::IndexPath& indexPath) override;
    ui::Size collectionView_layout_referenceSizeForHeaderInSection(const Collection& collectionView,
                                                                   const Layout& layout, long section) override;
    ui::Size collectionView_layout_referenceSizeForFooterInSection(const Collection& collectionView,
                                                                   const Layout& layout, long section) override;
    void collectionView_didSelectItemAtIndexPath(const Collection& collectionView,
                                                 const ui::IndexPath& indexPath) override;

    // --- folding
    void headerViewBtnClick(const std::shared_ptr<ui::Button>& button) override;
    void showAllBtnClick(const std::shared_ptr<ui::Button>& button) override;

private:
    void build();
    bool isScoreSheet() const { return type == kScoreSheet; }
    bool showsSummaryAlone() const { return isScoreSheet() && dataModel && dataArray.empty(); }
    bool folded(long section) const;

    ui::CollectionViewPtr collectionView_;
    std::weak_ptr<QXAnswerSheetHeadView> headView_;
    bool canScroll_ = true;
};
