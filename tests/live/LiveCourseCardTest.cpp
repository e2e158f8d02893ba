// What a course card says, as a table of courses: prices, dates, teacher
// names, the course list's sales states in their order of rules (and which
// numbers turn orange), and my courses' simpler states and pictures.
#include <gtest/gtest.h>

#include "live/LiveCourseCard.h"
#include "platform/foundation/Text.h"

namespace {

// Each field's default describes a course on sale: status "1", 30 places, 3 bought, a saleStartDay
// of 0, a saleEnd of 5 and no start state. A case names only the fields it changes. Designated
// initializers must keep this declaration order, and the cases below do.
struct Course {
    std::string price = "9900", status = "1", maxNum = "30", buyerCount = "3", saleStartDay = "0";
    std::string saleEnd = "5", startState = "";
};

// Copies a case's fields into a new model. The sale end's hour, minute and second are always "0",
// so the cases differ only in the day count. With saleEnd "0" and those three fields also zero,
// the course reads 停止招生 below.
std::shared_ptr<QXLiveListModel> make(const Course& values) {
    auto made = std::make_shared<QXLiveListModel>();
    auto& course = *made;
    course.price = values.price;
    course.status = values.status;
    course.maxNum = values.maxNum;
    course.buyerCount = values.buyerCount;
    course.saleStartDay = values.saleStartDay;
    course.saleEndDay = values.saleEnd;
    course.saleEndHour = course.saleEndMinute = course.saleEndSecond = "0";
    course.startState = values.startState;
    return made;
}

// The stretches of the text coloured orange (touching runs joined), as texts.
std::vector<std::string> orangeParts(const ui::AttributedString& text) {
    std::vector<std::string> parts;
    // end holds the UTF-16 end of the last orange run taken. It is npos before the first, so the
    // first orange run can never join a part, and parts.back() is reached only once a part exists.
    std::size_t end = std::string::npos;
    for (const auto& run : text.runs()) {
        if (run.attributes.foregroundColor != livecard::kOrange) continue;
        const auto part = fnd::text::utf16Substring(text.string(), run.range.location, run.range.length);
        // A run that starts exactly where the last orange run ended is joined to it. Runs "3" and
        // "0" laid side by side therefore read as one part, "30".
        if (run.range.location == end) parts.back() += part;
        else parts.push_back(part);
        end = run.range.end();
    }
    return parts;
}

TEST(LiveCourseCardTest, PricesDatesAndNames) {
    struct PriceCase {
        const char* price;
        const char* text;
        bool unit;
    };
    // Only the exact texts "0" and "0.00" read 免费 without the unit, so "0.0" still reads as a
    // number. The price is in hundredths: 9900 / 100 gives 99.00. An empty price reads 0.00 with
    // the unit.
    for (const PriceCase& c :
         {PriceCase{"0", "免费", false}, PriceCase{"0.00", "免费", false}, PriceCase{"0.0", "0.00", true},
          PriceCase{"9900", "99.00", true}, PriceCase{"", "0.00", true}}) {
        Course values;
        values.price = c.price;
        const auto price = livecard::price(*make(values));
        EXPECT_EQ(price.text, c.text) << c.price;
        EXPECT_EQ(price.showsUnit, c.unit) << c.price;
    }
    // The date is kept and the time dropped; a date with no time stays as it is.
    EXPECT_EQ(livecard::shortDate("2016-03-01 19:00:00"), "2016-03-01");
    EXPECT_EQ(livecard::shortDate("2016-03-01"), "2016-03-01");
    QXLiveListModel course;
    course.startTime = "2026-12-01 19:00:00";
    course.endTime = "2027-01-20 21:00:00";
    course.lessonCount = "24";
    EXPECT_EQ(livecard::dateLine(course), "2026-12-01 - 2027-01-20 (24课时)");
    // A three-character name stays whole. Four characters or more show the first four and "..", so
    // 欧阳晓明月 loses its fifth.
    EXPECT_EQ(livecard::teacherName("陈立新"), "陈立新");
    EXPECT_EQ(livecard::teacherName("欧阳晓明"), "欧阳晓明..");
    EXPECT_EQ(livecard::teacherName("欧阳晓明月"), "欧阳晓明..");
}

TEST(LiveCourseCardTest, TheCourseListSalesStatesInTheirOrder) {
    struct StateCase {
        const char* name;
        Course course;
        const char* text;
        std::vector<std::string> orange;
    };
    // Each case takes one branch. Buyers reaching the places read sold out, and so do 0 places or
    // places that are not a number. saleEnd "0" reads 停止招生 even with places left. status "0" with
    // saleStartDay 3 counts down to the sale. status "4" gives the sold count, and status "2"
    // gives only 已结束. The orange parts are the numbers named in each case.
    const StateCase cases[] = {
        // The first "3" is the one inside 30: 30 is coloured, the sold count is not.
        {"on sale", {.status = "1", .maxNum = "30", .buyerCount = "3"}, "限招30人，已报名3人", {"30"}},
        {"sold out first", {.status = "1", .maxNum = "30", .buyerCount = "30"}, "限招30人，已售罄", {"30"}},
        {"no places", {.status = "1", .maxNum = "0", .buyerCount = "0"}, "限招0人，已售罄", {"0"}},
        {"places not a number", {.status = "0", .maxNum = "多", .buyerCount = "0"}, "限招多人，已售罄", {"多"}},
        {"sale over", {.status = "1", .maxNum = "30", .buyerCount = "3", .saleEnd = "0"}, "停止招生", {}},
        {"not yet on sale",
         {.status = "0", .maxNum = "40", .buyerCount = "0", .saleStartDay = "3"},
         "距离开售还有3天，限招40人",
         {"3", "40"}},
        {"sale closed", {.status = "4", .maxNum = "50", .buyerCount = "48"}, "已销售48人，停止招生", {"48"}},
        {"ended", {.status = "2", .maxNum = "300", .buyerCount = "286"}, "已结束", {}},
    };
    for (const auto& c : cases) {
        // The plain text and the attributed string must agree, so colouring never changes the
        // words.
        const auto state = livecard::listSalesState(*make(c.course));
        EXPECT_EQ(state.text, c.text) << c.name;
        const auto text = livecard::attributed(state);
        EXPECT_EQ(text.string(), c.text) << c.name;
        EXPECT_EQ(orangeParts(text), c.orange) << c.name;
    }
}

TEST(LiveCourseCardTest, MyCoursesStatesAndPictures) {
    // My courses differ from the list in two ways. status "4" with every place bought still reads
    // sold out. A sale whose end has passed (saleEnd "0") still reads the enrolment count, not
    // 停止招生.
    EXPECT_EQ(livecard::myCourseSalesState(*make({.status = "4", .maxNum = "30", .buyerCount = "30"})),
              "限招30人，已售罄");
    EXPECT_EQ(livecard::myCourseSalesState(*make({.status = "4", .maxNum = "30", .buyerCount = "28"})),
              "已销售28人，停止招生");
    EXPECT_EQ(livecard::myCourseSalesState(*make({.status = "1", .maxNum = "30", .buyerCount = "3", .saleEnd = "0"})),
              "限招30人，已报名3人");
    EXPECT_EQ(livecard::myCourseSalesState(*make({.status = "2"})), "已结束");
    struct PictureCase {
        const char* state;
        std::optional<std::string> picture;
    };
    // Only "1", "0" and "-1" have a picture. An empty state, and any other state such as "2",
    // gives none.
    for (const PictureCase& c :
         {PictureCase{"1", "lesson_state_begin"}, PictureCase{"0", "lesson_state_wait"},
          PictureCase{"-1", "lesson_state_end"}, PictureCase{"", std::nullopt}, PictureCase{"2", std::nullopt}}) {
        // Only startState is set here; every other field keeps the Course defaults.
        EXPECT_EQ(livecard::progressPicture(*make({.startState = c.state})), c.picture) << c.state;
    }
}

}  // namespace
