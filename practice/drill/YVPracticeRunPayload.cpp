/*
 * Builds the body of one "do/practice" post from a batch snapshot: the records are copied into the
 * details list in batch order while those whose "isRight" reads as the integer 1 are counted, and
 * the summary carries the run id, the clock's times and both counts.
 */
#include "practice/drill/YVPracticeRunPayload.h"

#include "platform/foundation/Format.h"

fnd::Value YVPracticeRunPayload::make(const YVPracticePendingAnswers::Snapshot& batch, const std::string& doId,
                                      const std::string& categoryId, const Clock& clock) {
    fnd::Array details;
    int rightCount = 0;
    for (const auto& entry : batch) {
        details.push_back(entry.record);
        if (entry.record["isRight"].integerValue() == 1) ++rightCount;
    }
    // "%.0f" rounds each time to a whole number of seconds, so 12.6 is sent as "13"; doTime and
    // the counts go as numbers.
    fnd::Dictionary summary{{"id", doId},
                            {"moduleId", "1"},
                            {"startTime", fnd::format("%.0f", clock.startTime)},
                            {"endTime", fnd::format("%.0f", clock.endTime)},
                            {"doTime", clock.doTime},
                            {"categoryId", categoryId},
                            {"doCount", static_cast<long long>(details.size())},
                            {"doRightCount", rightCount}};
    return fnd::Value(fnd::Dictionary{{"doQuestion", summary}, {"doQuestionDetails", details}});
}
