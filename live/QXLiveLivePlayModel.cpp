/*
 * Builds an enter-room record from a server dictionary: the described fields are mapped
 * generically, then the lesson is built from its own "lesson" entry.
 */
#include "live/QXLiveLivePlayModel.h"

#include "platform/foundation/ObjectMapping.h"

QD_REGISTER_CLASS(QXLiveLivePlayModel);

std::shared_ptr<QXLiveLivePlayModel> QXLiveLivePlayModel::withDictionary(const fnd::Value& dictionary) {
    auto play = fnd::mapping::objectWithKeyValues<QXLiveLivePlayModel>(dictionary);
    // The lesson is left out of the described members, so it is built here by hand; a failed
    // mapping returns null and skips it.
    if (play) play->lesson = QXLiveLessonModel::withDictionary(dictionary["lesson"]);
    return play;
}
