// The flat-key getters, the picture sizes and the date text.
#include <gtest/gtest.h>

#include "core/YVAppInfo.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Reaches the shared app info and the standard user defaults that its getters read.
class YVAppInfoTest : public qd::test::PlatformTest {
protected:
    std::shared_ptr<YVAppInfo> info = YVAppInfo::appInfo();
    fnd::UserDefaults& defaults() { return fnd::UserDefaults::standard(); }
};

using Getter = fnd::Value (YVAppInfo::*)() const;

struct KeyRow {
    const char* key;
    Getter getter;
    // Whether an absent key reads back as an empty text or as a nil value.
    bool emptyTextWhenAbsent;
};

const KeyRow kKeys[] = {
    {"UserID", &YVAppInfo::userId, true},
    {"UserName", &YVAppInfo::username, true},
    {"ProvinceCount", &YVAppInfo::provinceCount, true},
    {"SysMsgCount", &YVAppInfo::sysMsgCount, true},
    {"ISEnableQQWX", &YVAppInfo::status, true},
    {"ISEnableChooseCollectField", &YVAppInfo::isEnableChooseCollectField, true},
    {"UserPassWorld", &YVAppInfo::userPassword, true},
    {"UserInfo", &YVAppInfo::userInfo, false},
    {"Provinces", &YVAppInfo::provinces, false},
};

TEST_F(YVAppInfoTest, GettersReadTheirKeyEachTimeEmptyTextOrNothingWhenAbsent) {
    for (const auto& row : kKeys) {
        SCOPED_TRACE(row.key);
        // Called through the member pointer before anything is stored, so this is the absent
        // value.
        fnd::Value absent = (*info.*row.getter)();
        if (row.emptyTextWhenAbsent) {
            EXPECT_EQ(absent, fnd::Value(""));
        } else {
            EXPECT_TRUE(absent.isNil());
        }
        // Numbers stay numbers: the login stores whatever the server sent.
        defaults().setObject(fnd::Value(10001), row.key);
        // A value stored after the first read shows up on the next one, so each getter looks up
        // its key on every call.
        EXPECT_EQ((*info.*row.getter)(), fnd::Value(10001));
        defaults().setObject(fnd::Value("x"), row.key);
        EXPECT_EQ((*info.*row.getter)(), fnd::Value("x"));
    }
}

TEST_F(YVAppInfoTest, SettersStoreAndSynchronise) {
    info->setStatus(fnd::Value("0"));
    info->setProvinces(fnd::Value::array({"11", "31"}));
    // The values still read back after resetStandard, so the setters wrote them through. Setting
    // nil to status then reads back as an empty text.
    fnd::UserDefaults::resetStandard();
    EXPECT_EQ(defaults().objectForKey("ISEnableQQWX"), fnd::Value("0"));
    EXPECT_EQ(info->provinces(), fnd::Value::array({"11", "31"}));
    info->setStatus(fnd::Value());
    EXPECT_EQ(info->status(), fnd::Value(""));
}

TEST_F(YVAppInfoTest, PictureSizesStayWithinThe300By120Box) {
    struct Row {
        ui::Size image;
        ui::Size shown;
    } rows[] = {
        {{600, 200}, {300, 100}},
        {{200, 200}, {120, 120}},
        {{100, 300}, {40, 120}},
        {{700, 3}, {300, static_cast<float>(300.0 * 3 / 700)}},
        {{100, 70}, {static_cast<float>(120.0 * 100 / 70), 120}},
        // From twice to 2.5 times as wide the height stays 120, so the
        // picture does not reach into what the page places below it.
        {{400, 200}, {240, 120}},
        {{440, 200}, {264, 120}},
        {{500, 200}, {300, 120}},
        {{501, 200}, {300, static_cast<float>(300.0 * 200 / 501)}},
        // No area: the box, and no division by zero.
        {{100, 0}, {300, 120}},
        {{0, 100}, {300, 120}},
        {{0, 0}, {300, 120}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.image.width << "x" << row.image.height);
        // Wider than 2.5 to 1, the width is 300: 600x200 gives 300*200/600 = 100 high. Otherwise
        // the height is 120: 440x200 gives 120*440/200 = 264 wide. 501x200 crosses 2.5 and gets
        // 300 by about 119.76.
        ui::Size shown = YVAppInfo::sizeForImageSize(row.image);
        EXPECT_EQ(shown.width, row.shown.width);
        EXPECT_EQ(shown.height, row.shown.height);
        EXPECT_LE(shown.height, 120);
    }
    auto image = ui::Image::imageWithColor(ui::Color::redColor(), {600, 200});
    // sizeWithImage goes by the image's size, so 600x200 gives 300x100 as above; a null image gets
    // the whole box.
    EXPECT_EQ(info->sizeWithImage(image), (ui::Size{300, 100}));
    EXPECT_EQ(info->sizeWithImage(nullptr), (ui::Size{300, 120})) << "a picture that has not arrived";
}

TEST_F(YVAppInfoTest, DateFormatsMillisecondsAsLocalYearMonthDay) {
    // The device zone is Asia/Shanghai in tests: 1970-01-01 08:00 there.
    EXPECT_EQ(info->date(fnd::Value(0)), "1970-01-01");
    // 2016-07-01 08:05:00 in Shanghai: the month, not the minutes, in the middle.
    EXPECT_EQ(info->date(fnd::Value(1467331500000LL)), "2016-07-01");
    // A text of digits is read as the same millisecond count.
    EXPECT_EQ(info->date(fnd::Value("1467331500000")), "2016-07-01");
}

}  // namespace
