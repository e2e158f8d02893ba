// The launch records as the server's replies fill them: the start data with
// its nested records, the key that differs from its field, texts and numbers
// as they come, and what missing or null entries leave.
#include "core/QXStartDataModel.h"

#include <gtest/gtest.h>

#include "core/QXKvAdModel.h"
#include "core/YVAdModel.h"
#include "platform/foundation/Json.h"

namespace {

// Parses JSON text into a value for the replies below.
fnd::Value json(const char* text) { return fnd::json::parse(text); }

TEST(QXStartDataModelTest, TheWholeStartDataFillsItsNestedRecords) {
    // A full start reply in which intervalTime arrives as text and is read as a number, and each
    // nested record is built from its own dictionary.
    auto model = QXStartDataModel::modelWithDictionary(json(R"({
        "newStatus": true, "maxNewsId": 1286, "intervalTime": "5", "seconds": 3,
        "startImage1": {"showIcon": 1, "showVersion": 28, "startTime": "2026-12-01 00:00:00",
                        "endTime": "2026-12-31 23:59:59", "cmd": "http://video?id=9", "imgList": ["a.png", "b.png"]},
        "version": {"appSize": 31457280, "paltform": 2, "isImportant": "1", "versionNo": 29,
                    "versionDesc": "新增申论批改", "downloadPath": "https://example.com/app"},
        "ad": {"id": 12, "advertiseId": 99, "title": "t", "adImage": "http://127.0.0.1/ad.png",
               "startTime": "2026-12-10 00:00:00", "endTime": "2027-01-10 23:59:59"}})"));
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->newStatus);
    EXPECT_EQ(model->maxNewsId, 1286);
    EXPECT_EQ(model->intervalTime, 5);
    EXPECT_EQ(model->seconds, 3);

    ASSERT_TRUE(model->startImage1);
    EXPECT_TRUE(model->startImage1->showIcon);
    EXPECT_EQ(model->startImage1->cmd, "http://video?id=9");
    EXPECT_EQ(model->startImage1->imgList, (std::vector<std::string>{"a.png", "b.png"}));
    // startImage2 is absent from the reply, so its pointer stays null.
    EXPECT_FALSE(model->startImage2);

    ASSERT_TRUE(model->version);
    // The key is spelt paltform in both the reply and the field.
    EXPECT_EQ(model->version->paltform, 2);
    EXPECT_EQ(model->version->isImportant, 1);
    // versionNo arrives as the number 29 and is kept as the text 29.
    EXPECT_EQ(model->version->versionNo, "29");
    EXPECT_EQ(model->version->versionDesc, "新增申论批改");
    // appName is missing from the reply and reads as an empty string.
    EXPECT_EQ(model->version->appName, "");

    // The advertisement's id comes from "id"; an entry named after the field is not read.
    ASSERT_TRUE(model->ad);
    EXPECT_EQ(model->ad->advertiseId, 12);
    EXPECT_EQ(model->ad->title, "t");
    EXPECT_EQ(model->ad->startTime, "2026-12-10 00:00:00");
    EXPECT_EQ(model->ad->endTime, "2027-01-10 23:59:59");
}

TEST(QXStartDataModelTest, MissingNullAndMisshapenEntriesLeaveFieldsEmpty) {
    // A null number, a string where a record belongs, a string where a list belongs and an object
    // where text belongs each leave their field at its empty value rather than failing.
    auto model = QXStartDataModel::modelWithDictionary(
        json(R"({"maxNewsId": null, "ad": "none", "startImage1": {"imgList": "a.png", "cmd": {"x": 1}}})"));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->maxNewsId, 0);
    EXPECT_FALSE(model->newStatus);
    EXPECT_FALSE(model->ad);
    ASSERT_TRUE(model->startImage1);
    EXPECT_TRUE(model->startImage1->imgList.empty());
    EXPECT_EQ(model->startImage1->cmd, "");

    // Only a dictionary makes a model; an array or nil gives null.
    EXPECT_FALSE(QXStartDataModel::modelWithDictionary(json("[1, 2]")));
    EXPECT_FALSE(QXStartDataModel::modelWithDictionary(fnd::Value()));
}

TEST(QXStartDataModelTest, TheOlderAdvertisementKeepsEntriesAsTheyCame) {
    // The older advertisement keeps each entry as a raw value: the numeric id lands in adid as a
    // number and type stays text. Null entries and missing ones such as createTime read as nil.
    auto ad = YVAdModel::initWithDict(json(
        R"({"id": 3, "title": "冲刺班", "type": "1", "content": "<p>x</p>", "adImage": "http://a/b.png", "status": null})"));
    EXPECT_EQ(ad->adid, fnd::Value(3));
    EXPECT_EQ(ad->title, fnd::Value("冲刺班"));
    EXPECT_EQ(ad->type, fnd::Value("1"));
    EXPECT_EQ(ad->adImage, fnd::Value("http://a/b.png"));
    EXPECT_TRUE(ad->status.isNil());
    EXPECT_TRUE(ad->createTime.isNil());

    EXPECT_TRUE(YVAdModel::initWithDict(json(R"({"id": null})"))->adid.isNil());
}

TEST(QXStartDataModelTest, TheBannerReadsTextsAndGivesThemBack) {
    auto banner = QXKvAdModel::modelWithDictionary(
        json(R"({"kvAdId": 7, "title": "模考大赛", "cmd": "http://onlie_exam_info?id=1", "imagePath": null})"));
    ASSERT_TRUE(banner);
    // The number 7 under kvAdId is kept as the text 7. The null imagePath and the missing linkUrl
    // are both nil.
    EXPECT_EQ(banner->kvAdId, fnd::Value("7"));
    EXPECT_EQ(banner->cmd, fnd::Value("http://onlie_exam_info?id=1"));
    EXPECT_TRUE(banner->imagePath.isNil());
    EXPECT_TRUE(banner->linkUrl.isNil());
    // toDictionary gives the fields back under the same keys they were read from.
    fnd::Dictionary entries = banner->toDictionary();
    EXPECT_EQ(fnd::Value(entries)["title"], fnd::Value("模考大赛"));
    // A JSON string is not a dictionary, so no banner is made.
    EXPECT_FALSE(QXKvAdModel::modelWithDictionary(json(R"("text")")));
}

}  // namespace
