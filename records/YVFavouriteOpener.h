// Opens the page of one favourite entry, for the review centre's favourites
// and the list of one folder: a lesson read with "resolve/get" and a
// question read with "question/getQByROrN" (both {"reqId": the favourite
// record, "reqType": "1"}) are handed to their pages, which then ask the
// server nothing; a video opens its detail by its id at once.
//
//   - the lesson page "YVFuXiJiangjieViewController" of "Main": the record
//     as reqId with reqType "1", the lesson, its name as the title;
//   - the question page "YVFuXiNoteDetailViewController" of "Main":
//     reqType "1", titled "收藏", the question;
//   - the video detail (scene "QXVideo_DetailViewController" of "QXVideo"),
//     without the navigation bar, given a video record holding only the id.
//
// With `Feedback::Progress` (the review centre) "加载中" shows over a clear
// mask while a request is out and a failed one says "加载异常！"; with
// `Feedback::Silent` (one folder) nothing shows and a failure is only
// logged. A refusal shows the server's "respDesc" either way, then tells
// `onRefused` (the list may hold an entry gone meanwhile). While a page
// is being read a second tap opens nothing, so one tap pushes one page.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/ServerAnswer.h"
#include "platform/foundation/Object.h"
#include "platform/ui/ViewController.h"

class YVFavouriteOpener : public fnd::Object {
public:
    enum class Feedback { Silent, Progress };

    static constexpr const char* kLoadingText = "加载中";
    static constexpr const char* kFailedText = "加载异常！";
    static constexpr const char* kQuestionTitle = "收藏";

    // Pages are pushed on `from`'s navigation controller.
    YVFavouriteOpener(std::weak_ptr<ui::ViewController> from, Feedback feedback)
        : from_(std::move(from)), feedback_(feedback) {}

    // Runs when a lesson's or a question's answer arrived, before the page is pushed.
    std::function<void()> onAnswer;
    // Runs once a refusal of a lesson or a question has been shown: the
    // server no longer knows the entry as listed (cancelled elsewhere).
    std::function<void()> onRefused;

    void openLesson(const std::string& favouriteId);
    void openQuestion(const std::string& favouriteId);
    void openVideo(const std::string& videoId);
    bool isOpening() const { return opening_; }

private:
    void ask(const char* path, const std::string& favouriteId, void (YVFavouriteOpener::*arrived)(const ServerAnswer&));
    bool settle(const ServerAnswer& answer);
    void lessonArrived(const ServerAnswer& answer);
    void questionArrived(const ServerAnswer& answer);
    void push(const std::shared_ptr<ui::ViewController>& page);

    std::weak_ptr<ui::ViewController> from_;
    Feedback feedback_;
    bool opening_ = false;
    std::string favouriteId_;
};
