// The answer to entering a live room: whether entry is allowed (0 refuses),
// the lesson, the stream's and the chat server's addresses. The caller
// decides what `allow` 0 means; the record maps it like any other field.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <memory>
#include <string>

#include "live/QXLiveLessonModel.h"
#include "platform/foundation/Object.h"

class QXLiveLivePlayModel : public fnd::Object {
public:
    std::int64_t allow = 0;
    QXLiveLessonModelPtr lesson;
    std::string livePlayerUrl;
    std::string liveSocketUrl;
    std::int64_t type = 0;

    static std::shared_ptr<QXLiveLivePlayModel> withDictionary(const fnd::Value& dictionary);

    BOOST_DESCRIBE_CLASS(QXLiveLivePlayModel, (fnd::Object), (allow, livePlayerUrl, liveSocketUrl, type), (), ())
};

using QXLiveLivePlayModelPtr = std::shared_ptr<QXLiveLivePlayModel>;
