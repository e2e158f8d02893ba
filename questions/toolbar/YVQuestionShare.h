// Sharing the question on screen to one of five platforms. `open` lays the
// share picker (YVShareView) over the window for a question; the picker's
// choice comes back here: a platform type (1 QQ, 2 WeChat chat, 3 Sina
// Weibo, 4 Qzone, 5 WeChat moments) hands the question's title, text,
// picture and link to the share service, and a tap on the picker's
// background only closes it. Either way the picker goes.
//
// The host hears exactly once per opening that the share is over: after the
// service has answered (before the result text shows), when the picker was
// closed, or when the choice named no platform. A timed screen, which
// stopped its countdown for the picker, restarts it there under its own
// conditions, so no way out of a share leaves the countdown silently stopped.
//
// Result texts: 200 "分享成功！" on every screen. The practice screen shows
// any other answer, a cancel included, as "分享失败！" one second later
// (scheduled on the run loop; the UI thread never waits); the timed screens
// show a cancel (5052) as "分享取消！" and any other failure as "分享失败！"
// at once.
//
// What a question shares: the title is its full category name; the text is
// its last stem text part, or the link when it has none (Sina Weibo always
// takes the link); the picture is the cached picture of its last stem
// picture part (none when not cached yet, which never holds the share back),
// or "shareIcon.png" when it has no stem picture; the link is the web home
// address followed by "question/" and the question id.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/ui/Image.h"
#include "questions/records/YVXingCeDetail.h"
#include "shell/YVShareView.h"

namespace services {
struct ServiceResponse;
}
namespace ui {
class ViewController;
}

class YVQuestionShareHost {
public:
    virtual ~YVQuestionShareHost() = default;
    // The screen the share service presents its own screens from.
    virtual std::shared_ptr<ui::ViewController> sharePresentingScreen() = 0;
    // The share is over (see the class comment); called on the UI thread.
    virtual void questionShareDidEnd() = 0;
};

class YVQuestionShare : public fnd::Object, public YVShareViewDelegate {
public:
    // Which result texts the screen shows.
    enum class Screen { Practice, Timed };

    static constexpr const char* kShareIcon = "shareIcon.png";
    static constexpr double kPracticeFailureDelay = 1.0;

    // What one question shares, before the platform is known.
    struct Content {
        std::string title;
        std::string stemText;
        std::string pictureAddress;
        std::string link;
        // The stem text, or the link when there is none.
        std::string text;
    };
    // `homeUrl` is the web home address, ending in "/".
    static Content contentOf(const YVXingCeDetail& question, const std::string& homeUrl);
    // The picture a share with this content carries (see the class comment).
    static ui::ImagePtr pictureFor(const Content& content);

    YVQuestionShare(Screen screen, std::weak_ptr<YVQuestionShareHost> host);
    ~YVQuestionShare() override;

    // Shows the picker for the question (an earlier picker of this share
    // goes first). Nothing shows without a window; the host then hears at
    // once that the share is over.
    void open(YVXingCeDetailPtr question);
    bool isPickerOpen() const { return shareView != nullptr; }

    void shareWithType(long type) override;
    void shareClose() override;

    std::shared_ptr<YVShareView> shareView;

private:
    void removePicker();
    void shareEnded(const services::ServiceResponse& response);
    void tellHost();
    void showResult(int responseCode);

    Screen screen_;
    std::weak_ptr<YVQuestionShareHost> host_;
    YVXingCeDetailPtr question_;
};
