// The data of the mock lists: the request of each list page of the mock
// main screen (page 0 past papers "subject/list" type 11, page 1 mock
// papers type 12, page 2 online mocks "onlineExam/list"), the reading of
// their replies, one online mock by its subject id for in-app links, the
// exam length of every online mock a list brought, and the main screen on
// show. The paging itself is each list's (QXMocksListView's PagedList).
//
// A list reply's "data" of the wrong kind is a failure, so that a list
// keeps the rows it shows; a success without rows gives no rows.
//
// Registered on the facade as "QXMocksProxy"; everything on the UI thread.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/OnlineExamInfoSource.h"
#include "core/ServerRequest.h"
#include "mocks/lists/QXOnlineMockModel.h"
#include "platform/mvc/Proxy.h"
#include "platform/ui/ViewController.h"

class QXMocksProxy : public mvc::Proxy, public OnlineExamInfoSource {
public:
    static constexpr int kPageCount = 3;
    static constexpr std::size_t kPageSize = 10;
    static constexpr const char* kFailed = "请求数据失败!";

    // The request of server page `page` (from 1) of list page `pageIndex`
    // (0..2): the kind, the page and the size "10" as the server expects them.
    static ServerRequest listRequest(int pageIndex, unsigned long long page);
    // The rows of an accepted list reply's data: nothing when empty or
    // absent, a failure when the data is of another kind.
    static fnd::Result<std::optional<fnd::Array>, std::string> parseData(const fnd::Value& data);
    static fnd::Result<std::optional<fnd::Array>, std::string> parseOnlineMockData(const fnd::Value& data);

    // Exam lengths: each online mock's `doTime` under its `questionSubjectId`.
    void saveExamTime(const std::optional<fnd::Array>& mocks);
    // Seconds; 0 for a mock no list has brought in this run.
    long long getExamTimeWithId(long long subjectId) const;

    // One online mock, under the loading box "正在加载...": the record, or
    // nothing after the toast "请求详情数据失败".
    void requestOnlineExamInfoWithSubjectId(long long subjectId, Callback callback) override;

    // The mock main screen on show (held weakly).
    std::shared_ptr<ui::ViewController> presentVC() const { return presentVC_.lock(); }
    void setPresentVC(const std::shared_ptr<ui::ViewController>& screen) { presentVC_ = screen; }

private:
    std::map<long long, long long> mExammTimeMap;
    std::weak_ptr<ui::ViewController> presentVC_;
};
