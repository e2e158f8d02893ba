// The answer sheet's groups of a paper: one per part of the paper, in the
// parts' order, each listing the answered questions that fall in it. Made
// for a subject and a mode (0: the answer sheet) from what the exam-hall
// data holds for the current user: the stored paper's parts and the answer
// map. A paper without parts has no groups.
#pragma once

#include <optional>
#include <vector>

#include "core/QXJsonModel.h"
#include "mocks/answers/QXMocksAnswerResultModel.h"
#include "mocks/paper/QXOnlineMockMaterialsModel.h"

class QXMocksAnswerResultViewModel : public QXJsonModel {
public:
    QXMocksAnswerResultViewModel() = default;
    QXMocksAnswerResultViewModel(long long subjectId, unsigned long long mode) { initWithSubjectId(subjectId, mode); }

    // Keeps both and builds the groups at once.
    void initWithSubjectId(long long subjectId, unsigned long long mode);
    // The groups of these parts for the answered indexes (rising).
    static std::vector<QXMocksAnswerResultModelPtr> groupsOf(
        const std::optional<std::vector<QXOnlineMockMaterialsModelPtr>>& parts, const std::vector<long long>& answered);
    // The indexes of the list whose numbers (index + 1) lie in begin..end, in list order.
    static std::vector<long long> getSectionNumbersWithArray(const std::vector<long long>& indexes, long long begeinNO,
                                                             long long endNO);

    long long subjectId() const { return subjectId_; }

    unsigned long long mode = 0;
    std::vector<QXMocksAnswerResultModelPtr> resultDataArray;

    QD_DESCRIBED_CODING(QXMocksAnswerResultViewModel)
    BOOST_DESCRIBE_CLASS(QXMocksAnswerResultViewModel, (QXJsonModel), (mode, resultDataArray), (), ())

private:
    void initMember();

    long long subjectId_ = 0;
};
