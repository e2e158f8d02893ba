#include "live/QXLiveLessonModel.h"

#include "live/LiveFields.h"
#include "platform/foundation/ObjectMapping.h"

QD_REGISTER_CLASS(QXLiveLessonModel);

std::shared_ptr<QXLiveLessonModel> QXLiveLessonModel::withDictionary(const fnd::Value& dictionary) {
    auto lesson = fnd::mapping::objectWithKeyValues<QXLiveLessonModel>(dictionary);
    if (lesson) lesson->userInfo = livefields::user(dictionary["userInfo"]);
    return lesson;
}
