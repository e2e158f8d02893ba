/*
 * Walks the answer map once in index order, turning each non-null record into a detail and
 * counting the right ones, then wraps the summary and details in the two keys the post expects.
 */
#include "mocks/hall/QXMocksHandInPayload.h"

#include <algorithm>

#include "mocks/paper/QXOnlineMockExaminationDatasModel.h"

fnd::Dictionary QXMocksHandInPayload::dictionary() const {
    fnd::Array details;
    long long right = 0;
    for (const auto& [index, record] : answers) {
        // A null record is neither sent nor counted in doCount.
        if (!record) continue;
        details.push_back(fnd::Value(record->toPayloadDictionary()));
        if (record->isRight == 1) ++right;
    }
    fnd::Dictionary summary{{"doCount", static_cast<long long>(details.size())},
                            {"doRightCount", right},
                            {"doTime", std::max(examLength - remaining, 0LL)},
                            {"endTime", endTime},
                            {"moduleId", QXOnlineMockExaminationDatasModel::kModuleId},
                            {"startTime", startTime},
                            {"subjectId", subjectId}};
    return fnd::Dictionary{{"doQuestion", fnd::Value(std::move(summary))}, {"doQuestionDetails", fnd::Value(details)}};
}
