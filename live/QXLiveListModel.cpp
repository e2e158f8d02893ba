#include "live/QXLiveListModel.h"

#include "live/LiveFields.h"
#include "platform/foundation/ObjectMapping.h"

QD_REGISTER_CLASS(QXLiveListModel);

std::shared_ptr<QXLiveListModel> QXLiveListModel::withDictionary(const fnd::Value& dictionary) {
    auto course = fnd::mapping::objectWithKeyValues<QXLiveListModel>(dictionary);
    if (!course) return nullptr;
    course->lessonList = livefields::users(dictionary["lessonList"]);
    course->teacherList = livefields::users(dictionary["teacherList"]);
    return course;
}
