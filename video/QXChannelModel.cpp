/*
 * Fills a channel from a server dictionary: the described text fields first, then the typed count,
 * flag, teacher list and tags.
 */
#include "video/QXChannelModel.h"

#include "core/TextFields.h"
#include "video/VideoFields.h"

QD_REGISTER_CLASS(QXChannelModel);

bool QXChannelModel::initWithDictionary(const fnd::Value& dictionary) {
    if (!dictionary.isDictionary()) return false;
    textfields::fillDescribedFields(*this, dictionary, textfields::onlyText);
    fansCount = videofields::count(dictionary["fansCount"]);
    subscibeStatus = videofields::flag(dictionary["subscibeStatus"]);
    channelUserList = videofields::list<QXUserModel>(dictionary["channelUserList"]);
    // A tagList that is not an array leaves the field as it was.
    if (dictionary["tagList"].isArray()) tagList = dictionary["tagList"];
    return true;
}
