// What the video detail shows and how it comes: the video as given (or
// tapped since), the detail record of the last accepted reply, the
// comments as a paged list (`comments`: 20 a page, counted from 0 here),
// and the like and favourite of the video. The list's first page asks the
// detail first and the comments once it landed (a reload of the comments
// alone skips the detail); later pages ask the comments only. Replies that
// no longer belong are dropped: a detail for a video no longer shown, and
// a comment page of an earlier generation (each first page starts one, a
// video played in place too). After every reply that lands it tells its
// screen, with nothing for an accepted reply and the text to show for
// another (the server's, else "网络不给力啊!"); the list shows no failure
// itself.
//
// The like and the favourite go for the detail of the video shown only:
// after a video played in place, the detail held is the video left's until
// the new one lands (and stays so when its read fails), and its flag is no
// flag of the video shown. A refusal of either (but a session one) means
// the flag held was stale: the detail is read again and that flag, with its
// count, taken from it, so that the next tap sends what the server's state
// calls for; the toggle is free again as soon as the refusal is handled.
//
// The detail's readings (the page's, a flag's again) are ordered by
// `readings`, by video id: one sent before an accepted toggle of the video
// (the like, the favourite, the channel row's follow) or a change of its
// comments (a comment sent, a count moved) was answered, or overtaken by a
// newer reading, holds flags, counts and the user's own comment older than
// those shown and is not taken: a flag's reading changes nothing, the
// page's asks the detail again.
//
// The comment pages are ordered the same way, apart, by video id: a page
// sent before a change of the comments was answered (`commentsChanged`: a
// comment sent, edited or deleted), or older than a page taken, may hold a
// comment deleted since (which the editor would then open, for the server
// to say it is gone) and is not taken: the rows stay as the change left
// them and the comments are read again from page 0.
//
// A reply dropped because the login session it went out under has ended
// only ends the list's wait: no failure note, no empty state, no further
// request (the comments after the detail), and the screen is not told.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/QXJsonModel.h"
#include "core/ReadingOrder.h"
#include "core/ServerAnswer.h"
#include "platform/foundation/Object.h"
#include "shell/PagedList.h"
#include "video/QXCommentModel.h"
#include "video/QXVideoDetailModel.h"
#include "video/QXVideoModel.h"

class QXVideoDetailContent : public fnd::Object {
public:
    using CommentList = PagedRows<QXCommentModelPtr>;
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
    // After a comment page's reply, once the list settled (not for an ended session's, which says nothing).
    std::function<void(const Failure&)> commentsLanded;
    // After a like's or favourite's reply, with the record it changed; after a refusal, again with nothing
    // once the detail read again brought the flag as the server holds it.
    std::function<void(const QXVideoDetailModelPtr&, const Failure&)> toggleLanded;

    // The record as given; a QXVideoModel from the openers.
    std::shared_ptr<QXJsonModel> videoModel;
    QXVideoDetailModelPtr model;
    // The comments: rows, pages and the pull and load-more controls.
    const std::shared_ptr<CommentList> comments;
    // The order of the detail's readings, by video id; the channel row shares it (a follow changes the detail).
    const std::shared_ptr<ReadingOrder> readings = std::make_shared<ReadingOrder>();

    QXVideoDetailContent();

    QXVideoModelPtr video() const { return std::dynamic_pointer_cast<QXVideoModel>(videoModel); }
    std::string videoId() const;
    // The detail's video once it came, else the video as given.
    QXVideoModelPtr shownVideo() const { return model ? model->video : video(); }

    // The detail of the video, then page 0 of its comments (a new generation).
    void loadDetail();
    // Page 0 of the comments again (the detail stays).
    void reloadComments();
    // Whether the detail held is the video shown's (a toggle of it may go).
    bool detailShown() const { return model && detailFor_ == videoId(); }
    // Like or favourite as the user's flag says, one request at a time (a tap meanwhile is ignored); nothing
    // while the detail held is not the video shown's.
    void toggleLike();
    void toggleFavourite();
    // The first loaded comment of the user becomes the record's own comment (none found: it stays).
    void adoptOwnComment(const std::string& userId);
    // A change of the video's comments was answered (a comment sent, edited or deleted): a detail or a
    // comment page read before it holds the comments, and the user's own, as they were.
    void commentsChanged();
    // The comment the server deleted (a change of the comments): no longer the record's own; its place in
    // the list, if it is there.
    std::optional<std::size_t> forgetComment(const QXCommentModelPtr& comment);
    // Adds the delta to the video's comment count (and the detail's), never below 0; the video whose count shows.
    QXVideoModelPtr changeCommentCount(long long delta);

private:
    void loadPage(const PagedList::Ask& ask, const PagedList::Reply& reply);
    void requestDetail(const PagedList::Ask& ask, const PagedList::Reply& reply);
    void detailAnswered(const PagedList::Ask& ask, const ReadingOrder::Ticket& ticket, const PagedList::Reply& reply,
                        const ServerAnswer& answer);
    void requestComments(const PagedList::Ask& ask, const PagedList::Reply& reply);
    void commentsAnswered(const PagedList::Ask& ask, const ReadingOrder::Ticket& ticket, const PagedList::Reply& reply,
                          const ServerAnswer& answer);
    // Hands the list the answer to its page.
    void pageAnswered(const PagedList::Reply& reply, const ServerAnswer& answer);
    void commentsSettled();
    void toggle(bool like);
    void toggleAnswered(const QXVideoDetailModelPtr& detail, bool like, const std::string& videoId,
                        const ServerAnswer& answer);
    void readFlagAgain(const QXVideoDetailModelPtr& detail, bool like, const std::string& videoId);
    static Failure failureOf(const ServerAnswer& answer);

    // The video whose detail `model` is.
    std::string detailFor_;
    // The next first page asks the comments only.
    bool commentsOnly_ = false;
    // The page the list asked last: the only one it still takes.
    PagedList::Ask lastAsk_;
    // The order of the comment pages, by video id.
    ReadingOrder commentReadings_;
    Failure commentFailure_;
    bool commentsSessionEnded_ = false;
};
