// Sharing the item of a screen that shows one question or one exam-point
// lesson: `open` lays the share picker (YVShareView) over the window; the
// picker's choice comes back here and the picker goes. A platform type (1
// QQ, 2 WeChat chat, 3 Sina Weibo, 4 Qzone, 5 WeChat moments) posts the
// item to the share service from the screen given at construction: the
// four platforms but Sina get the text with the link and title set on their
// own share data, Sina gets its own text (a lesson's text with the link
// appended, a question's link alone). Any other type, or a tap on the
// picker's background, only closes the picker.
//
// The result: 200 "分享成功！"; 5052 (the person cancelled) "分享取消！",
// both as success; anything else the error "分享失败！". The lesson pager
// counts a cancel on Sina as a failure (`sinaCancelIsFailure`).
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

class YVRecordShare : public fnd::Object, public YVShareViewDelegate {
public:
    static constexpr const char* kShareIcon = "shareIcon.png";
    static constexpr const char* kLessonTitle = "QuorexDurel";

    // What one item shares, whatever the platform.
    struct Content {
        std::string title;
        std::string link;
        // What QQ, WeChat and Qzone post.
        std::string text;
        // What Sina Weibo posts.
        std::string sinaText;
        ui::ImagePtr picture;
    };

    // A lesson's share: the text "QuorexDurel免费讲解行测考点，我觉得“name”讲解
    // 不错，你也去看看吧！", the link `homeUrl` + "resolve/" + id, the title
    // "QuorexDurel", Sina the text directly followed by the link, the
    // picture "shareIcon.png". `homeUrl` ends in "/".
    static Content lessonContent(const std::string& lessonId, const std::string& name, const std::string& homeUrl);
    // A question's share, as the practice screens make it
    // (YVQuestionShare::contentOf): the category's full name as the title,
    // the stem's last text part or else the link as the text, Sina the link
    // alone, the stem's picture as far as the cache already holds it, or
    // "shareIcon.png" when the stem has none.
    static Content questionContent(const YVXingCeDetail& question, const std::string& homeUrl);

    explicit YVRecordShare(std::weak_ptr<ui::ViewController> presenter);
    ~YVRecordShare() override;

    // Shows the picker for the content (an earlier picker of this share goes
    // first); nothing shows without a window.
    void open(Content content);
    bool isPickerOpen() const { return shareView != nullptr; }

    void shareWithType(long type) override;
    void shareClose() override;

    // True: a cancel on Sina Weibo shows "分享失败！" (the lesson pager).
    bool sinaCancelIsFailure = false;
    std::shared_ptr<YVShareView> shareView;

private:
    void removePicker();
    void showResult(bool sina, const services::ServiceResponse& response);

    std::weak_ptr<ui::ViewController> presenter_;
    Content content_;
};
