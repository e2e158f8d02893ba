/*
 * Builds each video request's parameter dictionary and posts it through ServerRequest, and reads
 * accepted replies' "data" into records through videofields. The anonymous-namespace helpers hold
 * the shared rules: putId leaves out empty ids, wirePage moves 0-based pages to the wire's 1-based
 * ones, and post wraps the dictionary as the body and sends it. The two paged lists build their
 * ServerRequest unsent, and their request methods only send it. No member keeps state between
 * calls.
 */
#include "video/QXVideo_ViewModel.h"

#include "core/EnvelopeText.h"
#include "core/ServerRequest.h"
#include "video/QXCommentModel.h"
#include "video/QXVideoDetailCommentModel.h"
#include "video/QXVideoDetailModel.h"
#include "video/QXVideoMyCommentListModel.h"
#include "video/VideoFields.h"

QD_REGISTER_CLASS(QXVideo_ViewModel);

namespace {

// Sets the entry only for a text that is not empty.
void putId(fnd::Dictionary& parameters, std::string_view key, const std::string& id) {
    // An empty id leaves the key out entirely instead of sending "", and the caller still posts
    // the request.
    if (!id.empty()) parameters.set(std::string(key), id);
}

// Page 0 goes out as 1 and page 4 as 5.
long long wirePage(std::uint64_t page) { return static_cast<long long>(page) + 1; }

net::DataTaskPtr post(std::string path, fnd::Dictionary parameters, ServerRequest::Callback answered) {
    // The dictionary becomes the request's body value, and the data task from send is handed back
    // to the caller.
    return ServerRequest{std::move(path), fnd::Value(std::move(parameters))}.send(std::move(answered));
}

}  // namespace

QXVideoDetailModelPtr QXVideo_ViewModel::detailOf(const fnd::Value& data) {
    return videofields::record<QXVideoDetailModel>(data);
}

std::vector<QXCommentModelPtr> QXVideo_ViewModel::commentsOf(const fnd::Value& data) {
    // Only the "commentList" entry is read: no list there gives an empty vector, and elements that
    // are not dictionaries are dropped.
    return videofields::list<QXCommentModel>(data["commentList"]);
}

std::shared_ptr<QXVideoDetailCommentModel> QXVideo_ViewModel::replyPageOf(const fnd::Value& data) {
    return videofields::record<QXVideoDetailCommentModel>(data);
}

std::shared_ptr<QXVideoMyCommentListModel> QXVideo_ViewModel::myCommentsOf(const fnd::Value& data) {
    return videofields::record<QXVideoMyCommentListModel>(data);
}

std::string QXVideo_ViewModel::refusalText(const ServerError& error) {
    // A failed request (no reply) gives ""; any other error gives the server's text through
    // envelopeFailureText.
    return error.failed() ? std::string() : envelopeFailureText(error);
}

std::string QXVideo_ViewModel::failureText(const ServerError& error) { return envelopeFailureText(error); }

bool QXVideo_ViewModel::readsFlagAgain(const ServerError& error) {
    // True only for a refusal the server made that is not a session refusal.
    return error.refused() && !error.refusesTheSession();
}

std::shared_ptr<QXVideo_ViewModel> QXVideo_ViewModel::sharedViewModel() {
    // A function-local static is built once, thread-safely, on the first call, and every call
    // returns that same pointer.
    static const auto instance = std::make_shared<QXVideo_ViewModel>();
    return instance;
}

net::DataTaskPtr QXVideo_ViewModel::requestGetVideoDetailWithVideoId(const std::string& videoId, Answered answered) {
    fnd::Dictionary parameters;
    putId(parameters, "videoId", videoId);
    return post("sv/detail", std::move(parameters), std::move(answered));
}

net::DataTaskPtr QXVideo_ViewModel::requestGetVideoCommentListWithVideoId(const std::string& videoId,
                                                                          std::uint64_t page, std::uint64_t size,
                                                                          Answered answered) {
    fnd::Dictionary parameters;
    putId(parameters, "itemId", videoId);
    parameters.set("itemType", "1");
    parameters.set("page", wirePage(page));
    parameters.set("size", static_cast<long long>(size));
    return post("sc/list", std::move(parameters), std::move(answered));
}

ServerRequest QXVideo_ViewModel::replyPageRequest(const std::string& commentId, std::uint64_t page,
                                                  std::uint64_t size) {
    fnd::Dictionary parameters;
    putId(parameters, "commentId", commentId);
    parameters.set("itemType", "1");
    parameters.set("page", wirePage(page));
    parameters.set("size", static_cast<long long>(size));
    // Returned unsent, so a screen that pages the thread can send each page itself, while
    // requestGetVideoDetailCommentListWithCommentId sends it at once.
    return ServerRequest{"sc/replyList", fnd::Value(std::move(parameters))};
}

ServerRequest QXVideo_ViewModel::myCommentsRequest(std::uint64_t page, std::uint64_t size) {
    fnd::Dictionary parameters;
    parameters.set("page", wirePage(page));
    parameters.set("size", static_cast<long long>(size));
    // Only page and size go, with no id.
    return ServerRequest{"up5/show/comment/list/user", fnd::Value(std::move(parameters))};
}

net::DataTaskPtr QXVideo_ViewModel::requestGetVideoDetailCommentListWithCommentId(const std::string& commentId,
                                                                                  std::uint64_t page,
                                                                                  std::uint64_t size,
                                                                                  Answered answered) {
    return replyPageRequest(commentId, page, size).send(std::move(answered));
}

net::DataTaskPtr QXVideo_ViewModel::requestGetMyCommentListWithPage(std::uint64_t page, std::uint64_t size,
                                                                    Answered answered) {
    return myCommentsRequest(page, size).send(std::move(answered));
}

net::DataTaskPtr QXVideo_ViewModel::requestToAddCommentVideoWithVideoId(const std::string& videoId, std::uint64_t star,
                                                                        const fnd::Value& content,
                                                                        const std::string& replyId, Answered answered) {
    fnd::Dictionary parameters;
    // A content that is not text (nil or a number) leaves the key out; empty text is still sent.
    if (content.isText()) parameters.set("content", content);
    putId(parameters, "itemId", videoId);
    // An empty replyId makes a comment of type "1". Any other makes a reply of type "2" with
    // replyId set directly, which needs no putId since it is not empty.
    if (replyId.empty()) {
        parameters.set("type", "1");
    } else {
        parameters.set("type", "2");
        parameters.set("replyId", replyId);
    }
    parameters.set("star", static_cast<long long>(star));
    parameters.set("itemType", "1");
    return post("sc/add", std::move(parameters), std::move(answered));
}

net::DataTaskPtr QXVideo_ViewModel::requestToDeitCommentWithCommentId(const std::string& commentId,
                                                                      const std::string& content, float star,
                                                                      Answered answered) {
    fnd::Dictionary parameters;
    putId(parameters, "commentId", commentId);
    // Unlike "sc/add", content goes through putId here, so an empty text is left out.
    putId(parameters, "content", content);
    // The float star is widened to a double, so a rating of 3.5 goes out as 3.5 rather than as a
    // whole number.
    parameters.set("star", static_cast<double>(star));
    return post("sc/update", std::move(parameters), std::move(answered));
}

net::DataTaskPtr QXVideo_ViewModel::requestToDelCommentWithCommentId(const std::string& commentId, Answered answered) {
    fnd::Dictionary parameters;
    putId(parameters, "commentId", commentId);
    return post("sc/del", std::move(parameters), std::move(answered));
}

net::DataTaskPtr QXVideo_ViewModel::requestToAddVoteCommentWithCommentId(const std::string& commentId, bool isVote,
                                                                         Answered answered) {
    fnd::Dictionary parameters;
    putId(parameters, "itemId", commentId);
    parameters.set("itemType", "4");
    // isVote true (already liked) takes "vote/cancel", false takes "vote/add"; a comment uses
    // itemType "4", where a video's vote below uses "2".
    return post(isVote ? "vote/cancel" : "vote/add", std::move(parameters), std::move(answered));
}

net::DataTaskPtr QXVideo_ViewModel::requestToAddVoteVideoWithVideoId(const std::string& videoId, bool isVote,
                                                                     Answered answered) {
    fnd::Dictionary parameters;
    putId(parameters, "itemId", videoId);
    parameters.set("itemType", "2");
    return post(isVote ? "vote/cancel" : "vote/add", std::move(parameters), std::move(answered));
}

net::DataTaskPtr QXVideo_ViewModel::requestToAddFavVideoWithVideoId(const std::string& videoId, bool isFav,
                                                                    Answered answered) {
    fnd::Dictionary parameters;
    putId(parameters, "itemId", videoId);
    parameters.set("itemType", "3");
    // Only the add carries moduleId "7" and favoriteId "0"; the cancel sends itemId and itemType
    // alone.
    if (!isFav) {
        parameters.set("moduleId", "7");
        parameters.set("favoriteId", "0");
    }
    return post(isFav ? "remember/cancel" : "remember/add", std::move(parameters), std::move(answered));
}

net::DataTaskPtr QXVideo_ViewModel::requestToSubscribeChannelWithChannelId(const std::string& channelId,
                                                                           bool isSubscribe, Answered answered) {
    fnd::Dictionary parameters;
    putId(parameters, "channelId", channelId);
    // isSubscribe true (already following) cancels, false adds.
    return post(isSubscribe ? "channelSubscribe/cancel" : "channelSubscribe/add", std::move(parameters),
                std::move(answered));
}

net::DataTaskPtr QXVideo_ViewModel::requestToReportWithCommentId(const std::string& commentId,
                                                                 const std::string& content, Answered answered) {
    fnd::Dictionary parameters;
    putId(parameters, "itemId", commentId);
    putId(parameters, "content", content);
    // The comment's id goes under "itemId" with itemType "2"; an empty id or empty content leaves
    // that key out.
    parameters.set("itemType", "2");
    return post("report/add", std::move(parameters), std::move(answered));
}

net::DataTaskPtr QXVideo_ViewModel::requestToUploadPlayVideoLogWithParameters(const fnd::Value& parameters,
                                                                              Answered answered) {
    fnd::Dictionary sent;
    // Only these three keys are copied, with their values unchanged; any other key in parameters
    // stays behind.
    for (const char* key : {"videoId", "duration", "playTime"}) {
        // A key whose value reads as nil is left out rather than sent as nil.
        if (const fnd::Value& value = parameters.safeObjectForKey(key); !value.isNil()) sent.set(key, value);
    }
    return post("log/uploadVideoLog", std::move(sent), std::move(answered));
}
