// What the video detail shows and how it comes: the video as given (or
// tapped since), the detail record of the last accepted reply, the loaded
// comment pages (20 a page, counted from 0 here), and the like and
// favourite of the video. It sends the requests and keeps only replies
// that still belong: a detail or comment reply for a video no longer
// shown, or a comment page asked before a reload from page 0 (each such
// reload starts a new generation), is dropped. After every reply that
// lands it tells its screen, with nothing for an accepted reply and the
// text to show for another (the server's, else "网络不给力啊!").
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/QXJsonModel.h"
#include "core/ServerAnswer.h"
#include "platform/foundation/Object.h"
#include "video/QXCommentModel.h"
#include "video/QXVideoDetailModel.h"
#include "video/QXVideoModel.h"

class QXVideoDetailContent : public fnd::Object {
public:
    static constexpr std::uint64_t kPageSize = 20;
    // What a failed load says when the server gave no text of its own.
    static constexpr const char* kLoadFailed = "网络不给力啊!";
    // Posted with {videoId, plusCount} when a video's comment count changes.
    static constexpr const char* kCommentCountNotification = "QX_NEED_RELOAD_COMMENT_COUNT";
    // Posted when a video's comments must be loaded again.
    static constexpr const char* kReloadCommentNotification = "QX_NEED_RELOAD_COMMENT";

    // Nothing when the reply was accepted, else the text to show.
    using Failure = std::optional<std::string>;
    // After a detail reply (the comments of page 0 are asked right after).
    std::function<void(const Failure&)> detailLanded;
    // After a comment page's reply.
    std::function<void(const Failure&)> commentsLanded;
    // After a like's or favourite's reply, with the record it changed.
    std::function<void(const QXVideoDetailModelPtr&, const Failure&)> toggleLanded;

    // The record as given; a QXVideoModel from the openers.
    std::shared_ptr<QXJsonModel> videoModel;
    QXVideoDetailModelPtr model;
    std::vector<QXCommentModelPtr> commentModels;
    std::uint64_t _willChangedPageNo = 0;
    std::uint64_t _currentPageNo = 0;

    QXVideoModelPtr video() const { return std::dynamic_pointer_cast<QXVideoModel>(videoModel); }
    std::string videoId() const;
    // The detail's video once it came, else the video as given.
    QXVideoModelPtr shownVideo() const { return model ? model->video : video(); }

    // The detail of the video, then page 0 of its comments.
    void loadDetail();
    // Page 0 of the comments again (the detail stays).
    void reloadComments();
    // The page after the one loaded last.
    void loadNextComments();
    // Like or favourite as the user's flag says, one request at a time (a tap meanwhile is ignored).
    void toggleLike();
    void toggleFavourite();
    // The first loaded comment of the user becomes the record's own comment (none found: it stays).
    void adoptOwnComment(const std::string& userId);
    // The comment the server deleted: no longer the record's own; its place in the list, if it is there.
    std::optional<std::size_t> forgetComment(const QXCommentModelPtr& comment);
    // Adds the delta to the video's comment count (and the detail's), never below 0; the video whose count shows.
    QXVideoModelPtr changeCommentCount(long long delta);

private:
    void detailAnswered(const std::string& askedVideoId, const ServerAnswer& answer);
    void requestComments();
    void commentsAnswered(const std::string& askedVideoId, std::uint64_t generation, std::uint64_t page,
                          const ServerAnswer& answer);
    void toggleAnswered(const QXVideoDetailModelPtr& detail, bool like, const ServerAnswer& answer);
    static Failure failureOf(const ServerAnswer& answer);

    std::uint64_t commentGeneration_ = 0;
};
