/*
 * Reads one history row's dictionary on demand, each getter going through safeObjectForKey;
 * moduleId picks the name, the icon and what a tap opens.
 */
#include "records/YVAnswerHistoryRow.h"

#include "core/TextFields.h"
#include "platform/foundation/Format.h"
#include "shell/YVTimeManager.h"

namespace {

constexpr long long kPractice = 1;
constexpr long long kTest = 2;
constexpr long long kRealPaper = 3;
constexpr long long kMockPaper = 4;
constexpr long long kOnlineMock = 8;

}  // namespace

fnd::Value YVAnswerHistoryRow::field(const char* key) const { return row_.safeObjectForKey(key); }

std::string YVAnswerHistoryRow::text(const char* key) const {
    fnd::Value value = field(key);
    return value.isNil() ? std::string() : value.stringValue();
}

// Only practice (module 1) shows its category; every other module shows its subject title.
std::string YVAnswerHistoryRow::name() const { return moduleId() == kPractice ? categoryName() : subjectTitle(); }

std::string YVAnswerHistoryRow::iconName() const {
    switch (moduleId()) {
    case kPractice: return kPracticeIcon;
    case kTest: return kTestIcon;
    // Any module that is neither practice nor test, unknown ones included, gets the mock icon,
    // while opening() gives Nothing for unknown modules.
    default: return kMockIcon;
    }
}

std::string YVAnswerHistoryRow::countText() const {
    return fnd::format("共%@道 答对%@道", textfields::countOrZero(field("questionCount")),
                       textfields::countOrZero(field("doRightCount")));
}

std::string YVAnswerHistoryRow::dateText() const { return YVTimeManager::string4WithDate(field("createTime")); }

YVAnswerHistoryRow::Opening YVAnswerHistoryRow::opening() const {
    switch (moduleId()) {
    case kPractice: return Opening::Analysis;
    case kTest: return Opening::TestReport;
    case kRealPaper:
    case kMockPaper: return Opening::PaperReport;
    case kOnlineMock: return Opening::OnlineMock;
    default: return Opening::Nothing;
    }
}

fnd::Value YVAnswerHistoryRow::scoreDictionary() const {
    // A row that is not a dictionary is replaced by an empty one, so the report still gets both
    // keys. A createTime of 1500000000000 ms becomes "1500000000.000000".
    fnd::Value scores = row_.isDictionary() ? row_ : fnd::Value(fnd::Dictionary{});
    auto& entries = scores.mutableDictionary();
    entries.set("SubjectTitle", field("subjectTitle"));
    entries.set("createTime", fnd::format("%f", field("createTime").doubleValue() / 1000.0));
    return scores;
}
