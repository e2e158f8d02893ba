// What a favourite row shows and opens, by kind: folders ("name(num)", a
// disclosure mark, the folder icon), the entry kinds 0-4 and one not known;
// which folders are empty; and that a folder is found by its id among the
// folders only, never an entry whose id is the same number.
#include "records/YVFavouriteRow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/Image.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Opening = YVFavouriteRow::Opening;

// Parses a JSON literal into the value a favourite row wraps.
fnd::Value parse(const char* json) { return fnd::json::parse(json); }

class YVFavouriteRowTest : public qd::test::PlatformTest {};

// A row with no typ, or a null typ, is a folder. Typs 0 to 4 are entry kinds, and 9 stands for a
// kind not known.
TEST_F(YVFavouriteRowTest, EachKindHasItsTitleIconPictureAndOpening) {
    struct Case {
        const char* row;
        // std::nullopt means the row offers no title at all, as for the unknown typ 9, while ""
        // means an empty title.
        std::optional<std::string> title;
        const char* icon;
        const char* cover;
        bool disclosure;
        Opening opening;
    };
    // Folder titles are name plus "(num)", with num read from a number or a string and taken as 0
    // when missing. Typ 0 is a question and 1 a lesson. Typ 2 opens as a question under the mock
    // icon. Typ 3 is a video drawn by its cover with no icon. Typ 4 is a picture with a cover that
    // opens nothing.
    const Case cases[] = {
        {R"({"id": 7, "name": "真题", "num": 3})", "真题(3)", "content_tab类别-自定义收藏夹", "", true,
         Opening::Folder},
        {R"({"id": 8, "name": "待整理", "num": "0", "typ": null})", "待整理(0)", "content_tab类别-自定义收藏夹", "",
         true, Opening::Folder},
        // A folder without its name or count: never "(null)(null)".
        {R"({"id": 9})", "(0)", "content_tab类别-自定义收藏夹", "", true, Opening::Folder},
        {R"({"typ": 0, "id": 11, "name": "近年来，我国数字经济"})", "近年来，我国数字经济", "content_tab类别-题目", "",
         false, Opening::Question},
        {R"({"typ": "1", "id": 12, "name": "主旨概括题的解题方法"})", "主旨概括题的解题方法", "content_tab类别-讲解",
         "", false, Opening::Lesson},
        {R"({"typ": 2, "id": 13, "name": "绿水青山"})", "绿水青山", "content_tab来源-模考", "", false,
         Opening::Question},
        {R"({"typ": 3, "id": 501, "name": "逻辑填空", "cover": "http://h/v.jpg"})", "逻辑填空", "", "http://h/v.jpg",
         false, Opening::Video},
        {R"({"typ": 3, "id": 504, "name": "增长率", "cover": null})", "增长率", "", "", false, Opening::Video},
        // A missing or null name titles nothing, never "(null)".
        {R"({"typ": 3, "id": 505, "cover": null})", "", "", "", false, Opening::Video},
        {R"({"typ": 2, "id": 16, "name": null})", "", "content_tab来源-模考", "", false, Opening::Question},
        {R"({"typ": 4, "id": 14, "name": "申论范文", "cover": "http://h/p.jpg"})", "申论范文", "", "http://h/p.jpg",
         false, Opening::Nothing},
        {R"({"typ": 9, "id": 15, "name": "?"})", std::nullopt, "", "", false, Opening::Question},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const YVFavouriteRow row(parse(c.row));
        EXPECT_EQ(row.title(), c.title);
        EXPECT_EQ(row.iconName(), c.icon);
        EXPECT_EQ(row.cover(), c.cover);
        EXPECT_EQ(row.showsDisclosure(), c.disclosure);
        EXPECT_EQ(row.opening(), c.opening);
        // Only a non-empty icon name is looked up, since the video, picture and unknown rows have
        // none.
        if (*c.icon) {
            EXPECT_TRUE(ui::Image::imageNamed(c.icon)) << "the icon is shipped";
        }
    }
    // The placeholder shown for a missing cover must also be shipped.
    EXPECT_TRUE(ui::Image::imageNamed(YVFavouriteRow::kPicturePlaceholder));
}

// Inside a folder only typ 1 opens a lesson, and every other typ opens a question. Typ 2 there has
// no icon, unlike in the top-level list where it carries the mock icon.
TEST_F(YVFavouriteRowTest, InOneFolderAnEntryIsALessonOrElseAQuestion) {
    struct Case {
        const char* row;
        const char* icon;
        Opening opening;
    };
    const Case cases[] = {
        {R"({"typ": "0", "id": 1, "name": "a"})", "content_tab类别-题目", Opening::Question},
        {R"({"typ": 1, "id": 2, "name": "b"})", "content_tab类别-讲解", Opening::Lesson},
        {R"({"typ": "2", "id": 3, "name": "c"})", "", Opening::Question},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const YVFavouriteRow row(parse(c.row));
        EXPECT_EQ(row.iconNameInFolder(), c.icon);
        EXPECT_EQ(row.openingInFolder(), c.opening);
    }
}

TEST_F(YVFavouriteRowTest, OnlyAFolderHoldingNothingIsEmpty) {
    // num 0 as a number and "0" as a string both make a folder empty.
    EXPECT_TRUE(YVFavouriteRow(parse(R"({"id": 1, "name": "a", "num": 0})")).isEmptyFolder());
    EXPECT_TRUE(YVFavouriteRow(parse(R"({"id": 1, "name": "a", "num": "0"})")).isEmptyFolder());
    EXPECT_FALSE(YVFavouriteRow(parse(R"({"id": 1, "name": "a", "num": "3"})")).isEmptyFolder());
    // An entry is never an empty folder, even without a num.
    EXPECT_FALSE(YVFavouriteRow(parse(R"({"typ": 0, "id": 1, "name": "a"})")).isEmptyFolder()) << "an entry";
}

TEST_F(YVFavouriteRowTest, AFolderIsFoundByItsIdAmongTheFoldersOnly) {
    const fnd::Value entry = parse(R"({"typ": 0, "id": 42, "name": "a question"})");
    const fnd::Value folder = parse(R"({"id": "42", "name": "真题", "num": 1})");
    // The entry's id 42 matches the number, but a row with a typ is never taken for a folder.
    EXPECT_FALSE(YVFavouriteRow::isFolderWithId(entry, "42")) << "an entry with the same id is no folder";
    EXPECT_TRUE(YVFavouriteRow::isFolderWithId(folder, "42"));
    // The folder's id "42" matches "042" because the ids are compared as numbers, not as strings.
    EXPECT_TRUE(YVFavouriteRow::isFolderWithId(folder, "042")) << "ids compare as numbers";
    EXPECT_FALSE(YVFavouriteRow::isFolderWithId(folder, "43"));
}

}  // namespace
