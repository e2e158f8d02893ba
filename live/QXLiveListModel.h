// One live course as the server sends it in "liveCourseList" (the course
// list), "myCourseList" (my courses) and a live-lesson notice. Every entry is
// read under its own name and is optional: text fields take a text or a
// number (as its decimal text), `isUserBuy` a number or a text of digits;
// teachers that are not objects are left out. The entry "description" is
// kept in `courseDescription` (the object's own `description()` stays the
// object's). Screens only read a course once it is made.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "account/QXUserModel.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class QXLiveListModel : public fnd::Object {
public:
    std::string id;
    std::string courseTitle;
    std::string tag;
    std::string price;  // hundredths of a yuan; "0" or "0.00" is free
    std::string maxNum;
    std::string buyerCount;
    std::string courseDescription;
    std::string lessonCount;
    std::string startTime;  // "2000-01-01 00:00:00"
    std::string endTime;
    std::string cover;
    std::string saleStartDay;
    std::string saleStartHour;
    std::string saleStartMinute;
    std::string saleStartSecond;
    std::string saleEndDay;
    std::string saleEndHour;
    std::string saleEndMinute;
    std::string saleEndSecond;
    std::string commentCount;
    std::string period;
    std::string status;  // "0" not on sale yet, "1" on sale, "4" sale closed
    std::string express;
    std::string examEndTime;
    std::string startState;  // "-1" ended, "0" not begun, "1" running
    std::int64_t isUserBuy = 0;
    std::vector<std::shared_ptr<QXUserModel>> lessonList;
    std::vector<std::shared_ptr<QXUserModel>> teacherList;

    // Nothing when the entry is not an object.
    static std::shared_ptr<QXLiveListModel> withDictionary(const fnd::Value& dictionary);

    static std::string_view mappedKeyForField(std::string_view field) {
        return field == "courseDescription" ? "description" : field;
    }

    BOOST_DESCRIBE_CLASS(QXLiveListModel, (fnd::Object),
                         (id, courseTitle, tag, price, maxNum, buyerCount, courseDescription, lessonCount, startTime,
                          endTime, cover, saleStartDay, saleStartHour, saleStartMinute, saleStartSecond, saleEndDay,
                          saleEndHour, saleEndMinute, saleEndSecond, commentCount, period, status, express, examEndTime,
                          startState, isUserBuy),
                         (), ())
};

using QXLiveListModelPtr = std::shared_ptr<QXLiveListModel>;
