// One exam-point lesson page (storyboard "Main", scene
// "YVFuXiJiangjieViewController"), in its least form: it loads the lesson
// it was given ("resolve/get" {"reqId", "reqType"}) and shows its HTML in a
// web view under the title handed over (the lesson's own title once it
// arrives). The lesson's bar (note, favourite, share, error report) comes
// with the study records.
#pragma once

#include <memory>
#include <string>

#include "core/ServerAnswer.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebView.h"
#include "core/YVLessonPage.h"

class YVFuXiJiangjieViewController : public ui::ViewController, public YVLessonPage {
public:
    void setResolveId(const std::string& value) override { resolveId = value; }
    void setReqType(const std::string& value) override { reqType = value; }
    void setTitleName(const std::string& value) override { titleName = value; }

    void viewDidLoad() override;

    std::string resolveId;
    std::string reqType;
    std::string titleName;
    // The lesson as the server gave it (nil until it arrived).
    fnd::Value lesson;
    const web::WebViewPtr& webView() const { return webView_; }

private:
    void lessonArrived(const ServerAnswer& answer);

    web::WebViewPtr webView_;
};
