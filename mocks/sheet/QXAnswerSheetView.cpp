/*
 * Lays out a paper's parts as collection-view sections of tiles. It is the collection view's data
 * source, its layout delegate and the headings' delegate. build makes the collection view once,
 * from make; the owner then fills dataArray, headInforArray and closeArray in step and reloads.
 * Every section count, tile count and heading reads those three lists, and a fold tap flips one
 * closeArray entry and reloads, so the part's tiles go while its heading stays. On a score sheet,
 * section 0 gets the summary header instead of a plain heading.
 */
#include "mocks/sheet/QXAnswerSheetView.h"

#include <algorithm>

#include "mocks/sheet/QXAnswerSheetCollectionViewCell.h"
#include "mocks/sheet/QXAnswerSheetTiles.h"
#include "mocks/sheet/QXScoreListFootView.h"
#include "platform/ui/Screen.h"

namespace {

double screenWidth() { return ui::Screen::mainScreen().bounds().size.width; }

}  // namespace

// build runs here, after make_shared, so the sheet is already shared when it hands itself to the
// collection view as data source and delegate.
std::shared_ptr<QXAnswerSheetView> QXAnswerSheetView::make(const ui::Rect& frame) {
    auto sheet = std::make_shared<QXAnswerSheetView>(frame);
    sheet->build();
    return sheet;
}

void QXAnswerSheetView::build() {
    setBackgroundColor(ui::Color::whiteColor());
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->scrollDirection = ui::CollectionViewScrollDirection::Vertical;
    layout->minimumLineSpacing = 20;
    layout->minimumInteritemSpacing = 20;
    layout->sectionInset = {0, 10, 0, 10};
    collectionView_ = std::make_shared<ui::CollectionView>(bounds(), layout);
    collectionView_->setBackgroundColor(ui::Color::whiteColor());
    collectionView_->autoresizingMask = ui::Autoresizing::FlexibleWidth | ui::Autoresizing::FlexibleHeight;
    // Takes the value kept in canScroll_, which is true unless changed.
    collectionView_->setScrollEnabled(canScroll_);
    collectionView_->setDataSource(self<QXAnswerSheetView>());
    collectionView_->setDelegate(self<QXAnswerSheetView>());
    // Every reuse identifier dequeued below is registered here; which header kind a section gets
    // is chosen when the supplementary view is asked for.
    collectionView_->registerNib("QXAnswerSheetCollectionViewCell", QXAnswerSheetCollectionViewCell::kIdentifier);
    const auto& header = ui::CollectionView::elementKindSectionHeader;
    collectionView_->registerNibForSupplementaryViewOfKind("QXAnswerSheetHeadView", header,
                                                           QXAnswerSheetHeadView::kIdentifier);
    collectionView_->registerNibForSupplementaryViewOfKind("QXSectionZeroHeadView", header,
                                                           QXSectionZeroHeadView::kIdentifier);
    collectionView_->registerNibForSupplementaryViewOfKind(
        "QXScoreListFootView", ui::CollectionView::elementKindSectionFooter, QXScoreListFootView::kIdentifier);
    addSubview(collectionView_);
}

void QXAnswerSheetView::setCanScroll(bool value) {
    canScroll_ = value;
    if (collectionView_) collectionView_->setScrollEnabled(value);
}

void QXAnswerSheetView::setScoreReport(const QXMockExamScoreModelPtr& report) {
    // All three lists are cleared and refilled together, so they keep one entry per section in the
    // same order.
    dataArray.clear();
    headInforArray.clear();
    closeArray.clear();
    if (report) {
        for (const auto& part : report->subjectPartList) {
            // A null part is skipped in all three lists at once, so they stay aligned.
            if (!part) continue;
            dataArray.push_back(QXAnswerSheetTiles::ofScorePart(*part));
            headInforArray.push_back(part->partName);
            closeArray.push_back(false);
        }
    }
    // dataModel feeds the summary header, and a report with an empty parts list still yields one
    // section through showsSummaryAlone.
    dataModel = report;
    reloadData();
}

void QXAnswerSheetView::reloadData() {
    if (collectionView_) collectionView_->reloadData();
}

// Any section outside closeArray counts as open, so a closeArray shorter than dataArray leaves the
// extra sections open.
bool QXAnswerSheetView::folded(long section) const {
    return section >= 0 && section < static_cast<long>(closeArray.size()) && closeArray[section];
}

long QXAnswerSheetView::numberOfSectionsInCollectionView(const Collection&) {
    // A report without parts still shows its summary, over no tiles.
    if (showsSummaryAlone()) return 1;
    return static_cast<long>(dataArray.size());
}

long QXAnswerSheetView::collectionView_numberOfItemsInSection(const Collection&, long section) {
    // A folded section reports no tiles but is still asked for its heading, so only the tiles
    // disappear.
    if (section < 0 || section >= static_cast<long>(dataArray.size()) || folded(section)) return 0;
    return static_cast<long>(dataArray[section].size());
}

ui::CollectionViewCellPtr QXAnswerSheetView::collectionView_cellForItemAtIndexPath(const Collection& collectionView,
                                                                                   const ui::IndexPath& indexPath) {
    auto cell =
        collectionView->dequeueReusableCellWithReuseIdentifier(QXAnswerSheetCollectionViewCell::kIdentifier, indexPath);
    auto tileCell = std::dynamic_pointer_cast<QXAnswerSheetCollectionViewCell>(cell);
    // at throws std::out_of_range instead of reading past either list.
    const auto& tile = dataArray.at(indexPath.section).at(indexPath.item());
    if (tileCell && tile) {
        tileCell->setNumber(tile->count);
        // The same select flag means right or wrong on a score sheet, and answered or not answered
        // on the answer sheet.
        if (isScoreSheet())
            tileCell->setType(tile->select ? QXAnswerSheetCollectionViewCell::Right
                                           : QXAnswerSheetCollectionViewCell::Wrong);
        else
            tileCell->setType(tile->select ? QXAnswerSheetCollectionViewCell::Answered
                                           : QXAnswerSheetCollectionViewCell::NotAnswered);
    }
    return cell;
}

ui::CollectionReusableViewPtr QXAnswerSheetView::collectionView_viewForSupplementaryElementOfKind_atIndexPath(
    const Collection& collectionView, const std::string& kind, const ui::IndexPath& indexPath) {
    long section = indexPath.section;
    // A footer request gets the footer view as it comes from its nib, with no data set on it.
    if (kind == ui::CollectionView::elementKindSectionFooter)
        return collectionView->dequeueReusableSupplementaryViewOfKind(kind, QXScoreListFootView::kIdentifier,
                                                                      indexPath);
    // A section without a heading entry, such as the lone summary section of a report without
    // parts, gets an empty heading.
    const std::string heading = section < static_cast<long>(headInforArray.size()) ? headInforArray[section] : "";
    if (isScoreSheet() && section == 0) {
        auto view =
            collectionView->dequeueReusableSupplementaryViewOfKind(kind, QXSectionZeroHeadView::kIdentifier, indexPath);
        auto summary = std::dynamic_pointer_cast<QXSectionZeroHeadView>(view);
        if (!summary) return view;
        // Header views are reused, so the delegate, the tag and every visible state are set again
        // on each request.
        summary->delegate = self<QXAnswerSheetView>();
        // Tag 1000 maps back to section 0 in headerViewBtnClick, so the summary's fold button
        // folds the first part.
        if (auto button = summary->clickBtn.lock()) button->tag = kFoldTagBase;
        summary->setDataModel(dataModel);
        summary->setFolded(folded(0));
        if (auto label = summary->firstPartLabel.lock()) label->setText(heading);
        // Without parts there is nothing to fold or show.
        const bool partless = showsSummaryAlone();
        for (const auto& control : {summary->clickBtn.lock(), summary->showAllBtn.lock()})
            if (control) control->setHidden(partless);
        if (auto arrow = summary->TypeImage.lock()) arrow->setHidden(partless);
        // Mixed parts leave the button as the candidate last set it.
        bool allFolded = std::all_of(closeArray.begin(), closeArray.end(), [](bool flag) { return flag; });
        bool allOpen = std::none_of(closeArray.begin(), closeArray.end(), [](bool flag) { return flag; });
        if (auto button = summary->showAllBtn.lock()) {
            if (allFolded) button->setSelected(true);
            else if (allOpen) button->setSelected(false);
        }
        return view;
    }
    auto view =
        collectionView->dequeueReusableSupplementaryViewOfKind(kind, QXAnswerSheetHeadView::kIdentifier, indexPath);
    auto head = std::dynamic_pointer_cast<QXAnswerSheetHeadView>(view);
    if (!head) return view;
    head->delegate = self<QXAnswerSheetView>();
    if (auto button = head->clickBtn.lock()) button->tag = kFoldTagBase + section;
    head->setFolded(folded(section));
    if (auto label = head->headLabel.lock()) label->setText(heading);
    // Only plain headings are kept here; the summary header never replaces headView_.
    headView_ = head;
    return view;
}

ui::Size QXAnswerSheetView::collectionView_layout_sizeForItemAtIndexPath(const Collection&, const Layout&,
                                                                         const ui::IndexPath&) {
    // Five tiles fill a row: the insets of 10 + 10 and four gaps of 20 take 100, so a 320-point
    // screen gives (320 − 100) / 5 = 44-point squares.
    double side = (screenWidth() - 100) / 5;
    return {side, side};
}

ui::Size QXAnswerSheetView::collectionView_layout_referenceSizeForHeaderInSection(const Collection&, const Layout&,
                                                                                  long section) {
    bool summary = isScoreSheet() && section == 0;
    // On a score sheet, section 0 is 380 high and every other heading is 40; on the answer sheet
    // every heading is 40.
    return {screenWidth(), summary ? kSummaryHeaderHeight : kHeaderHeight};
}

ui::Size QXAnswerSheetView::collectionView_layout_referenceSizeForFooterInSection(const Collection&, const Layout&,
                                                                                  long section) {
    // When the summary stands alone, its single section 0 counts as the last one.
    const long last = showsSummaryAlone() ? 0 : static_cast<long>(dataArray.size()) - 1;
    // Only a score sheet's last section gets a size other than zero by zero, and even that size
    // has a height of 0.
    if (isScoreSheet() && section == last) return {screenWidth(), 0};
    return {0, 0};
}

void QXAnswerSheetView::collectionView_didSelectItemAtIndexPath(const Collection&, const ui::IndexPath& indexPath) {
    // The tap is checked against dataArray again before the tile's number text is handed to the
    // delegate.
    if (indexPath.section >= static_cast<long>(dataArray.size())) return;
    const auto& tiles = dataArray[indexPath.section];
    if (indexPath.item() < 0 || indexPath.item() >= static_cast<long>(tiles.size()) || !tiles[indexPath.item()]) return;
    if (auto listener = delegate.lock()) listener->cellClickWithNumber(tiles[indexPath.item()]->count, indexPath);
}

void QXAnswerSheetView::headerViewBtnClick(const std::shared_ptr<ui::Button>& button) {
    if (!button) return;
    // Tag 1003 gives section 3; any tag that lands outside closeArray is ignored.
    long section = button->tag - kFoldTagBase;
    if (section < 0 || section >= static_cast<long>(closeArray.size())) return;
    closeArray[section] = !closeArray[section];
    reloadData();
}

void QXAnswerSheetView::showAllBtnClick(const std::shared_ptr<ui::Button>& button) {
    // A missing or unselected button folds every part, and a selected one opens them all. After
    // the reload, the summary header syncs the button: all folded selects it, and all open clears
    // it.
    bool fold = !(button && button->isSelected());
    std::fill(closeArray.begin(), closeArray.end(), fold);
    reloadData();
}
