/*
 * Turns a score dictionary into ordered label/value rows. textOf gives an empty string both for
 * input that is no dictionary and for a missing key.
 */
#include "exam/reports/YVScoreFigures.h"

#include <algorithm>

#include "platform/foundation/Format.h"
#include "shell/YVTimeManager.h"

namespace {

std::string textOf(const fnd::Value& scores, const char* key) {
    fnd::Value value = scores.isDictionary() ? scores.safeObjectForKey(key) : fnd::Value();
    return value.isNil() ? std::string() : value.stringValue();
}

}  // namespace

std::string YVScoreFigures::durationText(long long seconds) {
    seconds = std::max(seconds, 0LL);
    // For example, 125 seconds gives "2分05秒", and −5 is clamped to 0, giving "0分00秒".
    return fnd::format("%lld分%02lld秒", seconds / 60, seconds % 60);
}

YVScoreFigures::Rows YVScoreFigures::rowsOf(const fnd::Value& scores) {
    const std::string created = textOf(scores, "createTime");
    const std::string users = textOf(scores, "doUsersCount");
    std::string rank = textOf(scores, "rank");
    // The rank is only wrapped with the total when both are present; otherwise the bare rank or an
    // empty text stays.
    if (!rank.empty() && !users.empty()) rank = fnd::format("第%@名（共%@人）", rank, users);
    // An empty hand-in time is kept empty rather than being formatted as a date.
    return {
        {"试卷", textOf(scores, "SubjectTitle")},
        {"答题数", textOf(scores, "doCount")},
        {"答对数", textOf(scores, "doRightCount")},
        {"用时", durationText(scores.isDictionary() ? scores["doTime"].integerValue() : 0)},
        {"排名", rank},
        {"交卷时间", created.empty() ? created : YVTimeManager::string3WithDate(fnd::Value(created))},
        {"建议", textOf(scores, "advise")},
    };
}

YVScoreFigures::Rows YVScoreFigures::categoryRowsOf(const fnd::Value& categorys) {
    Rows rows;
    if (!categorys.isArray()) return rows;
    for (const auto& category : categorys.array()) {
        if (!category.isDictionary()) continue;
        // A missing side stays empty, so a category with 10 done and no right count shows "/10".
        rows.emplace_back(textOf(category, "categoryName"),
                          fnd::format("%@/%@", textOf(category, "doRightCount"), textOf(category, "doCount")));
    }
    return rows;
}
