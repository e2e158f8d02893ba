// The system messages of the signed-in user, registered on the facade under
// its class name: the paged list ("sysmsg/listMsg", pages of ten from 1),
// one live-lesson notice, the live room's and the recording's records of a
// lesson, and the read mark of a message.
//
// The list's wire is written once: `listRequest` is the request of a page
// and `readList` the reading of an accepted reply, used by the system
// messages screen's own paged list and by `requestMsgListData`.
//
// requestMsgListData's paging: a refresh (mode 0) asks page 1; a next page
// (mode 1) is asked only after a full page of ten. The page last received
// and its size move only when the server accepts a request, so a refused
// or failed next page is asked again next time rather than skipped, and a
// refusal shows the server's text, never "刷新成功!".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/ServerAnswer.h"
#include "core/ServerRequest.h"
#include "home/QXSystemMesageDetailModel.h"
#include "live/QXLiveLivePlayModel.h"
#include "live/chat/QXLivePlaybackModel.h"
#include "platform/foundation/Value.h"
#include "platform/mvc/Proxy.h"

class QXSystemMessageProxy : public mvc::Proxy {
public:
    static constexpr std::uint64_t kPageSize = 10;
    static constexpr const char* kRefreshed = "刷新成功!";
    static constexpr const char* kNoMore = "没有更多消息了!";
    static constexpr const char* kFailed = "请求消息列表失败!";
    static constexpr const char* kReadFailed = "拉取验证未读消息数据失败";

    // A page of messages (nothing when none came) and the text to show.
    using ListCallback = std::function<void(const std::optional<fnd::Array>& page, const std::string& text)>;
    using NoticeCallback = std::function<void(const QXSystemMesageDetailModelPtr& notice, const std::string& text)>;
    using RoomCallback = std::function<void(const QXLiveLivePlayModelPtr& room, const std::string& text)>;
    using PlaybackCallback =
        std::function<void(const std::shared_ptr<QXLivePlaybackModel>& playback, const std::string& text)>;
    using ReadCallback = std::function<void(bool read)>;

    // The request of one page of the list (pages from 1, "size" as the text "10").
    [[nodiscard]] static ServerRequest listRequest(std::uint64_t page);
    // An accepted reply as a page: its messages (none when it has no "data"),
    // or nothing when "data" is of another kind than a list (no page).
    [[nodiscard]] static std::optional<fnd::Array> readList(const ServerReply& reply);

    // Mode 0 refreshes from page 1, mode 1 asks the next page.
    void requestMsgListData(long mode, ListCallback callback);
    // The paging rule: whether a request goes out for the mode (and which page).
    bool checkWhetherPageTurning(long mode);
    void requestMsgDetailData(std::int64_t messageId, NoticeCallback callback);
    static QXSystemMesageDetailModelPtr adapterDataWithMap(const fnd::Value& map);
    // A refused request gives nothing and the server's text; a failed one "请求消息列表失败!".
    void requestEnterRoomData(const fnd::Value& lessonId, RoomCallback callback);
    void requestPlaybackRoomData(const fnd::Value& lessonId, PlaybackCallback callback);
    // The callback may be nothing.
    void requestEditReadMsgWithId(std::int64_t messageId, ReadCallback callback);

    std::uint64_t mCurPage = 1;
    std::uint64_t mLastDataCount = 0;

private:
    void pageArrived(std::uint64_t page, const ServerAnswer& answer, const ListCallback& callback);

    std::uint64_t askPage_ = 1;
};
