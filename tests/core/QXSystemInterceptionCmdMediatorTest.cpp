// How a banner command is read: its argument, the online mock's subject id
// (never read past the command's end) and the banner's texts from either
// form of record.
#include <gtest/gtest.h>

#include "core/QXJsonModel.h"
#include "core/QXSystemInterceptionCmdMediator.h"

namespace {

using Router = QXSystemInterceptionCmdMediator;

TEST(QXSystemInterceptionCmdMediatorTest, TheArgumentIsTheTextAfterTheLastBar) {
    EXPECT_EQ(Router::commandArgument("http://open|https://a.cn/x"), "https://a.cn/x");
    EXPECT_EQ(Router::commandArgument("http://open|a|b"), "b");
    EXPECT_EQ(Router::commandArgument("http://open"), "http://open");
    EXPECT_EQ(Router::commandArgument("http://video|"), "");
}

TEST(QXSystemInterceptionCmdMediatorTest, TheSubjectIdIsReadFromItsPlaceOnlyWhenTheCommandReachesIt) {
    struct Row {
        const char* cmd;
        std::optional<long long> id;
    } rows[] = {
        {"http://onlie_exam_info|123", 123},      {"http://onlie_exam_info=45abc", 45},
        {"http://onlie_exam_info|x", 0},          {"http://onlie_exam_info|", std::nullopt},
        {"http://onlie_exam_info", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.cmd);
        EXPECT_EQ(Router::onlineExamSubjectId(row.cmd), row.id);
    }
}

// A mapped record with three value fields, showing bannerText reads a record's properties by key
// just as it reads dictionary keys.
class BannerRecord : public QXJsonModel {
public:
    fnd::Value cmd;
    fnd::Value title;
    fnd::Value linkUrl;
    QD_DESCRIBED_CODING(BannerRecord)
    BOOST_DESCRIBE_CLASS(BannerRecord, (QXJsonModel), (cmd, title, linkUrl), (), ())
};

// A null value, an unset field, and a value that is neither a record nor a dictionary all give an
// empty string.
TEST(QXSystemInterceptionCmdMediatorTest, TheBannersTextsComeFromADictionaryOrAMappedRecord) {
    auto record = std::make_shared<BannerRecord>();
    record->cmd = "http://news|8";
    record->title = "国考资讯";
    fnd::Value fromModel(record);
    fnd::Value fromDictionary(fnd::Dictionary{{"cmd", "http://news|8"}, {"title", nullptr}});
    EXPECT_EQ(Router::bannerText(fromModel, "cmd"), "http://news|8");
    EXPECT_EQ(Router::bannerText(fromModel, "title"), "国考资讯");
    EXPECT_EQ(Router::bannerText(fromModel, "linkUrl"), "");
    EXPECT_EQ(Router::bannerText(fromDictionary, "cmd"), "http://news|8");
    EXPECT_EQ(Router::bannerText(fromDictionary, "title"), "");
    EXPECT_EQ(Router::bannerText(fnd::Value(12), "cmd"), "");
}

}  // namespace
