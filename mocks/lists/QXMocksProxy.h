// The data of the mock lists: the three lists of the mock main screen paged
// from the server (page 0 past papers "subject/list" type 11, page 1 mock
// papers type 12, page 2 online mocks "onlineExam/list"), one online mock by
// its subject id for in-app links, the exam length of every online mock a
// list brought, and the main screen on show.
//
// Paging, per page index: a reload asks for page 1; a next page asks for
// the page after the last one asked, and only after a full page (ten rows):
// a shorter page ends the list ("没有更多数据了!", nothing sent). The page
// number is raised before the send, so a failed next page leaves it raised
// and, with its row count taken as 0, further next pages wait for a reload.
//
// A list answer that is not a success (another "respCode", a "data" of the
// wrong kind, a failed transfer) is a failure: the callback hears it with
// no rows and a message, so that a list keeps the rows it shows. A success
// without rows gives no rows and "刷新成功!".
//
// Registered on the facade as "QXMocksProxy"; everything on the UI thread.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/OnlineExamInfoSource.h"
#include "core/ServerAnswer.h"
#include "mocks/lists/QXOnlineMockModel.h"
#include "platform/mvc/Proxy.h"
#include "platform/ui/ViewController.h"

class QXMocksProxy : public mvc::Proxy, public OnlineExamInfoSource {
public:
    static constexpr int kPageCount = 3;
    static constexpr std::size_t kPageSize = 10;
    enum Direction { kReload = 0, kNextPage = 1 };

    // What a list request ended with. `list` holds the rows of the page (YVKaoshi
    // for pages 0 and 1, QXOnlineMockModel for page 2), nothing for none.
    struct ListReply {
        bool succeeded = false;
        std::optional<fnd::Array> list;
        std::string message;
    };
    using ListCallback = std::function<void(const ListReply& reply)>;

    // One page of a list: direction 0 reloads from page 1, 1 asks for the next page.
    void requestDataWithPage(int direction, int pageIndex, ListCallback callback);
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

    // The paging state of a page (tests and the list pages).
    unsigned long long currentPage(int pageIndex) const;
    std::size_t lastDataCount(int pageIndex) const;
    void setLastDataCount(std::size_t count, int pageIndex);

    // The mock main screen on show (held weakly).
    std::shared_ptr<ui::ViewController> presentVC() const { return presentVC_.lock(); }
    void setPresentVC(const std::shared_ptr<ui::ViewController>& screen) { presentVC_ = screen; }

private:
    struct Page {
        unsigned long long curPage = 0;  // the server page last asked for
        std::size_t lastDataCount = 0;   // rows in that page's last answer
    };

    void modesAdapter(int pageIndex);
    bool checkWhetherPageTurning();
    void requestOnlineExamDataWithPage(ListCallback callback);
    void requestPaperList(ListCallback callback);
    void deliver(int pageIndex, const ServerAnswer& answer, bool onlineMocks, const ListCallback& callback);

    int mIndex = 0;
    std::array<Page, kPageCount> mPages{};
    std::string mTailStrURL;
    int mCurModes = 0;
    int mRefreshDirectionMode = kReload;
    std::map<long long, long long> mExammTimeMap;
    std::weak_ptr<ui::ViewController> presentVC_;
};
