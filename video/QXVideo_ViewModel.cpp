#include "video/QXVideo_ViewModel.h"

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
    if (!id.empty()) parameters.set(std::string(key), id);
}

long long wirePage(std::uint64_t page) { return static_cast<long long>(page) + 1; }

net::DataTaskPtr post(std::string path, fnd::Dictionary parameters, QXVideo_ViewModel::Completion completed,
                      QXHttpObject::Mapping mapping = nullptr) {
    return ServerRequest{std::move(path), fnd::Value(std::move(parameters))}.send(
        QXHttpObject::completing(std::move(completed), std::move(mapping)));
}

// The reply's "data" as one record of the class; nothing when it is no object.
template <class T>
fnd::Value recordOfData(const fnd::Value& reply) {
    auto record = videofields::record<T>(reply["data"]);
    return record ? fnd::Value(record) : fnd::Value();
}

}  // namespace

std::shared_ptr<QXVideo_ViewModel> QXVideo_ViewModel::sharedViewModel() {
    static const auto instance = std::make_shared<QXVideo_ViewModel>();
    return instance;
}

net::DataTaskPtr QXVideo_ViewModel::requestGetVideoDetailWithVideoId(const std::string& videoId, Completion completed) {
    fnd::Dictionary parameters;
    putId(parameters, "videoId", videoId);
    return post("sv/detail", std::move(parameters), std::move(completed), recordOfData<QXVideoDetailModel>);
}

net::DataTaskPtr QXVideo_ViewModel::requestGetVideoCommentListWithVideoId(const std::string& videoId,
                                                                          std::uint64_t page, std::uint64_t size,
                                                                          Completion completed) {
    fnd::Dictionary parameters;
    putId(parameters, "itemId", videoId);
    parameters.set("itemType", "1");
    parameters.set("page", wirePage(page));
    parameters.set("size", static_cast<long long>(size));
    return post("sc/list", std::move(parameters), std::move(completed), [](const fnd::Value& reply) {
        fnd::Array comments;
        for (const auto& comment : videofields::list<QXCommentModel>(reply["data"]["commentList"]))
            comments.push_back(fnd::Value(comment));
        return fnd::Value(std::move(comments));
    });
}

net::DataTaskPtr QXVideo_ViewModel::requestGetVideoDetailCommentListWithCommentId(const std::string& commentId,
                                                                                  std::uint64_t page,
                                                                                  std::uint64_t size,
                                                                                  Completion completed) {
    fnd::Dictionary parameters;
    putId(parameters, "commentId", commentId);
    parameters.set("itemType", "1");
    parameters.set("page", wirePage(page));
    parameters.set("size", static_cast<long long>(size));
    return post("sc/replyList", std::move(parameters), std::move(completed), recordOfData<QXVideoDetailCommentModel>);
}

net::DataTaskPtr QXVideo_ViewModel::requestGetMyCommentListWithPage(std::uint64_t page, std::uint64_t size,
                                                                    Completion completed) {
    fnd::Dictionary parameters;
    parameters.set("page", wirePage(page));
    parameters.set("size", static_cast<long long>(size));
    return post("up5/show/comment/list/user", std::move(parameters), std::move(completed),
                recordOfData<QXVideoMyCommentListModel>);
}

net::DataTaskPtr QXVideo_ViewModel::requestToAddCommentVideoWithVideoId(const std::string& videoId, std::uint64_t star,
                                                                        const fnd::Value& content,
                                                                        const std::string& replyId,
                                                                        Completion completed) {
    fnd::Dictionary parameters;
    if (content.isText()) parameters.set("content", content);
    putId(parameters, "itemId", videoId);
    if (replyId.empty()) {
        parameters.set("type", "1");
    } else {
        parameters.set("type", "2");
        parameters.set("replyId", replyId);
    }
    parameters.set("star", static_cast<long long>(star));
    parameters.set("itemType", "1");
    return post("sc/add", std::move(parameters), std::move(completed));
}

net::DataTaskPtr QXVideo_ViewModel::requestToDeitCommentWithCommentId(const std::string& commentId,
                                                                      const std::string& content, float star,
                                                                      Completion completed) {
    fnd::Dictionary parameters;
    putId(parameters, "commentId", commentId);
    putId(parameters, "content", content);
    parameters.set("star", static_cast<double>(star));
    return post("sc/update", std::move(parameters), std::move(completed));
}

net::DataTaskPtr QXVideo_ViewModel::requestToDelCommentWithCommentId(const std::string& commentId,
                                                                     Completion completed) {
    fnd::Dictionary parameters;
    putId(parameters, "commentId", commentId);
    return post("sc/del", std::move(parameters), std::move(completed));
}

net::DataTaskPtr QXVideo_ViewModel::requestToAddVoteCommentWithCommentId(const std::string& commentId, bool isVote,
                                                                         Completion completed) {
    fnd::Dictionary parameters;
    putId(parameters, "itemId", commentId);
    parameters.set("itemType", "4");
    return post(isVote ? "vote/cancel" : "vote/add", std::move(parameters), std::move(completed));
}

net::DataTaskPtr QXVideo_ViewModel::requestToAddVoteVideoWithVideoId(const std::string& videoId, bool isVote,
                                                                     Completion completed) {
    fnd::Dictionary parameters;
    putId(parameters, "itemId", videoId);
    parameters.set("itemType", "2");
    return post(isVote ? "vote/cancel" : "vote/add", std::move(parameters), std::move(completed));
}

net::DataTaskPtr QXVideo_ViewModel::requestToAddFavVideoWithVideoId(const std::string& videoId, bool isFav,
                                                                    Completion completed) {
    fnd::Dictionary parameters;
    putId(parameters, "itemId", videoId);
    parameters.set("itemType", "3");
    if (!isFav) {
        parameters.set("moduleId", "7");
        parameters.set("favoriteId", "0");
    }
    return post(isFav ? "remember/cancel" : "remember/add", std::move(parameters), std::move(completed));
}

net::DataTaskPtr QXVideo_ViewModel::requestToSubscribeChannelWithChannelId(const std::string& channelId,
                                                                           bool isSubscribe, Completion completed) {
    fnd::Dictionary parameters;
    putId(parameters, "channelId", channelId);
    return post(isSubscribe ? "channelSubscribe/cancel" : "channelSubscribe/add", std::move(parameters),
                std::move(completed));
}

net::DataTaskPtr QXVideo_ViewModel::requestToReportWithCommentId(const std::string& commentId,
                                                                 const std::string& content, Completion completed) {
    fnd::Dictionary parameters;
    putId(parameters, "itemId", commentId);
    putId(parameters, "content", content);
    parameters.set("itemType", "2");
    return post("report/add", std::move(parameters), std::move(completed));
}

net::DataTaskPtr QXVideo_ViewModel::requestToUploadPlayVideoLogWithParameters(const fnd::Value& parameters,
                                                                              Completion completed) {
    fnd::Dictionary sent;
    for (const char* key : {"videoId", "duration", "playTime"}) {
        if (const fnd::Value& value = parameters.safeObjectForKey(key); !value.isNil()) sent.set(key, value);
    }
    return post("log/uploadVideoLog", std::move(sent), std::move(completed));
}
