// One page of the exam hall's pager: the question page of one question,
// filling the cell's (upright) content view, scrolled back to its top each
// time it is given a question.
#pragma once

#include <memory>

#include "mocks/page/QXBaseExamView.h"
#include "mocks/paper/QXOnlineMockExaminationDatasModel.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewCell.h"

class QXOnlineMockExamCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "QXOnlineMockExamCell";

    QXOnlineMockExamCell();

    // Shows the question (a question page only: `cellType` 0).
    void setDataModel(const QXOnlineMockExaminationDatasModelPtr& paper, long long index);
    // {subject id: {question index: answer text}}; the answer is "" before any choice.
    fnd::Dictionary getAnswersMap() const;

    const std::shared_ptr<QXBaseExamView>& scrollView() const { return mpScrollView_; }

    long long mIndex = 0;
    long long mSubjectId = 0;
    unsigned long long cellType = 0;

    void layoutSubviews() override;

private:
    std::shared_ptr<QXBaseExamView> mpScrollView_;
};
