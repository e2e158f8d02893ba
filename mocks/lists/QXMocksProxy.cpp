/*
 * Builds the list request of each mock page, turns the reply data into rows of YVKaoshi or
 * QXOnlineMockModel, keeps each online mock's exam length by subject id, and fetches one online
 * mock's record under a loading box. Both parsers go through rowsOf, so paper replies and
 * online-mock replies follow one rule: absent or empty data gives no rows, and data that is no
 * list gives kFailed. getExamTimeWithId answers only with what saveExamTime has stored from
 * earlier online-mock rows, and 0 otherwise.
 */
#include "mocks/lists/QXMocksProxy.h"

#include "core/NavigationAccess.h"
#include "core/ServerRequest.h"
#include "platform/foundation/OwnerBound.h"
#include "questions/records/YVKaoshi.h"
#include "shell/UIViewActivityAdditions.h"

QD_REGISTER_CLASS(QXMocksProxy);

namespace {

constexpr const char* kPaperListPath = "subject/list";
constexpr const char* kOnlineMockListPath = "onlineExam/list";
constexpr int kPastPapers = 11;
constexpr int kMockPapers = 12;

// Returns null when there is no navigation or no current stack. The reply handler calls it again,
// so the box is hidden on whatever stack is current when the reply arrives.
ui::ViewPtr navigationView() {
    auto navigation = NavigationAccess::current();
    auto stack = navigation ? navigation->curNavigationController() : nullptr;
    return stack ? stack->view() : nullptr;
}

// The rows of a list value made by `make` from each object in it: nothing
// for a missing or empty list, a failure for a value that is no list.
template <class Make>
fnd::Result<std::optional<fnd::Array>, std::string> rowsOf(const fnd::Value& list, Make make) {
    if (list.isNil() || list.isNull()) return std::optional<fnd::Array>();
    if (!list.isArray()) return fnd::failure(std::string(QXMocksProxy::kFailed));
    fnd::Array rows;
    for (const auto& entry : list.array()) {
        // Entries that are not dictionaries are dropped silently. A list holding only such entries
        // therefore gives no rows rather than a failure.
        if (entry.isDictionary()) rows.push_back(fnd::Value(make(entry)));
    }
    if (rows.empty()) return std::optional<fnd::Array>();
    return std::optional<fnd::Array>(std::move(rows));
}

}  // namespace

ServerRequest QXMocksProxy::listRequest(int pageIndex, unsigned long long page) {
    const auto pageNumber = static_cast<long long>(page);
    // Online mocks send no questionType. Page 0 asks for kind 11 and any other index for kind 12,
    // so listRequest(1, 3) asks "subject/list" with questionType 12, page 3 and size "10".
    if (pageIndex == 2)
        return ServerRequest{kOnlineMockListPath, fnd::Dictionary{{"page", pageNumber}, {"size", "10"}}};
    const int kind = pageIndex == 0 ? kPastPapers : kMockPapers;
    return ServerRequest{kPaperListPath, fnd::Dictionary{{"questionType", kind}, {"page", pageNumber}, {"size", "10"}}};
}

fnd::Result<std::optional<fnd::Array>, std::string> QXMocksProxy::parseData(const fnd::Value& data) {
    return rowsOf(data, [](const fnd::Value& entry) { return YVKaoshi::withDict(entry); });
}

fnd::Result<std::optional<fnd::Array>, std::string> QXMocksProxy::parseOnlineMockData(const fnd::Value& data) {
    // The online-mock list sits under the "subjects" entry of a dictionary. Data that is neither
    // absent, null nor a dictionary fails, while a dictionary without "subjects" gives no rows.
    if (!data.isNil() && !data.isNull() && !data.isDictionary())
        return fnd::failure(std::string(QXMocksProxy::kFailed));
    return rowsOf(data.safeObjectForKey("subjects"),
                  [](const fnd::Value& entry) { return QXOnlineMockModel::initWithDict(entry); });
}

void QXMocksProxy::saveExamTime(const std::optional<fnd::Array>& mocks) {
    if (!mocks) return;
    for (const auto& entry : *mocks) {
        // Entries that are not online mocks are skipped. A later list bringing the same subject id
        // overwrites the earlier length.
        if (auto mock = entry.objectAs<QXOnlineMockModel>()) mExammTimeMap[mock->questionSubjectId] = mock->doTime;
    }
}

long long QXMocksProxy::getExamTimeWithId(long long subjectId) const {
    auto found = mExammTimeMap.find(subjectId);
    return found == mExammTimeMap.end() ? 0 : found->second;
}

void QXMocksProxy::requestOnlineExamInfoWithSubjectId(long long subjectId, Callback callback) {
    makeLoadingActivity(navigationView(), std::string("正在加载..."));
    ServerRequest{"onlineExam/info", fnd::Dictionary{{"subjectInfoId", subjectId}}}.send(
        [callback = std::move(callback)](const ServerAnswer& answer) {
            hideLoadingActivity(navigationView());
            // A reply without the record gives one of zeros; a record of
            // another kind, a refusal or a failed transfer, nothing.
            auto absentOrRecord = [](const fnd::Value& value) { return value.isNil() || value.isDictionary(); };
            // A failed transfer leaves answer empty, so data stays nil and the failure branch is
            // taken through !answer.
            fnd::Value data = answer ? answer->data() : fnd::Value();
            fnd::Value record = data.safeObjectForKey("subjectInfo");
            // For example, data {"subjectInfo": [...]} holds a record that is an array, so the
            // toast shows and the callback gets null.
            if (!answer || !absentOrRecord(data) || !absentOrRecord(record)) {
                NavigationAccess::toastInTheMiddle("请求详情数据失败");
                if (callback) callback(nullptr);
                return;
            }
            // The callback may be empty and is checked on both paths.
            if (callback) callback(QXOnlineMockModel::initWithDict(record));
        });
}
