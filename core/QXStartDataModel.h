// The start data of "system/startData" → "data": what to show first at start
// (start images, the launch advertisement), the newest news id and the
// offered update. Filled by fnd::mapping (`modelWithDictionary`), each entry
// under its field's name; a missing entry leaves its field empty.
#pragma once

#include <boost/describe.hpp>
#include <memory>

#include "core/QXStartDataAdvertiseModel.h"
#include "core/QXStartDataImageModel.h"
#include "core/QXStartDataVersionModel.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class QXStartDataModel : public fnd::Object {
public:
    bool newStatus = false;
    long long maxNewsId = 0;
    long long intervalTime = 0;
    long long seconds = 0;
    std::shared_ptr<QXStartDataImageModel> startImage1;
    std::shared_ptr<QXStartDataImageModel> startImage2;
    std::shared_ptr<QXStartDataVersionModel> version;
    std::shared_ptr<QXStartDataAdvertiseModel> ad;

    // The start data mapped from a reply's "data"; nothing when it is no dictionary.
    static std::shared_ptr<QXStartDataModel> modelWithDictionary(const fnd::Value& dictionary);

    BOOST_DESCRIBE_CLASS(QXStartDataModel, (),
                         (newStatus, maxNewsId, intervalTime, seconds, startImage1, startImage2, version, ad), (), ())
};
