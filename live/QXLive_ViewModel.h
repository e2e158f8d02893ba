// The live-lesson screens' one way to the server: seven requests through the
// shared client (client road), each calling its completion (when there is
// one) once, on the UI thread, with the reply's envelope (the chat history,
// the room, the playback and the credential also with the request's answer
// itself, which the chat panel and the list screens read). The reading
// requests map the reply's "data" whatever the reply's code; a missing list
// maps to an empty list and a missing object to nothing. No state: every
// call is one request.
//
// Pages of the course lists count from 0 here and from 1 on the wire; the
// chat history's page goes as it is and is left out when negative. Integer
// parameters go as JSON numbers, texts as texts, absent texts are left out.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/QXHttpObject.h"
#include "core/ServerRequest.h"
#include "live/QXLiveLivePlayModel.h"
#include "live/chat/QXLiveChatMessageComesModel.h"
#include "live/chat/QXLivePlaybackModel.h"
#include "platform/foundation/Object.h"
#include "platform/net/DataTask.h"

class QXLive_ViewModel : public fnd::Object {
public:
    using Completion = QXHttpObject::Completion;

    static std::shared_ptr<QXLive_ViewModel> sharedViewModel();

    // The requests behind the course lists and the lesson list, sent by the
    // screens' paged lists and by the operations below alike.
    // "api/liveCourse/list" and "livePersonal/myCourse/list" {page + 1, size}.
    static ServerRequest courseListRequest(std::uint64_t page, std::uint64_t size);
    static ServerRequest myCourseListRequest(std::uint64_t page, std::uint64_t size);
    // "livePersonal/lessons" {courseId, left out without one}.
    static ServerRequest lessonsRequest(const std::optional<std::string>& courseId);

    // "api/liveCourse/list" {page + 1, size}: data is an array of QXLiveListModel from "liveCourseList".
    net::DataTaskPtr requestGetLiveCourseListWithPage(std::uint64_t page, std::uint64_t size, Completion completed);
    // "livePersonal/myCourse/list" {page + 1, size}: an array of QXLiveListModel from "myCourseList".
    net::DataTaskPtr requestGetLiveMyLessonListWithPage(std::uint64_t page, std::uint64_t size, Completion completed);
    // "livePersonal/lessons" {courseId}: a QXLiveLessonListModel from "lessonsData".
    net::DataTaskPtr requestLessonsListWithId(const std::optional<std::string>& courseId, Completion completed);
    // "api/liveCourse/enterRoom" {lessonId: the id's leading digits as a number, 0 without}:
    // a QXLiveLivePlayModel.
    net::DataTaskPtr requestLessonLiveInfoWithId(const std::optional<std::string>& lessonId, Completion completed);
    // The same request with its answer as it comes: the accepted reply's "data" is the room (livePlayOf).
    net::DataTaskPtr requestLessonLiveInfo(const std::optional<std::string>& lessonId,
                                           ServerRequest::Callback answered);
    // The room of an enter-room reply's "data"; nothing when it is no object.
    static QXLiveLivePlayModelPtr livePlayOf(const fnd::Value& data);
    // "chatlog/liveChatLog" {lessonId, milliseconds, page (only when ≥ 0), size}: an array
    // of QXLiveChatMessageComesModel from "chatLogDatas"; "index" and "count" stay in `originalData`.
    net::DataTaskPtr requestChatListWithLessonId(std::int64_t lessonId, std::int64_t lastTime, std::int64_t page,
                                                 std::uint64_t size, Completion completed);
    // The same request with its answer as it comes, for the chat panel: the
    // accepted reply's "data" holds "chatLogDatas" (chatLogMessages), "index" and "count".
    net::DataTaskPtr requestChatList(std::int64_t lessonId, std::int64_t lastTime, std::int64_t page,
                                     std::uint64_t size, ServerRequest::Callback answered);
    // The messages of a chat-history page's "data", oldest first.
    static std::vector<QXLiveChatMessageComesModelPtr> chatLogMessages(const fnd::Value& data);
    // "liveLesson/playback" {lessonId as text}: a QXLivePlaybackModel.
    net::DataTaskPtr requestLessonPlayBackWithId(const std::optional<std::string>& lessonId, Completion completed);
    // The same request with its answer as it comes: the accepted reply's "data" is the record (playbackOf).
    net::DataTaskPtr requestLessonPlayBack(const std::optional<std::string>& lessonId,
                                           ServerRequest::Callback answered);
    // The playback record of a playback reply's "data"; nothing when it is no object.
    static QXLivePlaybackModelPtr playbackOf(const fnd::Value& data);
    // "credentials/generate" {account, password, platform}: nothing mapped; the
    // credential is "credentials" of `originalData`.
    net::DataTaskPtr requestUserCredentialsWithAccount(const std::optional<std::string>& account,
                                                       const std::optional<std::string>& password,
                                                       const std::optional<std::string>& platform,
                                                       Completion completed);
    // The same request with its answer as it comes: the credential is "credentials" of the accepted reply's "data".
    net::DataTaskPtr requestUserCredentials(const std::optional<std::string>& account,
                                            const std::optional<std::string>& password,
                                            const std::optional<std::string>& platform,
                                            ServerRequest::Callback answered);
    // What a refused or failed request says, as the envelope read it: the
    // reply's "error" before its "respDesc", or the transfer error's own text.
    static std::string failureText(const ServerError& error);
};
