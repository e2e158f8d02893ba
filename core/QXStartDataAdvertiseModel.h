// The launch advertisement of the start data ("ad"): its picture and the
// window in which it may be shown. Filled by fnd::mapping; `advertiseId` is
// read from "id" (an entry "advertiseId" is not read), every other field
// from the entry of its own name.
#pragma once

#include <boost/describe.hpp>
#include <string>
#include <string_view>

#include "platform/foundation/Object.h"

class QXStartDataAdvertiseModel : public fnd::Object {
public:
    long long advertiseId = 0;
    std::string title;
    std::string adImage;    // picture address
    std::string startTime;  // shown from, "yyyy-MM-dd HH:mm:ss" in the device's zone
    std::string endTime;    // shown until, the same form

    static std::string_view mappedKeyForField(std::string_view field) {
        return field == "advertiseId" ? std::string_view("id") : field;
    }

    BOOST_DESCRIBE_CLASS(QXStartDataAdvertiseModel, (), (advertiseId, title, adImage, startTime, endTime), (), ())
};
