// One page of the analysis screen: the rows of one analysed question
// (QXMocksReferenceAnalyzeRows) in a list of their own, scrolled back to its
// top each time the page is given a question. Rows are sized to their text
// and pictures; a picture that arrives later sizes its row again.
#pragma once

#include <memory>
#include <vector>

#include "mocks/analysis/QXMocksReferenceAnalyzeViewCellModel.h"
#include "mocks/analysis/QXOnlineMockQuestionInfoListModel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

class QXMocksReferenceAnalyzeViewCell : public ui::TableViewCell,
                                        public ui::TableViewDataSource,
                                        public ui::TableViewDelegate {
public:
    static constexpr const char* kReuseIdentifier = "QXMocksReferenceAnalyzeViewCell";

    // The number after the slash: all questions of the analysis.
    void setQuestionTotalCount(long long count) { questionTotalCount = count; }
    // Rebuilds the rows (set the total first).
    void setModel(QXOnlineMockQuestionInfoListModelPtr question);

    QXOnlineMockQuestionInfoListModelPtr model;
    long long questionTotalCount = 0;
    const std::vector<QXMocksReferenceAnalyzeViewCellModelPtr>& rows() const { return mDataArray; }
    const ui::TableViewPtr& tableView() const { return mTableView; }

    void layoutSubviews() override;
    long tableView_numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView, long section) override;
    ui::TableViewCellPtr tableView_cellForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                         const ui::IndexPath& indexPath) override;

private:
    void makeTable();
    void rowHeightChanged();

    ui::TableViewPtr mTableView;
    std::vector<QXMocksReferenceAnalyzeViewCellModelPtr> mDataArray;
};
