#include "mocks/lists/QXMocksProxy.h"

#include "core/NavigationAccess.h"
#include "core/ServerRequest.h"
#include "platform/foundation/OwnerBound.h"
#include "practice/records/YVKaoshi.h"
#include "shell/UIViewActivityAdditions.h"

QD_REGISTER_CLASS(QXMocksProxy);

namespace {

constexpr const char* kRefreshed = "刷新成功!";
constexpr const char* kNoMore = "没有更多数据了!";
constexpr const char* kFailed = "请求数据失败!";
constexpr const char* kPaperListPath = "subject/list";
constexpr const char* kOnlineMockListPath = "onlineExam/list";
constexpr int kPastPapers = 11;
constexpr int kMockPapers = 12;
constexpr int kOnlineMocks = 16;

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
    if (!list.isArray()) return fnd::failure(std::string(kFailed));
    fnd::Array rows;
    for (const auto& entry : list.array()) {
        if (entry.isDictionary()) rows.push_back(fnd::Value(make(entry)));
    }
    if (rows.empty()) return std::optional<fnd::Array>();
    return std::optional<fnd::Array>(std::move(rows));
}

}  // namespace

void QXMocksProxy::modesAdapter(int pageIndex) {
    mIndex = pageIndex;
    mCurModes = pageIndex == 0 ? kPastPapers : pageIndex == 1 ? kMockPapers : kOnlineMocks;
    mTailStrURL = pageIndex == 2 ? kOnlineMockListPath : kPaperListPath;
}

bool QXMocksProxy::checkWhetherPageTurning() {
    Page& page = mPages[static_cast<std::size_t>(mIndex)];
    if (mRefreshDirectionMode == kReload) {
        page.curPage = 1;
        return true;
    }
    if (mRefreshDirectionMode == kNextPage && page.lastDataCount >= kPageSize) {
        page.curPage += 1;
        return true;
    }
    return false;
}

void QXMocksProxy::requestDataWithPage(int direction, int pageIndex, ListCallback callback) {
    if (pageIndex < 0 || pageIndex >= kPageCount) return;
    modesAdapter(pageIndex);
    mRefreshDirectionMode = direction;
    if (!checkWhetherPageTurning()) {
        if (callback) callback({true, std::nullopt, kNoMore});
        return;
    }
    if (mCurModes == kOnlineMocks) requestOnlineExamDataWithPage(std::move(callback));
    else requestPaperList(std::move(callback));
}

void QXMocksProxy::requestPaperList(ListCallback callback) {
    int pageIndex = mIndex;
    fnd::Value parameters(fnd::Dictionary{
        {"questionType", mCurModes}, {"page", static_cast<long long>(mPages[pageIndex].curPage)}, {"size", "10"}});
    ServerRequest{mTailStrURL, parameters}.send(
        this, [this, pageIndex, callback = std::move(callback)](const ServerAnswer& answer) {
            deliver(pageIndex, answer, false, callback);
        });
}

void QXMocksProxy::requestOnlineExamDataWithPage(ListCallback callback) {
    int pageIndex = mIndex;
    fnd::Value parameters(fnd::Dictionary{{"page", static_cast<long long>(mPages[pageIndex].curPage)}, {"size", "10"}});
    ServerRequest{kOnlineMockListPath, parameters}.send(
        this, [this, pageIndex, callback = std::move(callback)](const ServerAnswer& answer) {
            deliver(pageIndex, answer, true, callback);
        });
}

void QXMocksProxy::deliver(int pageIndex, const ServerAnswer& answer, bool onlineMocks, const ListCallback& callback) {
    ListReply reply;
    if (!answer) {
        reply.message = answer.error().refused() ? answer.error().textOr(kFailed) : kFailed;
    } else {
        auto rows = onlineMocks ? parseOnlineMockData(answer->data()) : parseData(answer->data());
        if (!rows) {
            reply.message = rows.error();
        } else {
            reply = {true, *rows, kRefreshed};
            if (onlineMocks) saveExamTime(reply.list);
        }
    }
    setLastDataCount(reply.list ? reply.list->size() : 0, pageIndex);
    if (callback) callback(reply);
}

fnd::Result<std::optional<fnd::Array>, std::string> QXMocksProxy::parseData(const fnd::Value& data) {
    return rowsOf(data, [](const fnd::Value& entry) { return YVKaoshi::withDict(entry); });
}

fnd::Result<std::optional<fnd::Array>, std::string> QXMocksProxy::parseOnlineMockData(const fnd::Value& data) {
    if (!data.isNil() && !data.isNull() && !data.isDictionary()) return fnd::failure(std::string(kFailed));
    return rowsOf(data.safeObjectForKey("subjects"),
                  [](const fnd::Value& entry) { return QXOnlineMockModel::initWithDict(entry); });
}

void QXMocksProxy::saveExamTime(const std::optional<fnd::Array>& mocks) {
    if (!mocks) return;
    for (const auto& entry : *mocks) {
        if (auto mock = entry.objectAs<QXOnlineMockModel>()) mExammTimeMap[mock->questionSubjectId] = mock->doTime;
    }
}

long long QXMocksProxy::getExamTimeWithId(long long subjectId) const {
    auto found = mExammTimeMap.find(subjectId);
    return found == mExammTimeMap.end() ? 0 : found->second;
}

unsigned long long QXMocksProxy::currentPage(int pageIndex) const {
    return pageIndex >= 0 && pageIndex < kPageCount ? mPages[pageIndex].curPage : 0;
}

std::size_t QXMocksProxy::lastDataCount(int pageIndex) const {
    return pageIndex >= 0 && pageIndex < kPageCount ? mPages[pageIndex].lastDataCount : 0;
}

void QXMocksProxy::setLastDataCount(std::size_t count, int pageIndex) {
    if (pageIndex >= 0 && pageIndex < kPageCount) mPages[pageIndex].lastDataCount = count;
}

void QXMocksProxy::requestOnlineExamInfoWithSubjectId(long long subjectId, Callback callback) {
    makeLoadingActivity(navigationView(), std::string("正在加载..."));
    ServerRequest{"onlineExam/info", fnd::Dictionary{{"subjectInfoId", subjectId}}}.send(
        [callback = std::move(callback)](const ServerAnswer& answer) {
            hideLoadingActivity(navigationView());
            // A reply without the record gives one of zeros; a record of
            // another kind, a refusal or a failed transfer, nothing.
            auto absentOrRecord = [](const fnd::Value& value) { return value.isNil() || value.isDictionary(); };
            fnd::Value data = answer ? answer->data() : fnd::Value();
            fnd::Value record = data.safeObjectForKey("subjectInfo");
            if (!answer || !absentOrRecord(data) || !absentOrRecord(record)) {
                NavigationAccess::toastInTheMiddle("请求详情数据失败");
                if (callback) callback(nullptr);
                return;
            }
            if (callback) callback(QXOnlineMockModel::initWithDict(record));
        });
}
