/*
 * Exercises stateless helpers: JSON conversion both ways, date formatting in the device zone,
 * phone and email checks, coloured and measured text, file deletion, per-user keys and the
 * cached-picture lookup. The per-user key depends on which proxy is registered under
 * kQXUserAccountInfoProxy in the shared client. The fixture resets the facade after each test so
 * that this registration does not leak into the next.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/CurrentUserInfo.h"
#include "core/QXSimpleAPI.h"
#include "core/WQClient.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageLoader.h"
#include "platform/netimage/PictureCache.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "tests/support/TestEnvironment.h"

namespace {

class QXSimpleAPITest : public qd::test::PlatformTest {
protected:
    void TearDown() override {
        mvc::Facade::resetInstance();
        PlatformTest::TearDown();
    }
};

TEST_F(QXSimpleAPITest, JsonBothWaysWithTheirFallbacks) {
    EXPECT_EQ(QXSimpleAPI::objectConvertJson(fnd::Value(fnd::Dictionary{})), "{}");
    EXPECT_EQ(QXSimpleAPI::objectConvertJson(fnd::Value()), std::nullopt);
    // A value that JSON cannot represent is left out of its dictionary, giving {}, whereas a nil
    // value gives no text at all.
    EXPECT_EQ(
        QXSimpleAPI::objectConvertJson(fnd::Value(fnd::Dictionary{{"o", fnd::Value(std::make_shared<fnd::Object>())}})),
        "{}");
    // Non-ASCII text is written as it is, and keys keep their insertion order.
    EXPECT_EQ(QXSimpleAPI::objectConvertJson(fnd::Value(fnd::Dictionary{{"uName", "张三"}, {"n", 1}})),
              R"({"uName":"张三","n":1})");

    EXPECT_TRUE(QXSimpleAPI::jsonConvertObject(std::nullopt).isNil());
    EXPECT_TRUE(QXSimpleAPI::jsonConvertObject("not json").isNil());
    EXPECT_TRUE(QXSimpleAPI::jsonConvertObject("[1,2]").isArray());
    using namespace std::string_view_literals;
    // Bytes after an embedded null are ignored, so the trailing garbage does not spoil the parse.
    EXPECT_EQ(QXSimpleAPI::jsonConvertObject("{\"a\":1}\0garbage"sv)["a"].integerValue(), 1);
}

TEST_F(QXSimpleAPITest, DatesFromAndToSecondsInTheDeviceZone) {
    // Second 0 reads eight hours past midnight, so the device zone in this environment is eight
    // hours ahead of UTC.
    EXPECT_EQ(QXSimpleAPI::timeWithFormat("yyyy-MM-dd HH:mm:ss", 0), "1970-01-01 08:00:00");
    EXPECT_EQ(QXSimpleAPI::dateTimeWithFormat("yyyy-MM-dd HH:mm:ss", "2017-03-05 08:07:09"), 1488672429u);
    // Text that does not fill the whole format gives 0, and so does a time before the epoch.
    EXPECT_EQ(QXSimpleAPI::dateTimeWithFormat("yyyy-MM-dd HH:mm:ss", "2017-03-05"), 0u);
    EXPECT_EQ(QXSimpleAPI::dateTimeWithFormat("yyyy-MM-dd", "1960-01-01"), 0u);
}

TEST_F(QXSimpleAPITest, PhoneAndEmailRules) {
    struct Case {
        std::optional<std::string_view> text;
        bool phone;
        bool email;
    };
    // A phone number needs eleven digits starting with 1, with 3, 6, 7 or 9 passing as the second
    // digit and 1 or 2 failing. An email needs a dot in the domain, and a six-letter ending fails.
    const Case cases[] = {
        {"13812345678", true, false},   {"12812345678", false, false}, {"1381234567", false, false},
        {"138123456789", false, false}, {std::nullopt, false, false},  {"", false, false},
        {"16612345678", true, false},   {"17012345678", true, false},  {"19912345678", true, false},
        {"11012345678", false, false},  {"1991234567x", false, false}, {"a.b@mail.com", false, true},
        {"a@mailcom", false, false},    {"a@b.museum", false, false},
    };
    for (const auto& c : cases) {
        // The null case prints as (null) in failure messages and counts as neither a phone number
        // nor an email.
        EXPECT_EQ(QXSimpleAPI::checkMobileNumber(c.text), c.phone) << c.text.value_or("(null)");
        EXPECT_EQ(QXSimpleAPI::chackEmailAddress(c.text), c.email) << c.text.value_or("(null)");
    }
}

TEST_F(QXSimpleAPITest, AttributedTextColoursTheFirstRegionOnly) {
    auto red = ui::Color::redColor();
    // A missing region gives no string at all, whereas a missing text gives an empty one.
    EXPECT_FALSE(QXSimpleAPI::makeAttributedString("text", std::nullopt, red));
    auto coloured = QXSimpleAPI::makeAttributedString("共3人参加，3人通过", "3", red);
    ASSERT_TRUE(coloured);
    // Only the first 3, at index 1, is coloured; the second 3, at index 5, is not.
    EXPECT_EQ(coloured->attributesAtIndex(1).foregroundColor, red);
    EXPECT_FALSE(coloured->attributesAtIndex(5).foregroundColor);
    auto absent = QXSimpleAPI::makeAttributedString(std::nullopt, "x", red);
    ASSERT_TRUE(absent);
    EXPECT_EQ(absent->string(), "");
}

TEST_F(QXSimpleAPITest, ARegionNotInTheTextLeavesItUncoloured) {
    auto result = QXSimpleAPI::makeAttributedString("直播课", "录播", ui::Color::redColor());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->string(), "直播课");
    for (const auto& run : result->runs()) EXPECT_FALSE(run.attributes.foregroundColor);
}

TEST_F(QXSimpleAPITest, ContentSizeStaysWithinTheWidthAndAddsTwoPoints) {
    auto font = ui::Font::systemFontOfSize(14);
    ui::Size max{120, 1000};
    std::string text = "这是一段很长的题目文字，用来测量在给定宽度之内的高度。";
    // The width never exceeds the maximum, and even empty text is exactly 2 points high, the added
    // margin.
    auto size = QXSimpleAPI::getContentSizeWithText(text, font, max);
    EXPECT_LE(size.width, max.width);
    EXPECT_GT(size.height, 2.0);
    auto empty = QXSimpleAPI::getContentSizeWithText("", font, max);
    EXPECT_EQ(empty.height, 2.0);
}

TEST_F(QXSimpleAPITest, DeletesOnlyFilesThatExist) {
    auto file = home() / "feedback.jpg";
    std::ofstream(file) << "x";
    // An empty path and a second delete of the same file both answer false; only an existing file
    // gives true.
    EXPECT_FALSE(QXSimpleAPI::deleteFileWithPath(""));
    EXPECT_TRUE(QXSimpleAPI::deleteFileWithPath(file.string()));
    EXPECT_FALSE(QXSimpleAPI::deleteFileWithPath(file.string()));
}

// A user with a fixed id and phone number. Registered under the account proxy name, it becomes the
// signed-in user that per-user keys read.
class SignedInUser : public mvc::Proxy, public CurrentUserInfo {
public:
    long long userId() const override { return 12; }
    std::string telphone() const override { return "13812345678"; }
};

TEST_F(QXSimpleAPITest, PerUserKeysTakeTheSignedInUser) {
    // With no signed-in user the id part is 0. The key joins the user id, the given id and the
    // name with plus signs.
    EXPECT_EQ(QXSimpleAPI::globalKeyWithId(345, "ExamSurplusTime"), "0+345+ExamSurplusTime");
    WQClient::getInstance()->registerProxy(mvc::Proxy::withProxyName<SignedInUser>("kQXUserAccountInfoProxy"));
    EXPECT_EQ(QXSimpleAPI::globalKeyWithId(345, "ExamSurplusTime"), "12+345+ExamSurplusTime");
}

TEST_F(QXSimpleAPITest, CachedPictureOrThePlaceholder) {
    // Bytes in the loader's cache are never decoded here, on the UI thread:
    // the placeholder shows until the picture cache has decoded them.
    auto picture = ui::Image::imageWithColor(ui::Color::redColor(), {3, 5});
    ASSERT_TRUE(picture);
    const std::string url = "http://127.0.0.1/cached.png";
    net::ImageLoader::sharedLoader()->imageCache()->storeImageData(picture->pngData(), url, false);
    EXPECT_EQ(QXSimpleAPI::fetchCacheImageWithUrl(url, "默认图_头像"), ui::Image::imageNamed("默认图_头像"));
    // Decoded off the UI thread and kept: that picture.
    ui::ImagePtr decoded;
    // The picture cache decodes the bytes off the UI thread and keeps the result. The picture
    // keeps its own 3 by 5 size, as checked below, even though 6 by 10 was requested.
    netimage::PictureCache::shared()->fetch(url, {6, 10}, [&](const ui::ImagePtr& image) { decoded = image; });
    ASSERT_TRUE(fnd::RunLoop::main().runUntil([&] { return decoded != nullptr; }, 30));
    auto cached = QXSimpleAPI::fetchCacheImageWithUrl(url, "默认图_头像");
    EXPECT_EQ(cached, decoded);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->size(), (ui::Size{3, 5}));
    // Nothing cached: the named application picture.
    auto placeholder = QXSimpleAPI::fetchCacheImageWithUrl("http://127.0.0.1/none.png", "默认图_头像");
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder, ui::Image::imageNamed("默认图_头像"));
    // An unknown placeholder name gives a null picture.
    EXPECT_EQ(QXSimpleAPI::fetchCacheImageWithUrl("http://127.0.0.1/none.png", "no-such-picture"), nullptr);
}

}  // namespace
