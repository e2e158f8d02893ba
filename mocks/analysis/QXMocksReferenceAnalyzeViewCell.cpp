/*
 * A reusable page cell that holds its own inner table of one question's rows. setModel builds the
 * table once, rebuilds the rows through rowsOf with the stored total, reloads and scrolls to the
 * top. The data source methods choose one of four row cells for each row, and each row cell calls
 * back when its height changes, which reloads the table. layoutSubviews keeps the table filling
 * the content view.
 */
#include "mocks/analysis/QXMocksReferenceAnalyzeViewCell.h"

#include "mocks/analysis/QXMocksReferenceAnalyzeRows.h"
#include "mocks/analysis/QXMocksReferenceAnalyzeViewDefaultCell.h"
#include "mocks/analysis/QXMocksReferenceAnalyzeViewImageViewCell.h"
#include "mocks/analysis/QXMocksReferenceAnalyzeViewSelectCell.h"
#include "mocks/analysis/QXMocksReferenceAnalyzeViewTeacherCell.h"
#include "platform/foundation/OwnerBound.h"

QD_REGISTER_CLASS(QXMocksReferenceAnalyzeViewCell);

namespace {

// The kind of row cell a row takes: the first rule that matches.
const char* identifierOf(const QXMocksReferenceAnalyzeViewCellModel& row) {
    // Order matters: an option row with a picture also has titleImageUrl, and checking imageName
    // first sends it to the select cell.
    if (!row.imageName.empty()) return QXMocksReferenceAnalyzeViewSelectCell::kReuseIdentifier;
    if (!row.imageURL.empty()) return QXMocksReferenceAnalyzeViewTeacherCell::kReuseIdentifier;
    if (!row.titleImageUrl.empty()) return QXMocksReferenceAnalyzeViewImageViewCell::kReuseIdentifier;
    return QXMocksReferenceAnalyzeViewDefaultCell::kReuseIdentifier;
}

}  // namespace

void QXMocksReferenceAnalyzeViewCell::makeTable() {
    // Built once; later setModel calls reuse the same table.
    if (mTableView) return;
    mTableView = std::make_shared<ui::TableView>();
    mTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    mTableView->rowHeight = ui::TableView::automaticDimension;
    // Heights come from each row cell's own layout; 60 is only the starting estimate.
    mTableView->estimatedRowHeight = 60;
    mTableView->setBackgroundColor(ui::Color::whiteColor());
    mTableView->registerClass<QXMocksReferenceAnalyzeViewDefaultCell>(
        QXMocksReferenceAnalyzeViewDefaultCell::kReuseIdentifier);
    mTableView->registerClass<QXMocksReferenceAnalyzeViewSelectCell>(
        QXMocksReferenceAnalyzeViewSelectCell::kReuseIdentifier);
    mTableView->registerClass<QXMocksReferenceAnalyzeViewImageViewCell>(
        QXMocksReferenceAnalyzeViewImageViewCell::kReuseIdentifier);
    mTableView->registerClass<QXMocksReferenceAnalyzeViewTeacherCell>(
        QXMocksReferenceAnalyzeViewTeacherCell::kReuseIdentifier);
    mTableView->setDataSource(self<QXMocksReferenceAnalyzeViewCell>());
    mTableView->setDelegate(self<QXMocksReferenceAnalyzeViewCell>());
    mTableView->setFrame(contentView()->bounds());
    contentView()->addSubview(mTableView);
}

void QXMocksReferenceAnalyzeViewCell::setModel(QXOnlineMockQuestionInfoListModelPtr question) {
    makeTable();
    model = std::move(question);
    // questionTotalCount is read here, so setting it later does not change these rows. A null
    // question gives an empty list.
    mDataArray = model ? QXMocksReferenceAnalyzeRows::rowsOf(*model, questionTotalCount)
                       : std::vector<QXMocksReferenceAnalyzeViewCellModelPtr>{};
    mTableView->reloadData();
    // The page cell is reused for other questions, so each new question starts at its top.
    mTableView->setContentOffset({0, 0});
}

void QXMocksReferenceAnalyzeViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    if (mTableView) mTableView->setFrame(contentView()->bounds());
}

long QXMocksReferenceAnalyzeViewCell::tableView_numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) {
    return static_cast<long>(mDataArray.size());
}

ui::TableViewCellPtr QXMocksReferenceAnalyzeViewCell::tableView_cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
    // An index outside the rows gets no cell.
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(mDataArray.size())) return nullptr;
    const auto& row = *mDataArray[static_cast<std::size_t>(indexPath.row)];
    auto cell = std::dynamic_pointer_cast<QXMocksReferenceAnalyzeViewRowCell>(
        tableView->dequeueReusableCellWithIdentifier(identifierOf(row), indexPath));
    // A dequeued cell that is not a row cell gives no cell.
    if (!cell) return nullptr;
    // Set again each time a cell is reused, so the current page is told when a late picture
    // changes the row's height.
    cell->onHeightChanged = fnd::bindToOwner<>(this, &QXMocksReferenceAnalyzeViewCell::rowHeightChanged);
    cell->setRow(row);
    return cell;
}

void QXMocksReferenceAnalyzeViewCell::rowHeightChanged() {
    // A picture came: the rows are measured again where they stand.
    if (mTableView) mTableView->reloadData();
}
