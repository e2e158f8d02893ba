// The video courses' thirteen requests through the shared client
// (ServerRequest, client road), each calling its callback (when there is
// one) once, on the UI thread, with the request's answer (ServerAnswer) as
// it comes; the records of an accepted reply's "data" are read with
// `detailOf`, `commentsOf`, `replyPageOf` and `myCommentsOf`, and a refused
// or failed answer's text with `failureText`. No state, no cache: every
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
#include <vector>

#include "core/ServerRequest.h"
#include "platform/foundation/Object.h"
#include "platform/net/DataTask.h"

class QXCommentModel;
class QXVideoDetailCommentModel;
class QXVideoDetailModel;
class QXVideoMyCommentListModel;

class QXVideo_ViewModel : public fnd::Object {
public:
    using Answered = ServerRequest::Callback;

    // The record of an accepted detail reply's "data"; nothing when it is no object.
    static std::shared_ptr<QXVideoDetailModel> detailOf(const fnd::Value& data);
    // The comments of a comment page's "data" ("commentList"; entries that are no objects left out).
    static std::vector<std::shared_ptr<QXCommentModel>> commentsOf(const fnd::Value& data);
    // The reply page of a comment's thread; nothing when "data" is no object.
    static std::shared_ptr<QXVideoDetailCommentModel> replyPageOf(const fnd::Value& data);
    // A page of the user's own comments; nothing when "data" is no object.
    static std::shared_ptr<QXVideoMyCommentListModel> myCommentsOf(const fnd::Value& data);
    // The server's text of a refusal: the reply's "error" when it has one, else its "respDesc"; "" for a failure.
    static std::string refusalText(const ServerError& error);
    // What a request that did not go through tells the user: the server's text, or the transport error's description.
    static std::string failureText(const ServerError& error);
    // Whether a toggle's refusal calls for reading its flag again: the server read the request and turned it
    // away, which it does when the flag it was sent from is stale (changed on another device, in the review
    // centre). A session refusal (1, 958) is the error-code handler's, which turns it into a login; a
    // request with no reply may or may not have been taken, and the next tap is answered either way.
    static bool readsFlagAgain(const ServerError& error);

    // The one instance, made on first use.
    static std::shared_ptr<QXVideo_ViewModel> sharedViewModel();

    // "sv/detail" {videoId}: data read by `detailOf`.
    net::DataTaskPtr requestGetVideoDetailWithVideoId(const std::string& videoId, Answered answered);
    // "sc/list" {itemId, itemType "1", page + 1, size}: data read by `commentsOf`.
    net::DataTaskPtr requestGetVideoCommentListWithVideoId(const std::string& videoId, std::uint64_t page,
                                                           std::uint64_t size, Answered answered);
    // The two paged lists' requests, for the screens that page them and for the calls below.
    static ServerRequest replyPageRequest(const std::string& commentId, std::uint64_t page, std::uint64_t size);
    static ServerRequest myCommentsRequest(std::uint64_t page, std::uint64_t size);
    // "sc/replyList" {commentId, itemType "1", page + 1, size}: data read by `replyPageOf`.
    net::DataTaskPtr requestGetVideoDetailCommentListWithCommentId(const std::string& commentId, std::uint64_t page,
                                                                   std::uint64_t size, Answered answered);
    // "up5/show/comment/list/user" {page + 1, size}: data read by `myCommentsOf`.
    net::DataTaskPtr requestGetMyCommentListWithPage(std::uint64_t page, std::uint64_t size, Answered answered);
    // "sc/add" {content, itemId, type "1" | type "2" + replyId, star, itemType "1"}.
    // `content` goes whenever there is one, even empty; nothing leaves it out.
    net::DataTaskPtr requestToAddCommentVideoWithVideoId(const std::string& videoId, std::uint64_t star,
                                                         const fnd::Value& content, const std::string& replyId,
                                                         Answered answered);
    // "sc/update" {commentId, content, star (a real)}.
    net::DataTaskPtr requestToDeitCommentWithCommentId(const std::string& commentId, const std::string& content,
                                                       float star, Answered answered);
    // "sc/del" {commentId}.
    net::DataTaskPtr requestToDelCommentWithCommentId(const std::string& commentId, Answered answered);
    // "vote/add" | "vote/cancel" {itemId, itemType "4"}.
    net::DataTaskPtr requestToAddVoteCommentWithCommentId(const std::string& commentId, bool isVote, Answered answered);
    // "vote/add" | "vote/cancel" {itemId, itemType "2"}.
    net::DataTaskPtr requestToAddVoteVideoWithVideoId(const std::string& videoId, bool isVote, Answered answered);
    // "remember/add" {itemId, itemType "3", moduleId "7", favoriteId "0"} | "remember/cancel" {itemId, itemType "3"}.
    net::DataTaskPtr requestToAddFavVideoWithVideoId(const std::string& videoId, bool isFav, Answered answered);
    // "channelSubscribe/add" | "channelSubscribe/cancel" {channelId}.
    net::DataTaskPtr requestToSubscribeChannelWithChannelId(const std::string& channelId, bool isSubscribe,
                                                            Answered answered);
    // "report/add" {itemId, content, itemType "2"}.
    net::DataTaskPtr requestToReportWithCommentId(const std::string& commentId, const std::string& content,
                                                  Answered answered);
    // "log/uploadVideoLog": only videoId, duration and playTime of the
    // dictionary, each when it has one, unchanged.
    net::DataTaskPtr requestToUploadPlayVideoLogWithParameters(const fnd::Value& parameters, Answered answered);
};
