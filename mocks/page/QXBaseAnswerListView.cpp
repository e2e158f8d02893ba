/*
 * Lays out a question's answer options as a non-scrolling table that acts as its own data source
 * and delegate. setTextDataArray or setImageVDataArray picks the kind of content and reloads.
 * cellForRow then fills a dequeued QXBaseChoiceViewCell for each row with its letter and its text
 * or picture, and heightForRow sizes the rows through the cell's static measures, so the page can
 * work out the same total height in advance. Which rows look chosen follows answerString through
 * QXAnswerChoice::holds, not the table's own selection. Taps are deselected and passed to
 * mCallback, and the owner repaints the visible rows with showChoice.
 */
#include "mocks/page/QXBaseAnswerListView.h"

#include "mocks/page/QXAnswerChoice.h"
#include "mocks/page/QXBaseChoiceViewCell.h"

QXBaseAnswerListView::QXBaseAnswerListView() = default;

std::shared_ptr<QXBaseAnswerListView> QXBaseAnswerListView::make(const ui::Rect& frame) {
    auto list = std::make_shared<QXBaseAnswerListView>();
    list->setFrame(frame);
    // Being its own data source and delegate means the row count, the cells and the heights are
    // all read from the same two arrays.
    list->setDataSource(list);
    list->setDelegate(list);
    // Scrolling is off because the enclosing page sizes this table to the full height of its rows.
    list->setScrollEnabled(false);
    list->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    list->setBackgroundColor(ui::Color::clearColor());
    list->registerClass<QXBaseChoiceViewCell>(QXBaseChoiceViewCell::kReuseIdentifier);
    return list;
}

std::string QXBaseAnswerListView::letterFor(long position) {
    // The letters run on past "E" rather than leave a sixth option blank.
    if (position < 0 || position >= 26) return {};
    // Position 2 gives 'A' + 2 = "C", and 25 gives "Z".
    return std::string(1, static_cast<char>('A' + position));
}

double QXBaseAnswerListView::rowHeightForText(const std::string& text) {
    // This is the same measure QXBaseExamView::optionsHeightForTexts adds up, so the table's
    // height matches its rows: measured + 1 + 25. For example, a 20-point text gives 46.
    return QXBaseChoiceViewCell::rowHeightForMeasured(QXBaseChoiceViewCell::measuredHeightOfText(text));
}

double QXBaseAnswerListView::rowHeightForPicture(const ui::ImageView& picture) {
    // A picture row is its image view's current frame height plus 25; the page sums the same
    // values before it sets the table's height.
    return picture.frame().size.height + QXBaseChoiceViewCell::kVerticalSpace;
}

void QXBaseAnswerListView::setTextDataArray(const std::vector<std::string>& texts) {
    // An empty list returns before anything changes, so the previous kind and content stay shown.
    if (texts.empty()) return;
    isPureTextContent = true;
    textDataArray = texts;
    // The other kind is cleared, so the row count, which follows isPureTextContent, never reads
    // the stale array.
    imageVDataArray.clear();
    reloadData();
}

void QXBaseAnswerListView::setImageVDataArray(const std::vector<std::shared_ptr<ui::ImageView>>& pictures) {
    if (pictures.empty()) return;
    isPureTextContent = false;
    imageVDataArray = pictures;
    textDataArray.clear();
    reloadData();
}

bool QXBaseAnswerListView::isSelected(long position) const { return QXAnswerChoice::holds(answerString, position); }

void QXBaseAnswerListView::showChoice(const std::string& answer) {
    answerString = answer;
    // Only visible cells are repainted here; any other cell takes its look from answerString in
    // cellForRow when it is next dequeued.
    for (const auto& cell : visibleCells()) {
        auto row = std::dynamic_pointer_cast<QXBaseChoiceViewCell>(cell);
        if (!row) continue;
        // mIndex was set to the row in cellForRow, so it maps a reused cell back to its option
        // position.
        row->mIsSelected = isSelected(static_cast<long>(row->mIndex));
        row->invokeUpdateStatusSelected();
    }
}

long QXBaseAnswerListView::tableView_numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) {
    // The same count is returned for any section.
    return static_cast<long>(isPureTextContent ? textDataArray.size() : imageVDataArray.size());
}

ui::TableViewCellPtr QXBaseAnswerListView::tableView_cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QXBaseChoiceViewCell>(
        tableView->dequeueReusableCellWithIdentifier(QXBaseChoiceViewCell::kReuseIdentifier, indexPath));
    if (!cell) return nullptr;
    const long row = indexPath.row;
    // A reused cell is reset first. revokeContentStatusSelceted acts only when the cell's
    // mIsSingleChoice, still set from its last use, is true, so mIsSelected is also cleared
    // directly.
    cell->mIsSelected = false;
    cell->revokeContentStatusSelceted();
    cell->mIsSingleChoice = mIsSingleChoice;
    cell->mIndex = row;
    cell->accessibilityIdentifier = "examOption." + std::to_string(row);
    cell->setHeadContent(letterFor(row));
    if (isPureTextContent) {
        // The bounds checks stop a row past the end of its array from reading out of range; such a
        // row keeps only its letter.
        if (row < static_cast<long>(textDataArray.size())) cell->setContent(textDataArray[row]);
    } else if (row < static_cast<long>(imageVDataArray.size())) {
        cell->setImageContentView(imageVDataArray[row]);
    }
    // The stored choice is applied after the content, so the mark and colours reflect
    // answerString.
    cell->mIsSelected = isSelected(row);
    cell->invokeUpdateStatusSelected();
    return cell;
}

double QXBaseAnswerListView::tableView_heightForRowAtIndexPath(const Table&, const ui::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A row out of range, or a null picture, gets height 0.
    if (isPureTextContent) return row < textDataArray.size() ? rowHeightForText(textDataArray[row]) : 0;
    return row < imageVDataArray.size() && imageVDataArray[row] ? rowHeightForPicture(*imageVDataArray[row]) : 0;
}

void QXBaseAnswerListView::tableView_didSelectRowAtIndexPath(const Table& tableView, const ui::IndexPath& indexPath) {
    // The look follows the choice the page records, not the table's own selection.
    tableView->deselectRowAtIndexPath(indexPath, false);
    // The callback gets the raw row; the page turns it into an answer and calls showChoice if the
    // answer changed. With no callback set, a tap changes nothing.
    if (mCallback) mCallback(indexPath.row);
}
