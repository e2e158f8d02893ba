/*
 * Fetches the detail of one message on every appearance and lays it out as a vertical stack in a
 * scroll view. The stack holds the sent text, an optional strip of up to three pictures, the
 * answer with its date, and, for corrections, a button leading on. The message type, read from the
 * dictionary, picks the request path, the labels, which response fields are read and where see()
 * goes. viewDidLoad hides the blocks, and createUI reveals and positions them once a response
 * arrives, so createUI needs data to be set first.
 */
#include "account/YVMessageDetailViewController.h"

#include "core/QXSimpleAPI.h"
#include "core/QXSystemConfig.h"
#include "core/ScreenFactory.h"
#include "core/ServerRequest.h"
#include "core/YVLessonPage.h"
#include "core/QuestionAnalysisPage.h"
#include "core/TextFields.h"
#include "platform/foundation/Format.h"
#include "platform/netimage/URLImage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/YVDateTool.h"

QD_REGISTER_UI_CLASS(YVMessageDetailViewController);

namespace {

// Type values of the message dictionary. Any other type requests "sysmsg/getMsg" and sets no kind
// label or button title.
constexpr long kFeedback = 4;
constexpr long kQuestionCorrection = 1;
constexpr long kLessonCorrection = 2;
constexpr double kSeeButtonHeight = 40;

std::string text(const fnd::Value& value) { return textfields::textOrEmpty(value); }

}  // namespace

void YVMessageDetailViewController::outlets(ui::OutletTable<YVMessageDetailViewController>& table) {
    table.outlet("scroll", &YVMessageDetailViewController::scroll)
        .outlet("jiucuoType", &YVMessageDetailViewController::jiucuoType)
        .outlet("jiucuoView", &YVMessageDetailViewController::jiucuoView)
        .outlet("jiucuoDate", &YVMessageDetailViewController::jiucuoDate)
        .outlet("jiucuoCount", &YVMessageDetailViewController::jiucuoCount)
        .outlet("imgView", &YVMessageDetailViewController::imgView)
        .outlet("huifuView", &YVMessageDetailViewController::huifuView)
        .outlet("huifuDate", &YVMessageDetailViewController::huifuDate)
        .outlet("huifuContent", &YVMessageDetailViewController::huifuContent)
        .outlet("seeBtn", &YVMessageDetailViewController::seeBtn)
        .action("see:", &YVMessageDetailViewController::see);
}

// Takes seconds. The answer date is read in milliseconds and divided by 1000 before it gets here.
std::string YVMessageDetailViewController::dayText(std::uint64_t secondsSince1970) {
    return QXSimpleAPI::timeWithFormat("yyyy年MM月dd日", secondsSince1970);
}

// Read from the dictionary on each call, so a later setDic takes effect at the next appearance.
long YVMessageDetailViewController::type() const { return dic.safeObjectForKey("type").integerValue(); }

void YVMessageDetailViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    // Nothing is shown until the page arrives.
    for (const auto& block : {jiucuoView.lock(), imgView.lock(), huifuView.lock()}) {
        if (block) block->setHidden(true);
    }
    if (auto button = seeBtn.lock()) button->setHidden(true);
}

void YVMessageDetailViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    const long kind = type();
    std::string path = "sysmsg/getMsg";
    fnd::Value id = dic.safeObjectForKey("id");
    auto kindLabel = jiucuoType.lock();
    auto button = seeBtn.lock();
    if (kind == kFeedback) {
        if (kindLabel) kindLabel->setText("意见反馈");
        if (button) button->setTitle("", ui::ControlState::Normal);
        path = "suggestion/back";
        // After a push, the message's "id" is used once. Clearing ispush makes every later
        // appearance use "suggestionId".
        if (!ispush) id = dic.safeObjectForKey("suggestionId");
        ispush = false;
    } else if (kind == kQuestionCorrection || kind == kLessonCorrection) {
        if (kindLabel) kindLabel->setText(kind == kQuestionCorrection ? "题目纠错" : "讲解纠错");
        if (button) button->setTitle(kind == kQuestionCorrection ? "查看试题" : "查看讲解", ui::ControlState::Normal);
    }
    ServerRequest{path, fnd::Value(fnd::Dictionary{{"id", id}}), ServerRequest::Road::OldStyle}.send(
        this, [this](const ServerAnswer& answer) {
            // On failure the earlier data and layout stay; on a first appearance the blocks stay
            // hidden.
            if (!answer) return;  // the page stays as last laid out
            data = answer->data();
            createUI();
        });
}

// Measures the text within kTextWidth by 2000 and makes the block 45 taller: 35 above the label
// and 10 below. For example, text 34 high gives a label frame of (10, 35, 300, 34) and a block 79
// high at y; 79 is returned. The height is returned even when the block outlet is gone, so later
// blocks are placed as if it were shown.
double YVMessageDetailViewController::layBlock(const std::shared_ptr<ui::View>& block,
                                               const std::shared_ptr<ui::Label>& label, const std::string& shown,
                                               double y) {
    const double width = ui::Screen::mainScreen().bounds().width();
    double height = 0;
    if (label) {
        label->setFont(ui::Font::systemFontOfSize(14));
        label->setNumberOfLines(0);
        label->setText(shown);
        height = QXSimpleAPI::getContentSize(*label, {kTextWidth, 2000}).height;
        label->setFrame({10, 35, kTextWidth, height});
    }
    if (block) {
        block->setFrame({0, y, width, height + 45});
        block->setHidden(false);
    }
    return height + 45;
}

void YVMessageDetailViewController::createUI() {
    const long kind = type();
    const double width = ui::Screen::mainScreen().bounds().width();
    const bool feedback = kind == kFeedback;

    if (auto label = jiucuoDate.lock()) {
        const auto sent = QXSimpleAPI::dateTimeWithFormat("yyyy-MM-dd HH:mm:ss", text(data["createTime"]));
        label->setText(fnd::format("提交于%@", dayText(sent)));
    }
    const double sentHeight =
        layBlock(jiucuoView.lock(), jiucuoCount.lock(), text(data[feedback ? "content" : "correctContent"]), 0);

    double stripHeight = 0;
    if (auto strip = imgView.lock()) {
        bool any = false;
        // Image views tagged 1 to 3 take "image1" to "image3". Corrections pass empty URLs, so
        // their pictures always hide. A tagged subview that is not an image view is skipped.
        for (int n = 1; n <= 3; ++n) {
            const std::string url = feedback ? text(data[fnd::format("image%d", n)]) : "";
            auto picture = std::dynamic_pointer_cast<ui::ImageView>(strip->viewWithTag(n));
            if (!picture) continue;
            picture->setHidden(url.empty());
            if (!url.empty()) netimage::setImageWithURL(picture, url, nullptr);
            any = any || !url.empty();
        }
        // With no picture, the strip is hidden and 0 high, so the answer block sits directly under
        // the sent block.
        stripHeight = any ? kPictureStripHeight : 0;
        strip->setFrame({0, sentHeight, width, stripHeight});
        strip->setHidden(!any);
    }

    const double answerTop = sentHeight + stripHeight;
    const double answerHeight =
        layBlock(huifuView.lock(), huifuContent.lock(), text(data[feedback ? "reply" : "content"]), answerTop);
    if (auto label = huifuDate.lock()) {
        std::uint64_t milliseconds = 0;
        // Feedback carries the answer date as an "updateTime" string, converted to milliseconds;
        // corrections carry "correctDate" already in milliseconds. An unparsable string leaves 0.
        // Division by 1000 truncates to whole seconds.
        if (feedback) {
            if (auto date = YVDateTool().stringToDate(text(data["updateTime"]))) {
                milliseconds = static_cast<std::uint64_t>(date->since1970 * 1000);
            }
        } else {
            milliseconds = static_cast<std::uint64_t>(data["correctDate"].integerValue());
        }
        label->setText(fnd::format("回复于%@", dayText(milliseconds / 1000)));
    }

    // For example, a sent block of 79, no pictures and an answer of 65 give a bottom of 144. A
    // correction's button then sits at y 164 and moves the bottom to 204, making the content 224
    // high.
    double bottom = answerTop + answerHeight;
    if (auto button = seeBtn.lock()) {
        const bool shown = kind == kQuestionCorrection || kind == kLessonCorrection;
        button->setHidden(!shown);
        button->setFrame({20, bottom + 20, width - 40, kSeeButtonHeight});
        // A hidden button still gets a frame but adds nothing to the scrolled height.
        if (shown) bottom += 20 + kSeeButtonHeight;
    }
    if (auto page = scroll.lock()) page->setContentSize({width, bottom + 20});
}

// A question correction opens the analysis screen by "questionId" with request type "1". Any other
// type opens the lesson screen by "resolveId" with type "3". If the scene is not of the expected
// class, nothing is pushed.
void YVMessageDetailViewController::see() {
    auto navigation = navigationController();
    if (!navigation) return;
    if (type() == kQuestionCorrection) {
        auto screen = screens::instantiateScene("Main", "YVFuXiNoteDetailViewController");
        auto page = std::dynamic_pointer_cast<QuestionAnalysisPage>(screen);
        if (!page) return;
        page->setReqType("1");
        page->setQuestionId(text(data["questionId"]));
        page->setTitleName("");
        navigation->pushViewController(screen, true);
        return;
    }
    auto screen = screens::instantiateScene("Main", "YVFuXiJiangjieViewController");
    auto page = std::dynamic_pointer_cast<YVLessonPage>(screen);
    if (!page) return;
    page->setResolveId(text(data["resolveId"]));
    page->setReqType("3");
    page->setTitleName("");
    navigation->pushViewController(screen, true);
}
