// The video courses' one way to the server: thirteen requests through the
// shared client (ServerRequest, client road), each calling its completion
// (when there is one) once, on the UI thread, with the reply's envelope.
// The four reading requests map the reply's "data" into records whatever
// the reply's code (a refused reply normally maps to nothing, or an empty
// comment page); the others leave `data` empty. No state, no cache: every
// call is one request.
//
// Rules the requests share:
//   - an id (videoId, itemId, commentId, channelId) is sent only when it is
//     not empty; without it the request still goes;
//   - pages count from 0 here and from 1 on the wire (page + 1);
//   - the three toggles take the state the user is in now: YES (liked, a
//     favourite, following) takes the cancel path, NO the add path.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/QXHttpObject.h"
#include "platform/foundation/Object.h"
#include "platform/net/DataTask.h"

class QXVideo_ViewModel : public fnd::Object {
public:
    using Completion = QXHttpObject::Completion;

    // The one instance, made on first use.
    static std::shared_ptr<QXVideo_ViewModel> sharedViewModel();

    // "sv/detail" {videoId}: data is a QXVideoDetailModel.
    net::DataTaskPtr requestGetVideoDetailWithVideoId(const std::string& videoId, Completion completed);
    // "sc/list" {itemId, itemType "1", page + 1, size}: data is an array of
    // QXCommentModel from "data.commentList" (empty when there is none).
    net::DataTaskPtr requestGetVideoCommentListWithVideoId(const std::string& videoId, std::uint64_t page,
                                                           std::uint64_t size, Completion completed);
    // "sc/replyList" {commentId, itemType "1", page + 1, size}: data is a QXVideoDetailCommentModel.
    net::DataTaskPtr requestGetVideoDetailCommentListWithCommentId(const std::string& commentId, std::uint64_t page,
                                                                   std::uint64_t size, Completion completed);
    // "up5/show/comment/list/user" {page + 1, size}: data is a QXVideoMyCommentListModel.
    net::DataTaskPtr requestGetMyCommentListWithPage(std::uint64_t page, std::uint64_t size, Completion completed);
    // "sc/add" {content, itemId, type "1" | type "2" + replyId, star, itemType "1"}.
    // `content` goes whenever there is one, even empty; nothing leaves it out.
    net::DataTaskPtr requestToAddCommentVideoWithVideoId(const std::string& videoId, std::uint64_t star,
                                                         const fnd::Value& content, const std::string& replyId,
                                                         Completion completed);
    // "sc/update" {commentId, content, star (a real)}.
    net::DataTaskPtr requestToDeitCommentWithCommentId(const std::string& commentId, const std::string& content,
                                                       float star, Completion completed);
    // "sc/del" {commentId}.
    net::DataTaskPtr requestToDelCommentWithCommentId(const std::string& commentId, Completion completed);
    // "vote/add" | "vote/cancel" {itemId, itemType "4"}.
    net::DataTaskPtr requestToAddVoteCommentWithCommentId(const std::string& commentId, bool isVote,
                                                          Completion completed);
    // "vote/add" | "vote/cancel" {itemId, itemType "2"}.
    net::DataTaskPtr requestToAddVoteVideoWithVideoId(const std::string& videoId, bool isVote, Completion completed);
    // "remember/add" {itemId, itemType "3", moduleId "7", favoriteId "0"} | "remember/cancel" {itemId, itemType "3"}.
    net::DataTaskPtr requestToAddFavVideoWithVideoId(const std::string& videoId, bool isFav, Completion completed);
    // "channelSubscribe/add" | "channelSubscribe/cancel" {channelId}.
    net::DataTaskPtr requestToSubscribeChannelWithChannelId(const std::string& channelId, bool isSubscribe,
                                                            Completion completed);
    // "report/add" {itemId, content, itemType "2"}.
    net::DataTaskPtr requestToReportWithCommentId(const std::string& commentId, const std::string& content,
                                                  Completion completed);
    // "log/uploadVideoLog": only videoId, duration and playTime of the
    // dictionary, each when it has one, unchanged.
    net::DataTaskPtr requestToUploadPlayVideoLogWithParameters(const fnd::Value& parameters, Completion completed);
};
