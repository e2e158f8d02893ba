// The profile editor against the sample server: the rows from the server's
// record, what is stored of it, and the avatar and background pictures from
// the photo library to the server and back, also two avatars whose uploads
// overlap.
#include <gtest/gtest.h>

#include <filesystem>

#include "account/YVImgEditViewController.h"
#include "account/YVUserProfileTexts.h"
#include "core/WQClient.h"
#include "core/YVAppInfo.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Sandbox.h"
#include "platform/security/Base64.h"
#include "platform/ui/ImagePickerController.h"
#include "tests/account/ProfileTestSupport.h"
#include "tests/support/HeldReplies.h"

namespace {

using qd::test::SampleReply;

// ProfileTest supplies openProfile and rowValue. These helpers drive the picture sheet and read
// the uploads the sample server recorded.
class YVUserCenterViewControllerTest : public qd::test::ProfileTest {
protected:
    // Taps a picture button, then "相册", then a sample picture (the first unless named) and "选取".
    void pickFirstPicture(const std::string& button, int photo = 0) {
        // Each tap is followed by a clock step, so the sheet and the picker finish animating. The
        // last half second leaves the one-second delay before the upload unfinished.
        ASSERT_TRUE(driver.tapIdentifier(button));
        driver.step(1);
        ASSERT_TRUE(driver.tapText("相册"));
        driver.step(1);
        // photo is the index of the sample library's picture.
        ASSERT_TRUE(driver.tapIdentifier(fnd::format("ImagePicker.photo.%d", photo)));
        driver.step(1);
        ASSERT_TRUE(driver.tapText("选取"));
        driver.step(0.5);
    }

    // The picture the last upload carried, with its fields.
    fnd::Value lastUpload() {
        // The last recorded upload, or nil when none was recorded.
        auto requests = server().requests("user/uploadUserIcon");
        return requests.array().empty() ? fnd::Value() : requests.array().back();
    }
    // Nil unless files is a non-empty array.
    static fnd::Value firstFile(const fnd::Value& upload) {
        const fnd::Value& files = upload["files"];
        return files.isArray() && !files.array().empty() ? files.array().front() : fnd::Value();
    }
    // Decodes the first file's base64 and builds an image from it. Returns null when decoding
    // fails, so asserting on the result checks that the bytes are an image.
    static ui::ImagePtr pictureOf(const fnd::Value& upload) {
        auto bytes = sec::base64Decode(firstFile(upload)["base64"].stringValue());
        return bytes ? ui::Image::imageWithData(*bytes) : nullptr;
    }
};

// Rows 0 to 6 show the server's record. The age row is computed with today's date, so it stays
// right in any year. Opening also stores UserID as the string "10001" and the record under
// UserInfo.
TEST_F(YVUserCenterViewControllerTest, ShowsTheServersRecordInItsSevenRows) {
    auto screen = openProfile();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title, "个人资料");
    EXPECT_EQ(rowValue(screen, 0), " 北京");
    EXPECT_EQ(rowValue(screen, 1), "小考");
    EXPECT_EQ(rowValue(screen, 2), "一次上岸");
    EXPECT_EQ(rowValue(screen, 3), "男");
    EXPECT_EQ(rowValue(screen, 4), YVUserProfileTexts::ageText("1995-06-01", fnd::Date::now()));
    EXPECT_EQ(rowValue(screen, 5), "硕士");
    EXPECT_EQ(rowValue(screen, 6), "无");
    EXPECT_EQ(defaults().objectForKey("UserID"), fnd::Value("10001"));
    EXPECT_EQ(defaults().objectForKey("UserInfo")["nickname"], fnd::Value("小考"));
}

// The reply's password is dropped before storing. userId stays a number in the record while UserID
// is stored as a string. A null remark shows as an empty row 2, and SysMsgCount stays unset.
TEST_F(YVUserCenterViewControllerTest, StoresTheRecordWithoutAPasswordAndWithEmptyTextsForNulls) {
    server().setNextReply("user/info", qd::test::SampleReply::withBody(fnd::json::parse(
                                           R"({"data": {"userId": 10001, "nickname": "小考", "password": "secret",
                                               "remark": null, "provinces": ["北京", "上海", "广东"]}})")));
    auto screen = openProfile();
    ASSERT_TRUE(screen);
    fnd::Value stored = defaults().objectForKey("UserInfo");
    EXPECT_FALSE(stored.dictionary().contains("password"));
    EXPECT_EQ(stored["userId"], fnd::Value(10001));
    EXPECT_EQ(defaults().objectForKey("UserID"), fnd::Value("10001"));
    EXPECT_TRUE(defaults().objectForKey("SysMsgCount").isNil());
    // The login's shape of the regions (plain names) reads as well as the dictionaries.
    EXPECT_EQ(rowValue(screen, 0), " 北京 上海 ...");
    EXPECT_EQ(rowValue(screen, 2), "");
}

TEST_F(YVUserCenterViewControllerTest, ARefusedReloadShowsTheStoredRecord) {
    openProfile();
    server().setNextReply("user/info",
                          qd::test::SampleReply::withBody(fnd::json::parse(R"({"respCode": "1", "respDesc": "x"})")));
    // A refusal on the second open keeps the record that the first open stored.
    auto again = openProfile();
    ASSERT_TRUE(again);
    EXPECT_EQ(rowValue(again, 1), "小考");
}

// A reload that brings no record (a "000" without a dictionary under
// "data", a refusal, a server error, a body that is no reply) says so and
// leaves the stored record, and with it the session, as it was.
TEST_F(YVUserCenterViewControllerTest, AReloadWithoutARecordShowsWhyAndKeepsTheStoredOne) {
    // withRaw builds a reply from a status and an unparsed body; withBody wraps parsed JSON.
    auto withRaw = [](int status, const std::string& raw) {
        qd::test::SampleReply reply;
        reply.status = status;
        reply.raw = raw;
        return reply;
    };
    auto withBody = [](const char* json) { return qd::test::SampleReply::withBody(fnd::json::parse(json)); };
    const struct {
        const char* what;
        qd::test::SampleReply reply;
        const char* shown;
    } cases[] = {
        {"no data", withBody(R"({"respCode": "000", "respDesc": "成功"})"), "个人资料加载失败"},
        {"null data", withBody(R"({"respCode": "000", "respDesc": "成功", "data": null})"), "个人资料加载失败"},
        {"text data", withBody(R"({"respCode": "000", "respDesc": "成功", "data": "10001"})"), "个人资料加载失败"},
        {"list data", withBody(R"({"respCode": "000", "respDesc": "成功", "data": [{"userId": 2}]})"),
         "个人资料加载失败"},
        {"refusal", withBody(R"({"respCode": "2", "respDesc": "服务器繁忙"})"), "服务器繁忙"},
        {"server error", withRaw(500, "<html>500</html>"), "个人资料加载失败"},
        {"cut body", withRaw(200, R"({"respCode": "000", "data": {"userId": 2, "nick)"), "个人资料加载失败"},
    };
    // One screen serves every case. Each case clears the HUD, counts requests, scripts one reply
    // and calls loaduserInfo directly.
    auto screen = openProfile();
    ASSERT_TRUE(screen);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::StatusHUD::dismiss();
        std::size_t before = requestCount("user/info");
        server().setNextReply("user/info", c.reply);
        screen->loaduserInfo();
        // Waits for the new request and an idle network, then drains the main queue so the reply's
        // handling has run.
        ASSERT_TRUE(runUntil([&] { return requestCount("user/info") > before && networkIdle(); }));
        drainMainQueue();
        // A refusal shows its respDesc; every other case shows the same load-failure text. UserID,
        // the stored nickname, the app's userId and row 1 stay as they were.
        EXPECT_TRUE(showsError(c.shown)) << status();
        EXPECT_EQ(defaults().objectForKey("UserID"), fnd::Value("10001"));
        EXPECT_EQ(defaults().objectForKey("UserInfo")["nickname"], fnd::Value("小考"));
        EXPECT_EQ(YVAppInfo::appInfo()->userId().stringValue(), "10001");
        EXPECT_EQ(rowValue(screen, 1), "小考");
    }
}

// A first load that fails leaves what the login stored: its record names the
// nickname "nickName" and keeps the regions as ids ("11"); both show by name.
TEST_F(YVUserCenterViewControllerTest, AFailedFirstLoadShowsTheLoginsRecordByItsNames) {
    SampleReply broken;
    broken.status = 500;
    broken.raw = "<html>500</html>";
    for (const SampleReply& reply :
         {SampleReply::withBody(fnd::json::parse(R"({"respCode": "2", "respDesc": "服务器繁忙"})")), broken}) {
        SCOPED_TRACE(reply.status);
        // Checks before each pass that the login's record is still in place, so a first pass that
        // overwrote it stops the second.
        ASSERT_EQ(defaults().objectForKey("Provinces"), fnd::json::parse(R"(["11"])")) << "as the login stored it";
        ASSERT_FALSE(defaults().objectForKey("UserInfo").dictionary().contains("nickname"));
        server().setNextReply("user/info", reply);
        // A fresh screen is pushed, so this is its first load.
        auto screen = std::dynamic_pointer_cast<YVUserCenterViewController>(
            ui::Storyboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
                "YVUserCenterViewController"));
        ASSERT_TRUE(screen);
        const std::size_t before = requestCount("user/info");
        navigation()->pushViewController(screen, false);
        ASSERT_TRUE(runUntil([&] { return requestCount("user/info") > before && networkIdle(); }));
        driver.step(1);
        // The id "11" shows by its name, and the nickname comes from the login's "nickName" key.
        EXPECT_EQ(rowValue(screen, 0), " 北京");
        EXPECT_EQ(rowValue(screen, 1), "小考");
        EXPECT_EQ(rowValue(screen, 2), "一次上岸");
    }
}

// The reply to user/info is held back for two seconds. Logout is sent once the request has reached
// the server, and the screen is released before the reply lands. The late reply must not restore
// the token, the user id or UserInfo.
TEST_F(YVUserCenterViewControllerTest, AProfileReplyArrivingAfterLogoutLeavesTheUserLoggedOut) {
    auto screen = openProfile();
    ASSERT_TRUE(screen);
    std::size_t before = requestCount("user/info");
    // The server reads the profile while the session lives; its answer comes late.
    server().setNextReply("user/info", qd::test::SampleReply::slow(2));
    screen->loaduserInfo();
    ASSERT_TRUE(waitFor([&] { return requestCount("user/info") > before; }));
    WQClient::getInstance()->sendNotification("kUserActiveLogoutNotification");
    ASSERT_TRUE(YVAppInfo::appInfo()->userId().stringValue().empty());
    screen.reset();

    ASSERT_TRUE(runUntil([&] { return networkIdle(); }));
    drainMainQueue();
    EXPECT_TRUE(defaults().objectForKey("UserLoginTokenKey").isNil());
    // Logged out: no user id, no user record.
    EXPECT_EQ(YVAppInfo::appInfo()->userId().stringValue(), "");
    EXPECT_TRUE(defaults().objectForKey("UserInfo").isNil()) << defaults().objectForKey("UserInfo").description();
}

TEST_F(YVUserCenterViewControllerTest, AnAvatarIsScaledCutSquareUploadedAndShownFromTheServer) {
    auto screen = openProfile();
    ASSERT_TRUE(screen);
    pickFirstPicture("profileAvatar");
    EXPECT_EQ(screen->type, "1");
    // The upload waits about a second after the pick, so no request has gone yet. Another half
    // second lets it go.
    EXPECT_EQ(requestCount("user/uploadUserIcon"), 0u);  // a second later
    driver.step(0.5);
    ASSERT_TRUE(runUntil([&] { return requestCount("user/uploadUserIcon") == 1; }));
    fnd::Value upload = lastUpload();
    // The upload has type "1", field "files[]", filename "123.jpg", and a 400×400 picture.
    EXPECT_EQ(upload["fields"]["type"], fnd::Value("1"));
    EXPECT_EQ(firstFile(upload)["field"], fnd::Value("files[]"));
    EXPECT_EQ(firstFile(upload)["filename"], fnd::Value("123.jpg"));
    auto picture = pictureOf(upload);
    ASSERT_TRUE(picture);  // PNG bytes under the name "123.jpg"
    EXPECT_EQ(picture->pixelWidth(), 400);
    EXPECT_EQ(picture->pixelHeight(), 400);
    // uploadPath is 123.jpg in the sandbox's Documents folder.
    EXPECT_EQ(YVUserCenterViewController::uploadPath(), (fnd::sandbox::documents() / "123.jpg").string());

    // After the upload the avatar loads from the stored record's iconName, a URL under
    // user/picture. The local file is then removed.
    ASSERT_TRUE(runUntil([&] { return !screen->userImgView->imageURL().empty(); }));
    EXPECT_EQ(screen->userImgView->imageURL(), YVAppInfo::appInfo()->userInfo()["iconName"].stringValue());
    EXPECT_NE(screen->userImgView->imageURL().find("user/picture"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(fnd::sandbox::documents() / "123.jpg")) << "no copy once the server has it";
}

// Until the server has it, the picture waits in Documents for its owner's eyes only.
TEST_F(YVUserCenterViewControllerTest, ARefusedAvatarStaysReadableByItsOwnerOnly) {
    // After a refusal with respCode "991", 123.jpg stays in Documents. Masking with perms::mask
    // compares all permission bits, so only owner read and write may be set.
    auto screen = openProfile();
    ASSERT_TRUE(screen);
    server().setNextReply(
        "user/uploadUserIcon",
        qd::test::SampleReply::withBody(fnd::json::parse(R"({"respCode": "991", "respDesc": "图片太大"})")));
    pickFirstPicture("profileAvatar");
    driver.step(1.0);
    ASSERT_TRUE(runUntil([&] { return showsError("图片太大"); }));
    auto picture = fnd::sandbox::documents() / "123.jpg";
    ASSERT_TRUE(std::filesystem::exists(picture));
    EXPECT_EQ(std::filesystem::status(picture).permissions() & std::filesystem::perms::mask,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// The background goes through the crop screen at a ratio of 1.8. Submitting pops back and uploads
// with type "2", a picture within 0.01 of 1.8 wide to 1 high. The background view then gets a URL.
TEST_F(YVUserCenterViewControllerTest, ABackgroundGoesThroughTheCropScreenAtItsRatio) {
    auto screen = openProfile();
    ASSERT_TRUE(screen);
    pickFirstPicture("profileBackground");
    auto crop = std::dynamic_pointer_cast<YVImgEditViewController>(top());
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop->title, "图片编辑");
    EXPECT_DOUBLE_EQ(crop->ratio, 1.8);
    ASSERT_TRUE(driver.tapIdentifier("imgEditSubmit"));
    driver.step(1);
    EXPECT_EQ(top(), screen);
    EXPECT_FALSE(driver.viewWithAccessibilityIdentifier("imgEditSubmit"));
    ASSERT_TRUE(runUntil([&] { return requestCount("user/uploadUserIcon") == 1; }));
    fnd::Value upload = lastUpload();
    EXPECT_EQ(upload["fields"]["type"], fnd::Value("2"));
    auto picture = pictureOf(upload);
    ASSERT_TRUE(picture);
    EXPECT_NEAR(double(picture->pixelWidth()) / picture->pixelHeight(), 1.8, 0.01);
    ASSERT_TRUE(runUntil([&] { return !screen->bgImgView->imageURL().empty(); }));
}

// The HUD shows the server's respDesc, and iconName stays "".
TEST_F(YVUserCenterViewControllerTest, ARefusedUploadShowsTheServersTextAndChangesNothing) {
    auto screen = openProfile();
    ASSERT_TRUE(screen);
    server().setNextReply(
        "user/uploadUserIcon",
        qd::test::SampleReply::withBody(fnd::json::parse(R"({"respCode": "991", "respDesc": "图片太大"})")));
    pickFirstPicture("profileAvatar");
    driver.step(1.0);
    ASSERT_TRUE(runUntil([&] { return showsError("图片太大"); }));
    EXPECT_EQ(YVAppInfo::appInfo()->userInfo()["iconName"], fnd::Value(""));
}

// A second avatar picked while the first one's upload is out: the first is
// answered before the second goes, or after the second was answered. Each
// upload carries its own picture, and the second avatar stays, on screen and
// in the stored record.
TEST_F(YVUserCenterViewControllerTest, TheSecondAvatarStandsWhicheverUploadIsAnsweredFirst) {
    // Each order of answers runs as its own pass, on its own profile screen.
    enum class First { AnsweredBeforeTheSecondGoes, AnsweredAfterTheSecond };
    for (First first : {First::AnsweredBeforeTheSecondGoes, First::AnsweredAfterTheSecond}) {
        SCOPED_TRACE(first == First::AnsweredBeforeTheSecondGoes ? "the first answered before the second goes"
                                                                 : "the first answered after the second");
        auto screen = openProfile();
        ASSERT_TRUE(screen);
        // What showed before is not this case's.
        dismissStatus();
        // Counts the uploads already recorded, so this pass indexes only its own.
        const std::size_t sent = requestCount("user/uploadUserIcon");
        // holdNextReplies keeps the reply to the next upload back until releaseHeld is called.
        qd::test::holdNextReplies(server(), "user/uploadUserIcon", {SampleReply::slow(0)});
        pickFirstPicture("profileAvatar", 0);
        driver.step(1.0);
        // serverReaches waits for the first upload to arrive while its answer is held.
        ASSERT_TRUE(serverReaches([&] { return requestCount("user/uploadUserIcon") == sent + 1; }));
        // Its upload goes a second later.
        pickFirstPicture("profileAvatar", 1);
        // Right after the second pick, only the first upload has been sent.
        ASSERT_EQ(requestCount("user/uploadUserIcon"), sent + 1);

        std::string firstShown;
        std::string secondShown;
        if (first == First::AnsweredBeforeTheSecondGoes) {
            // Releasing the single held reply lets the first answer land before the second upload
            // goes. The URL it shows is kept for comparison.
            ASSERT_EQ(qd::test::releaseHeld(server(), "user/uploadUserIcon"), 1);
            ASSERT_TRUE(waitFor(networkIdle));
            drainMainQueue();
            firstShown = screen->userImgView->imageURL();
            driver.step(1.0);
            ASSERT_TRUE(serverReaches([&] { return requestCount("user/uploadUserIcon") == sent + 2; }));
        } else {
            // The second upload goes and is answered while the first is still held; inFlight() ==
            // 1 means only the held one remains.
            driver.step(1.0);
            ASSERT_TRUE(serverReaches([&] { return requestCount("user/uploadUserIcon") == sent + 2; }));
            // The second answered and the profile read after it; the first still out.
            ASSERT_TRUE(waitFor([] { return ServerRequest::inFlight() == 1; }));
            drainMainQueue();
            secondShown = screen->userImgView->imageURL();
            ASSERT_EQ(qd::test::releaseHeld(server(), "user/uploadUserIcon"), 1);
        }
        ASSERT_TRUE(waitFor(networkIdle));
        drainMainQueue();

        // Both uploads carry decodable pictures and no error shows. The shown URL, under
        // user/picture, equals the stored iconName. It differs from the first answer's URL in one
        // order and equals the second's in the other.
        const fnd::Array uploads = server().requests("user/uploadUserIcon").array();
        ASSERT_EQ(uploads.size(), sent + 2);
        EXPECT_TRUE(pictureOf(uploads[sent]));
        EXPECT_TRUE(pictureOf(uploads[sent + 1])) << "the second upload went without its picture";
        EXPECT_NE(ui::StatusHUD::currentKind(), ui::StatusHUD::Kind::Error) << status();
        const std::string shown = screen->userImgView->imageURL();
        EXPECT_NE(shown.find("user/picture"), std::string::npos);
        EXPECT_EQ(shown, YVAppInfo::appInfo()->userInfo()["iconName"].stringValue());
        if (first == First::AnsweredBeforeTheSecondGoes) EXPECT_NE(shown, firstShown);
        else EXPECT_EQ(shown, secondShown) << "the first upload's late answer put its avatar back";
        EXPECT_FALSE(std::filesystem::exists(fnd::sandbox::documents() / "123.jpg"));
        // Pops the screen, so the next pass opens a fresh one.
        navigation()->popViewControllerAnimated(false);
        driver.step(1);
    }
}

// The background's button tapped in the second before a picked avatar goes
// (and its sheet closed): the picture still goes as the avatar.
TEST_F(YVUserCenterViewControllerTest, AnAvatarGoesAsTheAvatarWhateverIsTappedBeforeItGoes) {
    // The background button is tapped 0.1 seconds into the wait and its sheet cancelled. The
    // picture still goes with type "1" after the second has passed. iconName is then set and
    // background stays "".
    auto screen = openProfile();
    ASSERT_TRUE(screen);
    pickFirstPicture("profileAvatar");
    ASSERT_TRUE(driver.tapIdentifier("profileBackground"));
    driver.step(0.1);
    ASSERT_TRUE(driver.tapText("取消"));
    EXPECT_EQ(requestCount("user/uploadUserIcon"), 0u);
    driver.step(1.0);
    ASSERT_TRUE(runUntil([&] { return requestCount("user/uploadUserIcon") == 1; }));
    EXPECT_EQ(lastUpload()["fields"]["type"], fnd::Value("1"));
    ASSERT_TRUE(waitFor(networkIdle));
    drainMainQueue();
    EXPECT_NE(YVAppInfo::appInfo()->userInfo()["iconName"].stringValue(), "");
    EXPECT_EQ(YVAppInfo::appInfo()->userInfo()["background"].stringValue(), "");
}

// Choosing the camera shows a restricted-access alert and presents no picker; tapping its button
// closes it.
TEST_F(YVUserCenterViewControllerTest, TheCameraIsRefusedWithAnAlert) {
    auto screen = openProfile();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(driver.tapIdentifier("profileAvatar"));
    driver.step(1);
    ASSERT_TRUE(driver.tapText("拍摄"));
    driver.step(1);
    EXPECT_TRUE(driver.viewWithText("相机访问受限"));
    EXPECT_TRUE(driver.viewWithText("请在设置中打开权限"));
    EXPECT_FALSE(screen->presentedViewController());
    ASSERT_TRUE(driver.tapAlertButton("确定"));
}

// Rows 0 to 6 each push their own editor, in this order. The delegate method is called directly,
// and popToViewController returns to the profile between rows.
TEST_F(YVUserCenterViewControllerTest, EachRowOpensItsEditor) {
    const char* editors[] = {"YVKaoQuViewController",         "YVNiChengViewController",
                             "YVGeXinQianMingViewController", "YVXingBieViewController",
                             "YVNianLingViewController",      "YVJiaoYuViewController",
                             "YVJiCengJingYanViewController"};
    auto screen = openProfile();
    ASSERT_TRUE(screen);
    for (long row = 0; row < 7; ++row) {
        screen->tableView_didSelectRowAtIndexPath(screen->table.lock(), ui::IndexPath::forRow(row, 0));
        driver.step(1);
        EXPECT_EQ(top()->className(), editors[row]);
        navigation()->popToViewController(screen, false);
        driver.step(1);
    }
}

}  // namespace
