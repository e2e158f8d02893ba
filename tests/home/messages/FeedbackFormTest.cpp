// The feedback form: its input rules as a table, the photo slots filled
// through the album, the multipart upload the server receives (JPEG
// photos), a refused upload that keeps the photos and lets the form be sent
// again, and a successful one that removes them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "account/feedback/YVFeedbackRules.h"
#include "account/feedback/YVFeedbackViewController.h"
#include "platform/security/Base64.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImagePickerController.h"
#include "tests/home/messages/MessageScreenTest.h"

namespace {

using qd::test::SampleReply;
using Edit = YVFeedbackRules::Edit;
using ui::StatusHUD;

// Each 'a' is one byte and one character, so chars(n) is exactly n characters long. That lets the
// table sit right at the 1000-character limit without counting multibyte text.
std::string chars(std::size_t count) { return std::string(count, 'a'); }

// Each row gives the language, the current text, the range being replaced, the replacement and the
// expected Edit. The first row passes even though "好" is three UTF-8 bytes: 999 bytes plus 3 would
// be 1002, so the limit counts characters, not bytes. 998 + "abc" makes 1001 and is refused.
// Replacing {999, 1} with "" is still accepted at the limit, because it shortens the text.
TEST(FeedbackRules, EditsCountersAndRefusals) {
    struct Case {
        std::string language;
        std::string text;
        ui::Range range;
        std::string replacement;
        Edit edit;
    };
    const std::vector<Case> cases = {
        {"zh-Hans", chars(999), {999, 0}, "好", Edit::Accept},   // the 1000th character
        {"zh-Hans", chars(1000), {1000, 0}, "a", Edit::Refuse},  // one more
        {"zh-Hans", chars(998), {998, 0}, "abc", Edit::Refuse},  // a paste past the limit
        {"zh-Hans", chars(1000), {999, 1}, "", Edit::Accept},    // deleting stays possible
        {"zh-Hans", "好", {1, 0}, "\n", Edit::CloseKeyboard},    // the return key
        {"emoji", "好", {1, 0}, "a", Edit::RefuseEmoji},
        {"", "好", {1, 0}, "a", Edit::RefuseEmoji},  // no language named
        {"zh-Hans", "好", {1, 0}, "😀", Edit::RefuseEmoji},
    };
    // The message gives the language, the text's byte size and the replacement, so a failing row
    // can be told apart from the others.
    for (const Case& c : cases) {
        EXPECT_EQ(YVFeedbackRules::edit(c.language, c.text, c.range, c.replacement), c.edit)
            << c.language << " " << c.text.size() << " " << c.replacement;
    }
    // The counter shows what is left of 1000 characters. For example, the eight characters typed
    // later leave 1000 - 8 = 992, which gives "992/1000".
    EXPECT_EQ(YVFeedbackRules::counterText(""), "1000/1000");
    EXPECT_EQ(YVFeedbackRules::counterText(chars(1000)), "0/1000");
    // Text that is only spaces and newlines is refused the same way as empty text. Exactly 1000
    // characters yields no refusal, and 1001 yields the over-limit refusal.
    EXPECT_EQ(YVFeedbackRules::refusal(" \n  \n"), "提交内容不能为空！");
    EXPECT_EQ(YVFeedbackRules::refusal(""), "提交内容不能为空！");
    EXPECT_EQ(YVFeedbackRules::refusal(chars(1001)), "提交内容字数已超过最大限制！");
    EXPECT_FALSE(YVFeedbackRules::refusal(chars(1000)));
    // Deleting the first character answers true and inserting answers false. Deleting at offset 2
    // gives no answer (nullopt).
    EXPECT_EQ(YVFeedbackRules::placeholderAfter({0, 1}, ""), true);
    EXPECT_EQ(YVFeedbackRules::placeholderAfter({3, 0}, "x"), false);
    EXPECT_EQ(YVFeedbackRules::placeholderAfter({2, 1}, ""), std::nullopt);
}

class FeedbackFormTest : public qd::test::MessageScreenTest {
protected:
    std::shared_ptr<YVFeedbackViewController> open() {
        return push<YVFeedbackViewController>("YVFeedbackViewController", [](YVFeedbackViewController&) {});
    }
    // Fills the slot through the action sheet's "相册" and the picker's crop step.
    void addPhoto(YVFeedbackViewController& form, const std::shared_ptr<ui::Button>& slot, const ui::Color& colour) {
        // The tap opens an action sheet, and the half-second step lets it appear before its button
        // is looked for.
        ASSERT_TRUE(driver.tap(slot));
        driver.step(0.5);
        ASSERT_TRUE(driver.tapAlertButton(std::string("相册")));
        driver.step(1);
        // The picker is presented by the form itself, so a cast of the form's presented controller
        // finds it.
        auto picker = std::dynamic_pointer_cast<ui::ImagePickerController>(form.presentedViewController());
        ASSERT_TRUE(picker);
        // A solid 200x200 image is chosen, then confirmEditing passes the crop step. Only after
        // both does the picker go away.
        picker->choosePicture(ui::Image::imageWithColor(colour, {200, 200}));
        driver.step(0.5);
        picker->confirmEditing();
        driver.step(1);
        EXPECT_FALSE(form.presentedViewController());
    }
    void type(YVFeedbackViewController& form, const std::string& text) {
        // The text view is tapped first so it takes the typed input.
        auto field = form.textView.lock();
        ASSERT_TRUE(driver.tap(field));
        ASSERT_TRUE(driver.typeText(text));
    }
};

TEST_F(FeedbackFormTest, SlotsFillInTurnAndTheUploadCarriesJpegPhotos) {
    auto form = open();
    ASSERT_TRUE(form);
    // Before any photo is added, only the first slot shows.
    EXPECT_TRUE(form->btn2.lock()->isHidden());
    type(*form, "希望增加夜间模式");
    EXPECT_EQ(form->wordNumLable.lock()->text(), "992/1000");
    // The background text view is hidden once there is text.
    EXPECT_TRUE(form->backgroundTextView.lock()->isHidden());

    addPhoto(*form, form->btn1.lock(), ui::Color::redColor());
    EXPECT_FALSE(form->btn2.lock()->isHidden()) << "the next slot shows";
    EXPECT_TRUE(form->btn3.lock()->isHidden());
    addPhoto(*form, form->btn2.lock(), ui::Color::greenColor());
    EXPECT_FALSE(form->btn3.lock()->isHidden());
    const std::string firstPath = form->photoPaths[0];
    // Choosing slot 1 again writes over the same file, so its path stays "1.jpg".
    addPhoto(*form, form->btn1.lock(), ui::Color::blueColor());  // chosen again: replaced
    EXPECT_EQ(form->photoPaths[0], firstPath);
    EXPECT_EQ(std::filesystem::path(firstPath).filename(), "1.jpg");
    // The third slot was never filled, so its path is empty and the upload carries only two files.
    EXPECT_TRUE(form->photoPaths[2].empty());

    ASSERT_TRUE(driver.tapIdentifier("feedbackSubmit"));
    // The status HUD is checked before settled(), while the request is still out.
    EXPECT_TRUE(shows(StatusHUD::Kind::Status, "提交中..."));
    ASSERT_TRUE(settled());
    fnd::Value request = server().requests("suggestion").at(0);
    EXPECT_EQ(request["fields"]["content"], fnd::Value("希望增加夜间模式"));
    EXPECT_EQ(request["fields"]["platform"], fnd::Value("2"));
    // Only filled slots are sent, so two file parts arrive and none for the empty third slot.
    ASSERT_EQ(request["files"].count(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const fnd::Value& file = request["files"].at(i);
        EXPECT_EQ(file["field"], fnd::Value("files[]"));
        // Filenames follow the slot numbers, giving "1.jpg" then "2.jpg".
        EXPECT_EQ(file["filename"], fnd::Value(std::to_string(i + 1) + ".jpg"));
        EXPECT_EQ(file["contentType"], fnd::Value("image/jpeg"));
        auto bytes = sec::base64Decode(file["base64"].stringValue());
        ASSERT_TRUE(bytes && bytes->size() > 3);
        // 0xFF 0xD8 is the JPEG start-of-image marker, so the stored bytes are really JPEG.
        EXPECT_EQ((*bytes)[0], 0xFF);
        EXPECT_EQ((*bytes)[1], 0xD8) << "JPEG bytes, as the name says";
    }
    EXPECT_TRUE(shows(StatusHUD::Kind::Success, "提交成功，感谢您的反馈！"));
    driver.step(1);
    EXPECT_NE(top(), form) << "the form closes";
    // The file is checked after the form closes, so the photos are removed on success.
    EXPECT_FALSE(std::filesystem::exists(firstPath)) << "sent photos are removed";
}

TEST_F(FeedbackFormTest, ARefusedUploadKeepsThePhotosAndCanBeSentAgain) {
    auto form = open();
    ASSERT_TRUE(form);
    // Submitting an empty form is refused on the device: an error shows and no request reaches the
    // server.
    ASSERT_TRUE(driver.tapIdentifier("feedbackSubmit"));
    EXPECT_TRUE(shows(StatusHUD::Kind::Error, "提交内容不能为空！"));
    EXPECT_TRUE(server().requests("suggestion").array().empty());

    type(*form, "页面加载有点慢");
    addPhoto(*form, form->btn1.lock(), ui::Color::redColor());
    const std::string path = form->photoPaths[0];
    // respCode "301" counts as a refusal, and the HUD shows the server's respDesc text as it
    // stands.
    server().setNextReply("suggestion", SampleReply::withBody(fnd::Value(fnd::Dictionary{
                                            {"respCode", "301"}, {"respDesc", "反馈过于频繁，请稍后再试"}})));
    ASSERT_TRUE(driver.tapIdentifier("feedbackSubmit"));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(shows(StatusHUD::Kind::Error, "反馈过于频繁，请稍后再试"));
    EXPECT_EQ(top(), form);
    EXPECT_TRUE(std::filesystem::exists(path)) << "the photo stays for another try";
    // The submit button takes taps again after the refusal, so the form can be sent again.
    EXPECT_TRUE(form->subButton.lock()->userInteractionEnabled);

    driver.step(3);
    // Accepted this time, with the code "0" the server also answers success with.
    server().setNextReply(
        "suggestion",
        SampleReply::withBody(fnd::Value(fnd::Dictionary{{"respCode", "0"}, {"respDesc", "感谢您的反馈"}})));
    ASSERT_TRUE(driver.tapIdentifier("feedbackSubmit"));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(shows(StatusHUD::Kind::Success, "感谢您的反馈"));
    EXPECT_EQ(server().requests("suggestion").count(), 2u);
    // The second request carries the one photo kept from the refused try.
    EXPECT_EQ(server().requests("suggestion").at(1)["files"].count(), 1u);
    driver.step(1);
    EXPECT_NE(top(), form);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(FeedbackFormTest, ALeftFormTakesItsPhotosWithIt) {
    std::string path;
    {
        auto form = open();
        ASSERT_TRUE(form);
        addPhoto(*form, form->btn1.lock(), ui::Color::redColor());
        path = form->photoPaths[0];
        ASSERT_TRUE(std::filesystem::exists(path));
        // The pop is unanimated, and the one-second step lets it finish.
        navigation()->popViewControllerAnimated(false);
        driver.step(1);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
