#include "live/QXLiveLessonListModel.h"

#include "live/LiveFields.h"
#include "platform/foundation/ObjectMapping.h"

QD_REGISTER_CLASS(QXLiveLessonListModel);

std::shared_ptr<QXLiveLessonListModel> QXLiveLessonListModel::withDictionary(const fnd::Value& dictionary) {
    auto lessons = fnd::mapping::objectWithKeyValues<QXLiveLessonListModel>(dictionary);
    if (!lessons) return nullptr;
    lessons->livingLesson =
        livefields::list<QXLiveLessonModel>(dictionary["livingLesson"], QXLiveLessonModel::withDictionary);
    lessons->playBackLesson =
        livefields::list<QXLiveLessonModel>(dictionary["playBackLesson"], QXLiveLessonModel::withDictionary);
    lessons->notStartLesson =
        livefields::list<QXLiveLessonModel>(dictionary["notStartLesson"], QXLiveLessonModel::withDictionary);
    return lessons;
}
