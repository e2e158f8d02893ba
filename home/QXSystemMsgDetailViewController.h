// A live-lesson notice (scene "QXSystemMsgDetailViewController" of the
// storyboard "QXSystemMsgMain", reached from the message list with the
// message's id): the course title, its dates and lesson count, the lesson's
// state picture, the time left before it starts (or that it has ended), the
// teachers, the course's HTML description sized to its content, and the
// enter button. Entering asks the system-message mediator through the
// facade: a live lesson opens the live room, an ended one its recording; a
// lesson not begun only says so. After a login (kept under the login
// screen that 重新登录 opens) it reads the notice again for the new session.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/SessionReader.h"
#include "home/QXSystemMesageDetailModel.h"
#include "live/player/QXTeacherIconView.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/OutletTable.h"
#include "platform/ui/ScrollView.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewDelegate.h"
#include "shell/QXUViewController.h"

class QXSystemMsgDetailViewController : public QXUViewController, public web::WebViewDelegate {
public:
    static constexpr const char* kEnded = "该课节已结束";
    static constexpr const char* kRemindPrefix = "距离直播开始还有:";
    static constexpr const char* kNotBegun = "抱歉！该课节还没有开始,请耐心等待!";

    void viewDidLoad() override;
    void updateContent(const QXSystemMesageDetailModelPtr& model);

    void onTouchDown();
    void onEnterLiveClassRoom();

    // The time left as hours (two digits at least), minutes and ":00"; below zero, "00:00:00".
    static std::string remainingText(std::int64_t seconds);
    // A date-and-time text of 19 characters or more is cut to its date.
    static std::string dayOf(const std::string& time);
    // The picture of a lesson state, nothing for an unknown one.
    static std::optional<std::string> statusImageName(std::int64_t status);

    void webViewDidStartLoad(web::WebView& webView) override;
    void webViewDidFinishLoad(web::WebView& webView) override;
    void webView_didFailLoadWithError(web::WebView& webView, const std::shared_ptr<net::Error>& error) override;

    std::uint64_t messageId = 0;
    std::int64_t mLessonId = 0;
    QXSystemMesageDetailModelPtr _mpMsgDetailModel;

    std::weak_ptr<ui::ScrollView> _mpScrollView;
    std::weak_ptr<ui::View> _mpContentView;
    std::weak_ptr<ui::Label> _mpTitleLabel;
    std::weak_ptr<ui::Label> _mpClassTimeLabel;
    std::weak_ptr<ui::ImageView> _mpStatusImageView;
    std::weak_ptr<ui::Label> _mpRemindTimeLabel;
    std::weak_ptr<web::WebView> _mpWebView;
    std::weak_ptr<ui::ActivityIndicatorView> _mpActivity;
    std::weak_ptr<ui::Button> _mpButton;
    std::shared_ptr<QXTeacherIconView> _mpTeacherIconView;

    static void outlets(ui::OutletTable<QXSystemMsgDetailViewController>& table);

private:
    // Asks the server for the notice of `messageId`.
    void load();
    void noticeArrived(const QXSystemMesageDetailModelPtr& model, const std::string& text);
    void checkBodyDrawn();
    // The header block's height (grown by the title's measured height) and what follows it.
    void layoutPage(double titleHeight);

    std::shared_ptr<fnd::Timer> bodyWait_;
    int bodyChecks_ = 0;
    std::shared_ptr<SessionReader> sessionReads_;
};
